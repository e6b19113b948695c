#include "sendemaler.h"

#include "sendebild/uhrzeit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sendemaler {

QRect innen(const QRect &rahmen)
{
    return rahmen.adjusted(1, 1, -1, -1);
}

bool bildMalen(QPainter &p, const QRect &rahmen, const Bild &bild, const Rahmenfarben &farben,
               const std::function<void(const QSize &)> &fehlt)
{
    const QRect i = innen(rahmen);
    p.fillRect(rahmen, farben.dunkel);
    p.fillRect(QRect(rahmen.left() + 1, rahmen.bottom(), rahmen.width() - 1, 1), farben.hell);
    p.fillRect(QRect(rahmen.right(), rahmen.top() + 1, 1, rahmen.height() - 1), farben.hell);
    if (bild.leer() || i.isEmpty()) {
        p.fillRect(i, farben.leer);
        return false;
    }
    QRect ziel = i;
    if (farben.rand.isValid()) {
        ziel = einpassen(i, bild.groesse());
        p.fillRect(i, farben.rand);
    }
    // On a device with a pixel ratio the picture is kept at device pixels.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QSize groesse = (QSizeF(ziel.size()) * dpr).toSize();
    bool genau = false;
    QImage b = bild.vorraetig(groesse, &genau);
    const bool neu = b.isNull();
    if (neu) {
        b = bild.gezeichnet(groesse);
        genau = true;
    } else if (!genau && fehlt) {
        fehlt(groesse);
    }
    if (b.isNull()) {
        p.fillRect(i, farben.leer);
    } else if (genau) {
        b.setDevicePixelRatio(dpr);
        p.drawImage(ziel.topLeft(), b);
    } else {
        p.drawImage(ziel, b);
    }
    return neu;
}

Sendestand mitGanzerZeile(Sendestand s)
{
    if (s.zeile.isEmpty())
        return s;
    // The line's height as the ticker lays it out, and the row it clips on
    // each side.
    const int noetig = int(std::ceil(QFontMetricsF(s.zeilenschrift).height())) + 2;
    const QRect ganz = s.quelle();
    // Never more than half the air picture: a face that large is cut anyway.
    const int mehr = std::min(noetig, ganz.height() / 2) - s.zeile.height();
    if (mehr <= 0)
        return s;
    const int abstand = std::max(0, s.zeile.top() - s.bildbox.bottom() - 1);
    s.zeile.setTop(s.zeile.top() - mehr);
    s.bildbox.setBottom(std::min(s.bildbox.bottom(), s.zeile.top() - 1 - abstand));
    return s;
}

void callMalen(QPainter &p, const QRect &r, const Sendestand::Rufzeichen &call)
{
    p.save();
    p.fillRect(r, call.grund);
    p.setFont(call.schrift);
    p.setPen(call.farbe);
    p.drawText(r, Qt::AlignCenter, call.text);
    p.restore();
}

void kennungMalen(QPainter &p, const QRect &r, const Sendestand::Kennung &k)
{
    p.fillRect(r, QColor(0, 0, 0, 170));
    p.setPen(Qt::white);
    const auto zeile = [&p](const QString &text, const QRect &platz, double hoehe) {
        if (text.isEmpty() || platz.isEmpty())
            return;
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(std::max(1, int(hoehe)));
        // As large as fits the width too.
        const int breite = QFontMetrics(f).horizontalAdvance(text);
        if (breite > platz.width() * 0.9)
            f.setPixelSize(std::max(1, int(hoehe * platz.width() * 0.9 / breite)));
        p.setFont(f);
        p.drawText(platz, Qt::AlignCenter, text);
    };
    const int h = r.height();
    zeile(k.rufzeichen, QRect(r.left(), r.top() + h / 5, r.width(), h * 2 / 5), h * 0.3);
    zeile(k.unterzeile, QRect(r.left(), r.top() + h * 3 / 5, r.width(), h / 5), h * 0.1);
}

void uhrMalen(QPainter &p, const QRect &r, const Sendestand::Uhr &uhr, const QDateTime &zeit)
{
    Sendestand::Rufzeichen schild = uhr.schild;
    schild.text = uhrzeit::text(zeit, uhr.datum, uhr.utc);
    callMalen(p, r, schild);
}

} // namespace sendemaler

Sendemaler::Sendemaler(std::function<void(const QSize &)> fehlt) : m_fehlt(std::move(fehlt))
{
}

QRect Sendemaler::abgebildet(const Sendestand &s, const QRect &r, const QSize &ziel)
{
    const QRect q = s.quelle();
    const double sx = double(ziel.width()) / std::max(1, q.width());
    const double sy = double(ziel.height()) / std::max(1, q.height());
    const auto x = [&](int v) { return int(std::lround((v - q.left()) * sx)); };
    const auto y = [&](int v) { return int(std::lround((v - q.top()) * sy)); };
    return QRect(QPoint(x(r.left()), y(r.top())), QPoint(x(r.right() + 1) - 1, y(r.bottom() + 1) - 1));
}

QSize Sendemaler::bildgroesse(const Sendestand &s, const QSize &ziel)
{
    return sendemaler::innen(abgebildet(s, s.bildbox, ziel)).size();
}

namespace {

// Inside the air picture: over the ticker line is a place the operator may
// choose, beyond the picture's edges is not.
QRect imBild(const Sendestand &s, QRect r)
{
    const QRect i = s.quelle();
    // Right and bottom first: a call sign larger than the picture keeps its
    // top left corner in view.
    r.moveLeft(std::max(i.left(), std::min(r.left(), i.right() + 1 - r.width())));
    r.moveTop(std::max(i.top(), std::min(r.top(), i.bottom() + 1 - r.height())));
    return r;
}

// Outputs draw on the window's thread; atomic all the same, as it is cheap.
std::atomic<qint64> zeilenZaehler{0};

} // namespace

QRect Sendemaler::callOrt(const Sendestand &s)
{
    return imBild(s, s.call.ort);
}

QRect Sendemaler::uhrOrt(const Sendestand &s)
{
    return imBild(s, s.uhr.schild.ort);
}

qint64 Sendemaler::zeilenGemalt()
{
    return zeilenZaehler;
}

QRect Sendemaler::malen(QPainter &p, const Sendestand &s, const QSize &ziel, Teil teil)
{
    const QRect q = s.quelle();
    const double sx = double(ziel.width()) / std::max(1, q.width());
    const double sy = double(ziel.height()) / std::max(1, q.height());
    const QRect ganz(QPoint(0, 0), ziel);
    // Drawn in the client area's measure, at its place, in the output's scale.
    const auto skaliert = [&](const QRect &r, auto &&malen) {
        p.save();
        p.translate((r.x() - q.left()) * sx, (r.y() - q.top()) * sy);
        p.scale(sx, sy);
        malen(QRect(QPoint(0, 0), r.size()));
        p.restore();
    };
    const QRect uhr = uhrOrt(s);
    if (teil == Teil::Uhr) {
        // Everything within the clock's whole pixels, drawn anew: its edges
        // fall between pixels, and drawn over themselves they would drift.
        if (!s.uhr.schild.sichtbar)
            return {};
        const QRect r = abgebildet(s, uhr, ziel).intersected(ganz);
        p.save();
        p.setClipRect(r);
        malen(p, s, ziel, Teil::Alles);
        p.restore();
        return r;
    }
    QRect neu = abgebildet(s, s.zeile, ziel);
    if (teil == Teil::Alles) {
        p.fillRect(ganz, s.flaeche);
        sendemaler::bildMalen(p, abgebildet(s, s.bildbox, ziel), s.bild, s.rahmen, m_fehlt);
        neu = ganz;
    }
    if (!s.zeile.isEmpty()) {
        m_zeile.setze(s.eintrag, s.ab, s.zeilenschrift);
        skaliert(s.zeile, [&](const QRect &r) { m_zeile.malen(p, r, s.zeilenfarben); });
        ++zeilenZaehler;
    }
    // The call sign over both, also where it covers the ticker line.
    const QRect call = callOrt(s);
    if (s.call.sichtbar && (teil == Teil::Alles || abgebildet(s, call, ziel).intersects(neu))) {
        skaliert(call, [&](const QRect &r) { sendemaler::callMalen(p, r, s.call); });
        neu = neu.united(abgebildet(s, call, ziel).intersected(ganz));
    }
    // The clock over everything but the identification.
    if (s.uhr.schild.sichtbar && (teil == Teil::Alles || abgebildet(s, uhr, ziel).intersects(neu))) {
        skaliert(uhr, [&](const QRect &r) { sendemaler::uhrMalen(p, r, s.uhr, s.zeit); });
        neu = neu.united(abgebildet(s, uhr, ziel).intersected(ganz));
    }
    // The identification covers the picture box; the ticker line goes on beneath it.
    const QRect kennung = sendemaler::innen(s.bildbox);
    if (s.kennung.sichtbar && (teil == Teil::Alles || abgebildet(s, kennung, ziel).intersects(neu))) {
        skaliert(kennung, [&](const QRect &r) { sendemaler::kennungMalen(p, r, s.kennung); });
        neu = neu.united(abgebildet(s, kennung, ziel).intersected(ganz));
    }
    return neu;
}
