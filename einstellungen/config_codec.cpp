/*
 * Turns the settings record into bytes and back by walking config_felder, so both directions share
 * one table of offsets and widths. Numbers are stored little-endian whatever the machine. Decoding
 * begins with first-start values and overwrites those the bytes supply.
 */
#include "config_codec.h"

#include <QtEndian>

namespace config_codec {

QByteArray kodieren(const ConfigSatz &satz)
{
    // Bytes that no field covers stay zero.
    QByteArray bytes(ConfigSatz::laenge, '\0');
    char *ziel = bytes.data();
    for (const ConfigFeld &f : config_felder) {
        std::visit(
            [&](auto glied) {
                const auto &wert = satz.*glied;
                using T = std::decay_t<decltype(wert)>;
                if constexpr (std::is_same_v<T, QByteArray>) {
                    const char fueller = f.art == ConfigFeld::Art::Text ? ' ' : '\0';
                    // left cuts, as leftJustified by itself only pads: at width 4, "ABCDEF"
                    // becomes "ABCD", and a text "AB" gets two spaces.
                    const QByteArray passend = wert.left(f.breite).leftJustified(f.breite, fueller);
                    std::copy(passend.cbegin(), passend.cend(), ziel + f.offset);
                } else {
                    qToLittleEndian(wert, ziel + f.offset);
                }
            },
            f.glied);
    }
    return bytes;
}

ConfigSatz dekodieren(const QByteArray &bytes, QStringList *hinweise)
{
    ConfigSatz satz = ConfigSatz::ersterStart();
    for (const ConfigFeld &f : config_felder) {
        // With 100 bytes, a field of width 4 at offset 98 would end at 102 and is skipped whole,
        // keeping its first-start value.
        if (f.offset + f.breite > bytes.size()) {
            if (hinweise)
                *hinweise << QStringLiteral("„%1“ fehlt in der Datei").arg(QLatin1String(f.name));
            continue;
        }
        std::visit(
            [&](auto glied) {
                auto &wert = satz.*glied;
                using T = std::decay_t<decltype(wert)>;
                if constexpr (std::is_same_v<T, QByteArray>)
                    wert = bytes.mid(f.offset, f.breite);
                else
                    wert = qFromLittleEndian<T>(bytes.constData() + f.offset);
            },
            f.glied);
    }

    // Tested after the loop, on the decoded values: a lead-in of 0 passes, a font size of 0 does
    // not.
    const ConfigSatz vorgabe = ConfigSatz::ersterStart();
    if (satz.vorlauf < 0) {
        if (hinweise)
            *hinweise << QStringLiteral("Textvorlauf %1 ist nicht verwendbar").arg(satz.vorlauf);
        satz.vorlauf = vorgabe.vorlauf;
    }
    if (satz.schrift_groesse < 1) {
        if (hinweise)
            *hinweise << QStringLiteral("Schriftgröße %1 ist nicht verwendbar").arg(satz.schrift_groesse);
        satz.schrift_groesse = vorgabe.schrift_groesse;
    }
    return satz;
}

} // namespace config_codec
