#pragma once
// The settings record: one fixed-layout structure of 322 bytes, the first and
// only record of "flimmrix.cfg". Numbers little-endian, text fields
// Windows-1252 padded with spaces, no terminator.
//
// The layout is stated once, in config_felder below: reading, writing, the
// blank record and every text width the program uses elsewhere walk that
// table. A table that does not add up to the record stops the build.
//
// Text fields hold their raw bytes so that a record read and written again
// keeps every byte the program did not change.

#include <QByteArray>
#include <QString>

#include <variant>

struct ConfigSatz
{
    static constexpr int laenge = 322;

    QByteArray rufzeichen;
    QByteArray vorname;
    QByteArray qth;
    qint16 reserve_a = 0;
    QByteArray reserve_b;
    QByteArray bild_datei;
    QByteArray text_datei;
    qint32 farbe_text = 0;
    qint32 farbe_call = 0;
    qint16 call_top = 0;
    qint16 call_left = 0;
    qint16 call_sichtbar = 0;
    QByteArray schrift_name;
    qint16 schrift_groesse = 0;
    qint16 schrift_fett = 0;
    qint16 schrift_kursiv = 0;
    qint16 vorlauf = 0;

    // Before anything is read: every text field blank, the reserved bytes
    // zero, every number zero.
    ConfigSatz();

    // The values a record made at the first start carries (station data blank).
    static ConfigSatz ersterStart();

    // A text for the given text field: Windows-1252, cut to the field's width,
    // padded with spaces.
    using Textfeld = QByteArray ConfigSatz::*;
    static QByteArray feldText(const QString &text, Textfeld feld);
    void setzeText(Textfeld feld, const QString &text) { this->*feld = feldText(text, feld); }

    // A text field for use: decoded, leading and trailing spaces removed.
    static QString gelesen(const QByteArray &feld);
    // Leading and trailing spaces removed (spaces only, as the record pads).
    static QString ohneLeerzeichen(const QString &text);
    // A text field as stored, padding included.
    static QString roh(const QByteArray &feld);
};

// One field of the record on disk.
struct ConfigFeld
{
    enum class Art { Text, Bytes, Zahl16, Zahl32 };

    const char *name;
    int offset;
    int breite;
    Art art;
    std::variant<QByteArray ConfigSatz::*, qint16 ConfigSatz::*, qint32 ConfigSatz::*> glied;
};

inline constexpr ConfigFeld config_felder[] = {
    {"rufzeichen", 0, 15, ConfigFeld::Art::Text, &ConfigSatz::rufzeichen},
    {"vorname", 15, 15, ConfigFeld::Art::Text, &ConfigSatz::vorname},
    {"qth", 30, 20, ConfigFeld::Art::Text, &ConfigSatz::qth},
    {"reserve_a", 50, 2, ConfigFeld::Art::Zahl16, &ConfigSatz::reserve_a},
    {"reserve_b", 52, 8, ConfigFeld::Art::Bytes, &ConfigSatz::reserve_b},
    {"bild_datei", 60, 80, ConfigFeld::Art::Text, &ConfigSatz::bild_datei},
    {"text_datei", 140, 80, ConfigFeld::Art::Text, &ConfigSatz::text_datei},
    {"farbe_text", 220, 4, ConfigFeld::Art::Zahl32, &ConfigSatz::farbe_text},
    {"farbe_call", 224, 4, ConfigFeld::Art::Zahl32, &ConfigSatz::farbe_call},
    {"call_top", 228, 2, ConfigFeld::Art::Zahl16, &ConfigSatz::call_top},
    {"call_left", 230, 2, ConfigFeld::Art::Zahl16, &ConfigSatz::call_left},
    {"call_sichtbar", 232, 2, ConfigFeld::Art::Zahl16, &ConfigSatz::call_sichtbar},
    {"schrift_name", 234, 80, ConfigFeld::Art::Text, &ConfigSatz::schrift_name},
    {"schrift_groesse", 314, 2, ConfigFeld::Art::Zahl16, &ConfigSatz::schrift_groesse},
    {"schrift_fett", 316, 2, ConfigFeld::Art::Zahl16, &ConfigSatz::schrift_fett},
    {"schrift_kursiv", 318, 2, ConfigFeld::Art::Zahl16, &ConfigSatz::schrift_kursiv},
    {"vorlauf", 320, 2, ConfigFeld::Art::Zahl16, &ConfigSatz::vorlauf},
};

namespace config_layout {

// The fields follow each other without gaps, fill the record exactly, and
// each number field is as wide as its type and each byte field is a byte run.
constexpr bool stimmt()
{
    int ende = 0;
    for (const ConfigFeld &f : config_felder) {
        if (f.offset != ende || f.breite <= 0)
            return false;
        const bool bytes = f.art == ConfigFeld::Art::Text || f.art == ConfigFeld::Art::Bytes;
        if (bytes != (f.glied.index() == 0))
            return false;
        if (f.art == ConfigFeld::Art::Zahl16 && (f.glied.index() != 1 || f.breite != 2))
            return false;
        if (f.art == ConfigFeld::Art::Zahl32 && (f.glied.index() != 2 || f.breite != 4))
            return false;
        ende += f.breite;
    }
    return ende == ConfigSatz::laenge;
}
static_assert(stimmt(), "the settings record's field table does not add up to its 322 bytes");

// The width of a text or byte field; 0 for a member that is not in the table.
constexpr int breite(ConfigSatz::Textfeld feld)
{
    for (const ConfigFeld &f : config_felder)
        if (f.glied.index() == 0 && std::get<0>(f.glied) == feld)
            return f.breite;
    return 0;
}

} // namespace config_layout

namespace config_codec {

constexpr qint16 wahr = -1;
constexpr qint16 falsch = 0;

} // namespace config_codec

// Design colours: the ticker line's background and the call-sign label's
// default background, as colour values 0x00BBGGRR.
namespace design_farben {
constexpr qint32 tickerHintergrund = 0x0080FFFF;
constexpr qint32 callHintergrund = 0x00C0C0C0;
} // namespace design_farben
