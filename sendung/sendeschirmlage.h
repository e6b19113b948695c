#pragma once
// Where the air screen stands, so that nothing takes it away:
// - on the screen asked for, or, when that screen is not there (a
//   transmitter output that comes up after the computer), in the window
//   meanwhile, said once, and on that screen as soon as it comes; the same
//   when its screen goes and comes back;
// - on a station with one screen, above every window of the program: a
//   dialog of the window is shown over it and gives the air back when it
//   closes, and a chooser panel brings the window in front while it is open;
// - a window manager's minimise is refused (the screen would show the
//   desktop on air); its close switches the air screen off, as F11 does.

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QScreen;
class QWidget;
class Sendeschirm;

class Sendeschirmlage : public QObject
{
    Q_OBJECT
public:
    // fenster: the operator's window; bauen makes the air screen when it is
    // first needed.
    Sendeschirmlage(QWidget &fenster, std::function<Sendeschirm *()> bauen, QObject *eltern);
    ~Sendeschirmlage() override;

    // On screen nummer (counted from 1); 0: a screen other than the window's,
    // else the window's own. false when that screen is not there: the air
    // screen then waits for it.
    bool zeigen(int nummer);
    void aus();

    // Asked for (shown, or waiting for its screen).
    bool an() const { return m_wunsch >= 0; }
    bool sichtbar() const;
    QSize groesse() const;
    // The screen it is shown on, counted from 1 (0: not shown).
    int nummer() const;

    // Whether a chooser panel of the window is open.
    void panel(bool offen);

signals:
    // Shown now on screen nummer (counted from 1).
    void gezeigt(int nummer, QScreen *schirm);
    // Screen nummer is not there; the air picture stays in the window.
    void wartet(int nummer);
    // The window manager closed it; it is off.
    void geschlossen();
    // It covers the window (shown full screen on the window's screen), or
    // no longer does.
    void deckt(bool ganz);

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    QScreen *ziel(int nummer) const;
    void deckungPruefen();
    // Shown on its screen now, if it is wanted and the screen is there.
    void aufstellen();
    // Over the window's own screen, the only one.
    bool ueberDemFenster() const;

    QWidget &m_fenster;
    std::function<Sendeschirm *()> m_bauen;
    QPointer<Sendeschirm> m_schirm;
    int m_wunsch = -1; // -1: off; 0: any other screen; n: screen n
    bool m_gemeldet = false;
    bool m_panel = false;
    bool m_deckt = false;
    bool m_endet = false; // the program is ending
};
