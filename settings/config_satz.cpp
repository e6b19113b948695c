/*
 * Turns the settings record into its 322 bytes and back. kodieren and dekodieren both walk the
 * fields through jedesFeld, so one list fixes the order for both directions, while felder supplies
 * names and widths in that same order. Text stays in the record as padded Windows-1252 bytes:
 * feldText makes such a field, gelesen and roh turn it into a string. ersterStart supplies the
 * values for whatever a file lacks or holds out of range.
 */
#include "config_satz.h"

#include "platform/zeichensatz.h"

#include <QtEndian>

// Each offset is the sum of the widths before it, and the last, 320 + 2, gives laenge. dekodieren
// pairs this table with jedesFeld by index, so a change of order or width has to be made in both.
const ConfigSatz::Feld ConfigSatz::felder[17] = {
    {"rufzeichen", 0, 15},       {"vorname", 15, 15},        {"qth", 30, 20},
    {"reserve_a", 50, 2},        {"reserve_b", 52, 8},       {"bild_datei", 60, 80},
    {"text_datei", 140, 80},     {"farbe_text", 220, 4},     {"farbe_call", 224, 4},
    {"call_top", 228, 2},        {"call_left", 230, 2},      {"call_sichtbar", 232, 2},
    {"schrift_name", 234, 80},   {"schrift_groesse", 314, 2}, {"schrift_fett", 316, 2},
    {"schrift_kursiv", 318, 2},  {"vorlauf", 320, 2},
};

// kodieren appends these arrays as they are, so each needs its full width from the start; a
// shorter one would shift every field behind it.
ConfigSatz::ConfigSatz()
    : rufzeichen(15, ' '), vorname(15, ' '), qth(20, ' '), reserve_b(8, '\0'),
      bild_datei(80, ' '), text_datei(80, ' '), schrift_name(80, ' ')
{
}

ConfigSatz ConfigSatz::ersterStart()
{
    ConfigSatz s;
    s.bild_datei = feldText(QStringLiteral("Apollo.bmp"), 80);
    s.text_datei = feldText(QStringLiteral("melde.txt"), 80);
    s.farbe_text = design_farben::tickerHintergrund;
    s.farbe_call = design_farben::callHintergrund;
    s.call_top = 300;
    s.call_left = 400;
    s.schrift_name = feldText(QStringLiteral("Courier New"), 80);
    s.schrift_groesse = 28;
    s.schrift_fett = config_codec::wahr;
    s.schrift_kursiv = config_codec::wahr;
    s.vorlauf = 40;
    return s;
}

QByteArray ConfigSatz::feldText(const QString &text, int breite)
{
    // Cut after the conversion, because the width counts stored bytes, not UTF-16 units.
    // "Apollo.bmp" in a field of 80 becomes 10 bytes and 70 spaces.
    QByteArray bytes = zeichensatz::nach1252(text).left(breite);
    return bytes.leftJustified(breite, ' ');
}

QString ConfigSatz::roh(const QByteArray &feld)
{
    return zeichensatz::aus1252(feld);
}

QString ConfigSatz::gelesen(const QByteArray &feld)
{
    return ohneLeerzeichen(roh(feld));
}

QString ConfigSatz::ohneLeerzeichen(const QString &text)
{
    // QString::trimmed() would also take tabs and other white space. For text of spaces only,
    // anfang meets ende and the result is empty.
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text[anfang] == u' ')
        ++anfang;
    while (ende > anfang && text[ende - 1] == u' ')
        --ende;
    return text.mid(anfang, ende - anfang);
}

namespace config_codec {
namespace {

// The record's fields in on-disk order, as one visitor for both directions.
template <typename Satz, typename Besucher>
void jedesFeld(Satz &s, Besucher &&b)
{
    b(s.rufzeichen);
    b(s.vorname);
    b(s.qth);
    b(s.reserve_a);
    b(s.reserve_b);
    b(s.bild_datei);
    b(s.text_datei);
    b(s.farbe_text);
    b(s.farbe_call);
    b(s.call_top);
    b(s.call_left);
    b(s.call_sichtbar);
    b(s.schrift_name);
    b(s.schrift_groesse);
    b(s.schrift_fett);
    b(s.schrift_kursiv);
    b(s.vorlauf);
}

} // namespace

QByteArray kodieren(const ConfigSatz &satz)
{
    QByteArray bytes;
    bytes.reserve(ConfigSatz::laenge);
    jedesFeld(satz, [&bytes](const auto &feld) {
        using T = std::decay_t<decltype(feld)>;
        if constexpr (std::is_same_v<T, QByteArray>) {
            bytes += feld;
        } else {
            // Byte order is fixed here whatever the machine's own: 300 is stored as 2C 01, and
            // wahr (-1) as FF FF.
            char puffer[sizeof(T)];
            qToLittleEndian(feld, puffer);
            bytes.append(puffer, sizeof(T));
        }
    });
    Q_ASSERT(bytes.size() == ConfigSatz::laenge);
    return bytes;
}

ConfigSatz dekodieren(const QByteArray &bytes, QStringList *hinweise)
{
    // Starting from the first-start values means a field that is skipped below already holds its
    // replacement.
    ConfigSatz satz = ConfigSatz::ersterStart();
    int offset = 0;
    int nr = 0;
    jedesFeld(satz, [&](auto &feld) {
        using T = std::decay_t<decltype(feld)>;
        const int breite = ConfigSatz::felder[nr].breite;
        // Bytes cut off at 321 still fill every field up to schrift_kursiv, but vorlauf would need
        // 320 + 2, so it stays 40 and is reported.
        if (offset + breite <= bytes.size()) {
            if constexpr (std::is_same_v<T, QByteArray>)
                feld = bytes.mid(offset, breite);
            else
                feld = qFromLittleEndian<T>(bytes.constData() + offset);
        } else if (hinweise) {
            *hinweise << QStringLiteral("„%1“ fehlt in der Datei").arg(QLatin1String(ConfigSatz::felder[nr].name));
        }
        // Advances for a missing field too, so that no later, narrower field can be read from the
        // wrong place.
        offset += breite;
        ++nr;
    });

    const ConfigSatz vorgabe = ConfigSatz::ersterStart();
    // Zero is a valid lead-in, while the font size below must be at least 1. Each note is made
    // before the value is replaced, so that it names the rejected number.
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
