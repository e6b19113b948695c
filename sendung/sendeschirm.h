#pragma once
// The air screen: the air picture alone, frameless and full screen, with no
// mouse pointer over it, on a screen of its own (or over the whole screen of
// a station with one). It draws through the same Sendebild as the stream and
// repaints what changed when it changes, so ticker and picture change step
// with the window; beside a stream of its size it copies the stream's
// picture (sendebild/leinwand.h) instead. The main window's keyboard
// commands work here as well; dialogs and panels stay with the main window.

#include <QList>
#include <QWidget>

#include <memory>

class QAction;
class QScreen;
class Sendebild;
class Sendemaler;

class Sendeschirm : public QWidget
{
    Q_OBJECT
public:
    Sendeschirm(Sendebild &quelle, const QList<QAction *> &befehle);
    ~Sendeschirm() override;

    // Full screen on schirm.
    void zeigenAuf(QScreen *schirm);

signals:
    // The window manager closed it (Alt+F4, its close button).
    void geschlossen();

protected:
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Minimised it would show the desktop on air: it comes back at once.
    void changeEvent(QEvent *e) override;

private:
    Sendebild &m_quelle;
    std::unique_ptr<Sendemaler> m_maler;
};
