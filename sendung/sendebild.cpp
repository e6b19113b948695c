/*
 * Watches the window's controls through their signals and an event filter, gathers what they show
 * into one state, and reports changes by signal. The same signals mark the shared canvases, which
 * outputs of equal size have in common. Only the outputs own these canvases; here they are known
 * by weak pointers.
 */
#include "sendebild.h"

#include "oberflaeche/bildbox.h"
#include "oberflaeche/rufzeichenschild.h"
#include "sendebild/leinwand.h"
#include "sendebild/sendemaler.h"
#include "einblendung/kennung_overlay.h"
#include "einblendung/uhr_overlay.h"
#include "ticker/tickerzeile.h"

#include <QEvent>

#include <algorithm>

Sendebild::Sendebild(const Quellen &quellen, QObject *eltern) : QObject(eltern), m_quellen(quellen)
{
    connect(quellen.bild, &BildBox::geaendert, this, &Sendebild::allesGeaendert);
    connect(quellen.zeile, &TickerZeile::geaendert, this, &Sendebild::zeileGeaendert);
    quellen.flaeche->installEventFilter(this);
    // call, uhr and kennung may be null; flaeche, bild and zeile are used unchecked and must be
    // there.
    if (quellen.call)
        quellen.call->installEventFilter(this);
    if (quellen.uhr) {
        connect(quellen.uhr, &UhrOverlay::geaendert, this, &Sendebild::allesGeaendert);
        connect(quellen.uhr, &UhrOverlay::sekunde, this, &Sendebild::uhrGeaendert);
    }
    if (quellen.kennung)
        connect(quellen.kennung, &KennungOverlay::geaendert, this, &Sendebild::allesGeaendert);
    // Connected before anyone outside can connect, so with direct connections the canvases are
    // marked before other listeners hear of the change.
    connect(this, &Sendebild::allesGeaendert, this, [this] { leinwaendeMarken(&Leinwand::allesNeu); });
    connect(this, &Sendebild::zeileGeaendert, this, [this] { leinwaendeMarken(&Leinwand::zeileNeu); });
}

bool Sendebild::eventFilter(QObject *objekt, QEvent *e)
{
    // The filter sits on two objects only, so whatever is not the client area is the call sign.
    // Watching a third would need its own branch.
    if (objekt != m_quellen.flaeche) {
        // The call sign: its text, look, place or visibility.
        switch (e->type()) {
        case QEvent::Paint:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
            // Repaints are frequent and mostly change nothing, so the state is compared with the
            // one last reported; without that, each would redraw the whole picture.
            if (const Sendestand::Rufzeichen jetzt = m_quellen.call->stand(); !(jetzt == m_call)) {
                m_call = jetzt;
                emit allesGeaendert();
            }
            break;
        default:
            break;
        }
    } else if (e->type() == QEvent::Paint) {
        emit flaecheGemalt();
    } else if (e->type() == QEvent::Resize) {
        emit allesGeaendert();
    }
    // The event is only observed; the control still gets it.
    return QObject::eventFilter(objekt, e);
}

Sendestand Sendebild::stand() const
{
    Sendestand s;
    s.flaeche = m_quellen.flaeche->palette().color(QPalette::Window);
    s.bildbox = m_quellen.bild->geometry();
    s.bild = m_quellen.bild->gezeigt();
    s.rahmen = m_quellen.bild->farben();
    const TickerZeile *zeile = m_quellen.zeile;
    // Asks whether the line is hidden within the client area, so it also counts as visible while
    // the window itself is not shown. When hidden, its fields keep their defaults.
    if (zeile->isVisibleTo(m_quellen.flaeche)) {
        s.zeile = zeile->geometry();
        s.eintrag = zeile->eintrag();
        s.ab = zeile->ab();
        s.zeilenschrift = zeile->font();
        s.zeilenfarben = zeile->farben();
    }
    if (m_quellen.call)
        s.call = m_quellen.call->stand();
    if (m_quellen.uhr)
        s.uhr = m_quellen.uhr->stand();
    if (m_quellen.kennung)
        s.kennung = m_quellen.kennung->stand();
    s.zeit = QDateTime::currentDateTime();
    // The window keeps its layout; the outputs show whole letters.
    return sendemaler::mitGanzerZeile(s);
}

double Sendebild::verhaeltnis() const
{
    const QRect q = stand().quelle();
    // The floor of 1 avoids a division by zero when the picture has no height yet.
    return double(q.width()) / std::max(1, q.height());
}

// The callback holds a bare this, so the drawer must not ask for a picture after this object is
// gone.
std::unique_ptr<Sendemaler> Sendebild::maler()
{
    return std::make_unique<Sendemaler>([this](const QSize &groesse) { emit fehlt(groesse); });
}

// The caller must keep the pointer, as the list does not hold the canvas alive. Expired entries
// are cleared out only here, when a new one is made.
std::shared_ptr<Leinwand> Sendebild::leinwand(const QSize &groesse)
{
    if (auto da = leinwandVon(groesse))
        return da;
    m_leinwaende.erase(std::remove_if(m_leinwaende.begin(), m_leinwaende.end(), [](const auto &l) { return l.expired(); }),
                       m_leinwaende.end());
    auto neu = std::make_shared<Leinwand>(groesse, maler());
    m_leinwaende.push_back(neu);
    return neu;
}

void Sendebild::leinwaendeMarken(void (Leinwand::*neu)())
{
    // lock() keeps the canvas alive during the call, even if its last output lets go meanwhile.
    for (const auto &l : m_leinwaende)
        if (const auto da = l.lock())
            (*da.*neu)();
}

std::shared_ptr<Leinwand> Sendebild::leinwandVon(const QSize &groesse) const
{
    for (const auto &l : m_leinwaende)
        if (auto da = l.lock(); da && da->bild().size() == groesse)
            return da;
    return nullptr;
}
