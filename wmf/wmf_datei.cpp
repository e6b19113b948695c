/*
 * Splits metafile bytes into a frame and a list of records without copying any parameters. Each
 * Datensatz only keeps an offset and a length, so Parameter must later be given the same bytes. A
 * bad header yields an empty Datei and a message, while a broken record list keeps what was read
 * and sets abgeschnitten.
 */
#include "wmf_datei.h"

#include "wmf/wmf_saetze.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace wmf {
namespace {

constexpr quint32 platzierbarKennung = 0x9AC6CDD7;
constexpr int platzierbarLaenge = 22;
constexpr int kopfLaenge = 18;

// Does no bounds check: callers make sure that two bytes exist at i.
quint16 u16(const QByteArray &d, int i)
{
    return qFromLittleEndian<quint16>(d.constData() + i);
}

bool istStandardkopf(const QByteArray &d, int i)
{
    if (d.size() < i + 6)
        return false;
    const quint16 typ = u16(d, i);
    const quint16 worte = u16(d, i + 2);
    const quint16 version = u16(d, i + 4);
    return (typ == 1 || typ == 2) && worte == 9 && (version == 0x0100 || version == 0x0300);
}

} // namespace

bool istMetafile(const QByteArray &anfang)
{
    if (anfang.size() >= 4 && qFromLittleEndian<quint32>(anfang.constData()) == platzierbarKennung)
        return true;
    return istStandardkopf(anfang, 0);
}

Datei lesen(const QByteArray &daten, QString *fehler)
{
    Datei d;
    const auto scheitern = [&](const QString &text) {
        if (fehler)
            *fehler = text;
        return Datei();
    };
    if (daten.size() > maxDateigroesse)
        return scheitern(QStringLiteral("Die Metafile-Datei ist größer als %1 MiB.").arg(maxDateigroesse >> 20));

    int pos = 0;
    if (daten.size() >= 4 && qFromLittleEndian<quint32>(daten.constData()) == platzierbarKennung) {
        if (daten.size() < platzierbarLaenge)
            return scheitern(QStringLiteral("Der Kopf der Metafile-Datei ist abgeschnitten."));
        d.platzierbar = true;
        const auto s16 = [&](int i) { return qint16(u16(daten, i)); };
        // Corners may come in either order: left 100 and right -50 give x = -50 and width 150.
        const int l = s16(6), t = s16(8), r = s16(10), b = s16(12);
        d.rahmen = QRect(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t));
        d.einheitenProZoll = u16(daten, 14);
        pos = platzierbarLaenge;
    }
    if (!istStandardkopf(daten, pos) || daten.size() < pos + kopfLaenge)
        return scheitern(QStringLiteral("Die Datei hat keinen gültigen Metafile-Kopf."));
    // The header's own length, its file size and largest record are not
    // trusted: real files get them wrong.
    pos += kopfLaenge;

    const qint64 ende = daten.size();
    bool eof = false;
    while (pos + 6 <= ende) {
        const quint32 worte = qFromLittleEndian<quint32>(daten.constData() + pos);
        const quint16 funktion = u16(daten, pos + 4);
        // Tested before the length, so a wrong size in the end record does no harm.
        if (funktion == code(Satz::Eof)) {
            eof = true;
            break;
        }
        // A record counts its own three header words. A length of 0 would never advance pos, and
        // the 64-bit product cannot wrap.
        if (worte < 3 || qint64(worte) * 2 > ende - pos) {
            d.abgeschnitten = true;
            break;
        }
        // A record of 5 words at byte 40 has its 2 parameter words at 46, and the next record
        // starts at 50.
        d.datensaetze.push_back({quint32(pos + 6), worte - 3, funktion});
        pos += int(worte * 2);
    }
    // Also covers data that runs out between records or leaves fewer than six bytes.
    if (!eof)
        d.abgeschnitten = true;
    return d;
}

} // namespace wmf
