#pragma once
// The air picture of the window's controls: it reads what they show into the
// air picture's state (sendebild/sendestand.h), which the video stream and
// the air screen draw at their sizes, and says what changed: everything
// (another picture, the call sign or the clock moved, appeared or changed
// its look, the window's proportions), the ticker line alone, or the clock's
// second. The call sign's label
// repainting (as it does when the ticker line beneath it steps) is news only
// when the call sign itself changed. Chooser panels, dialogs
// and the window's grey margins are never part of it.

#include "sendebild/sendestand.h"

#include <QObject>

#include <memory>
#include <vector>

class BildBox;
class KennungOverlay;
class Leinwand;
class QWidget;
class Rufzeichenschild;
class Sendemaler;
class TickerZeile;
class UhrOverlay;

class Sendebild : public QObject
{
    Q_OBJECT
public:
    struct Quellen
    {
        QWidget *flaeche; // the client area
        BildBox *bild;
        TickerZeile *zeile;
        Rufzeichenschild *call;
        const UhrOverlay *uhr; // may be null
        const KennungOverlay *kennung = nullptr;
    };

    // Lives as long as the controls it watches (a child of their window).
    Sendebild(const Quellen &quellen, QObject *eltern);

    // What the controls show now.
    Sendestand stand() const;
    // Width over height of the air picture in the window.
    double verhaeltnis() const;
    // A drawer for an output, which asks for picture sizes it lacks.
    std::unique_ptr<Sendemaler> maler();
    // The picture drawn once for the outputs of size groesse
    // (sendebild/leinwand.h), told of every change while anybody holds it:
    // the stream's, made when it starts.
    std::shared_ptr<Leinwand> leinwand(const QSize &groesse);
    // That of size groesse if an output holds one, else none: an air screen
    // copies from the stream's, and draws itself when there is none.
    std::shared_ptr<Leinwand> leinwandVon(const QSize &groesse) const;

signals:
    // An output lacks the picture at this size.
    void fehlt(const QSize &groesse);
    void allesGeaendert();
    void zeileGeaendert();
    // The clock's second changed: its box alone is drawn anew.
    void uhrGeaendert();
    // The client area painted itself (the window is up).
    void flaecheGemalt();

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    // What changed, marked on every picture an output holds.
    void leinwaendeMarken(void (Leinwand::*neu)());

    Quellen m_quellen;
    // The call sign as the outputs last heard of it.
    Sendestand::Rufzeichen m_call;
    std::vector<std::weak_ptr<Leinwand>> m_leinwaende;
};
