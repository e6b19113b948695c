/*
 * Parses metafile bytes once, fixes the frame they are drawn in, and replays the records on
 * demand. laden takes the frame from the first source that gives an area, ending with a trial run
 * of wmf::Spieler. abspielen hands the same data, records and frame to a new Spieler, so no
 * playing state carries over between calls.
 */
#include "metafile.h"

#include "wmf/wmf_spieler.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

bool zeichnet(quint16 f)
{
    const wmf::Satzart *art = wmf::satzart(f);
    return art && art->zeichnet;
}

// The window a file sets up before it draws anything, if it does.
QRectF fensterVorDemZeichnen(const QByteArray &daten, const wmf::Datei &datei)
{
    QPointF ursprung;
    QPointF ausdehnung;
    // Later settings replace earlier ones, but only up to the first drawing record.
    for (const wmf::Datensatz &d : datei.datensaetze) {
        if (zeichnet(d.funktion))
            break;
        wmf::Parameter p(daten, d);
        // Parameters are stored y first: word 0 is y, word 1 is x.
        const QPointF wert(p.s16(1), p.s16(0));
        if (!p.ok())
            continue;
        if (d.funktion == wmf::code(wmf::Satz::SetWindowOrg))
            ursprung = wert;
        else if (d.funktion == wmf::code(wmf::Satz::SetWindowExt))
            ausdehnung = wert;
    }
    if (ausdehnung.x() == 0 || ausdehnung.y() == 0)
        return {};
    // Extents may be negative: origin (0, 100) with extent (200, -100) becomes a frame at (0, 0),
    // 200 by 100.
    return QRectF(ursprung, QSizeF(ausdehnung.x(), ausdehnung.y())).normalized();
}

} // namespace

std::shared_ptr<const Metafile> Metafile::laden(const QByteArray &daten, QString *fehler)
{
    auto m = std::make_shared<Metafile>();
    m->m_daten = daten;
    QString grund;
    m->m_datei = wmf::lesen(m->m_daten, &grund);
    // A file that ends before its last record is cut short (or still being
    // copied): drawn, it would show half a picture.
    if (grund.isEmpty() && m->m_datei.abgeschnitten)
        grund = QStringLiteral("Die Datei endet vor ihrem letzten Datensatz (abgeschnitten oder noch nicht fertig "
                               "kopiert).");
    if (!grund.isEmpty()) {
        if (fehler)
            *fehler = grund;
        return nullptr;
    }

    if (m->m_datei.platzierbar && m->m_datei.rahmen.width() > 0 && m->m_datei.rahmen.height() > 0) {
        m->m_rahmen = QRectF(m->m_datei.rahmen);
    } else if (const QRectF fenster = fensterVorDemZeichnen(m->m_daten, m->m_datei); !fenster.isEmpty()) {
        m->m_rahmen = fenster;
    } else {
        // What the drawing covers, measured by playing without painting.
        const QRectF eins(0, 0, 1, 1);
        // Identical unit squares as frame and target give a scale of 1, so the bounds come out in
        // the frame's own units.
        wmf::Spieler messen(m->m_daten, m->m_datei, nullptr, eins, eins, nullptr);
        messen.abspielen();
        m->m_rahmen = messen.grenzen();
        // A lone horizontal line has no height; raising it to 1 keeps the frame from being empty.
        if (m->m_rahmen.width() <= 0 || m->m_rahmen.height() <= 0)
            m->m_rahmen = QRectF(m->m_rahmen.topLeft(), QSizeF(std::max(1.0, m->m_rahmen.width()),
                                                               std::max(1.0, m->m_rahmen.height())));
    }
    return m;
}

QSize Metafile::natuerlicheGroesse() const
{
    const double proZoll = m_datei.einheitenProZoll > 0 ? m_datei.einheitenProZoll : 96.0;
    // At 1440 units per inch, a frame 2880 wide gives 192 pixels. Clamping first keeps the rounded
    // value within int.
    const auto pixel = [&](double einheiten) { return int(std::lround(std::clamp(einheiten * 96.0 / proZoll, 1.0, 4096.0))); };
    return {pixel(m_rahmen.width()), pixel(m_rahmen.height())};
}

void Metafile::alleAnhalten()
{
    wmf::Spieler::alleAnhalten();
}

bool Metafile::abspielen(QPainter &maler, const QRectF &ziel, QImage *bild) const
{
    wmf::Spieler spieler(m_daten, m_datei, &maler, m_rahmen, ziel, bild);
    spieler.abspielen();
    return !spieler.abgebrochen();
}
