#pragma once
// Draws the air picture from its state (sendebild/sendestand.h) at any output
// size: the client area's part from the picture box to the ticker line,
// stretched over the output, so that the call sign keeps its place relative
// to the picture and the ticker's type its share of the line. The window's
// controls draw themselves with the same functions, at their own size.
//
// A picture is never drawn at a new size here: a size not kept yet is
// stretched from one that is, and asked for (fehlt) to be drawn elsewhere.
// Only a picture with no size kept at all (before anything is on air) is
// drawn here.

#include "sendebild/sendestand.h"

#include <functional>

class QPainter;

namespace sendemaler {

// The picture box: a thin sunken frame around the picture stretched over its
// inside (or fitted into it, see Rahmenfarben::rand). fehlt hears of a size that was not kept. Returns whether the
// picture had to be drawn at a new size here (none was kept at all).
bool bildMalen(QPainter &p, const QRect &rahmen, const Bild &bild, const Rahmenfarben &farben,
               const std::function<void(const QSize &)> &fehlt = {});
// Where bildMalen puts the picture inside rahmen.
QRect innen(const QRect &rahmen);
// s as the outputs show it: a ticker line lower than its font needs (a large
// font in a small window) grown upwards until its letters are whole, and the
// picture box above it giving way as far as the line grew, so that no part of
// the picture hides behind it. The air picture as a whole keeps its place.
Sendestand mitGanzerZeile(Sendestand s);
// The call sign: its text centred on its background colour.
void callMalen(QPainter &p, const QRect &r, const Sendestand::Rufzeichen &call);
// The identification over the picture's inside r: darkened, the call sign
// as large as fits, the line beneath it.
void kennungMalen(QPainter &p, const QRect &r, const Sendestand::Kennung &k);
// The clock at the moment zeit, as the call sign is drawn.
void uhrMalen(QPainter &p, const QRect &r, const Sendestand::Uhr &uhr, const QDateTime &zeit);

} // namespace sendemaler

class Sendemaler
{
public:
    // Uhr: the clock's box alone (its second changed), with what it covers.
    enum class Teil { Alles, Zeile, Uhr };

    // fehlt: a size of the picture not kept yet, for whoever draws it.
    explicit Sendemaler(std::function<void(const QSize &)> fehlt = {});

    // Draws s onto an output of size ziel: everything, or the ticker line and
    // what covers it. Returns the part of the output drawn.
    QRect malen(QPainter &p, const Sendestand &s, const QSize &ziel, Teil teil);

    // How often a ticker line has been drawn for an output so far, by any
    // drawer: the measure of the work a ticker step costs.
    static qint64 zeilenGemalt();

    // Where a rectangle of the client area lies in an output of size ziel.
    static QRect abgebildet(const Sendestand &s, const QRect &r, const QSize &ziel);
    // The size the picture is drawn at inside an output of size ziel.
    static QSize bildgroesse(const Sendestand &s, const QSize &ziel);
    // The call sign's place in the client area as the outputs draw it: a
    // place beyond the air picture's edges is moved to the nearest one inside.
    static QRect callOrt(const Sendestand &s);
    // The same for the clock.
    static QRect uhrOrt(const Sendestand &s);

private:
    std::function<void(const QSize &)> m_fehlt;
    Zeilenmaler m_zeile;
};
