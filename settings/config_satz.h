#pragma once
// The settings record: one fixed-layout structure of 322 bytes, the first and
// only record of "flimmrix.cfg". Numbers little-endian, text fields
// Windows-1252 padded with spaces, no terminator.
//
// Text fields hold their raw bytes so that a record read and written again
// keeps every byte the program did not change.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ConfigSatz
{
    static constexpr int laenge = 322;

    // Offsets and widths on disk.
    struct Feld { const char *name; int offset; int breite; };
    static const Feld felder[17];

    QByteArray rufzeichen;     // 15
    QByteArray vorname;        // 15
    QByteArray qth;            // 20
    qint16 reserve_a = 0;
    QByteArray reserve_b;      // 8
    QByteArray bild_datei;     // 80
    QByteArray text_datei;     // 80
    qint32 farbe_text = 0;
    qint32 farbe_call = 0;
    qint16 call_top = 0;
    qint16 call_left = 0;
    qint16 call_sichtbar = 0;
    QByteArray schrift_name;   // 80
    qint16 schrift_groesse = 0;
    qint16 schrift_fett = 0;
    qint16 schrift_kursiv = 0;
    qint16 vorlauf = 0;

    // Before anything is read: every text field blank, every number zero.
    ConfigSatz();

    // The values a record made at the first start carries (station data blank).
    static ConfigSatz ersterStart();

    // Stores text into a field: Windows-1252, cut to the width, padded with spaces.
    static QByteArray feldText(const QString &text, int breite);
    // A text field for use: decoded, leading and trailing spaces removed.
    static QString gelesen(const QByteArray &feld);
    // Leading and trailing spaces removed (spaces only, as the record pads).
    static QString ohneLeerzeichen(const QString &text);
    // A text field as stored, padding included.
    static QString roh(const QByteArray &feld);
};

namespace config_codec {

constexpr qint16 wahr = -1;
constexpr qint16 falsch = 0;

QByteArray kodieren(const ConfigSatz &satz);

// Reads as much of the record as the bytes hold. A field counts only when all
// its bytes are present; fields not reached and values the program cannot use
// (negative lead-in, font size below 1) take the first-start values.
// hinweise receives one German line per field that was replaced.
ConfigSatz dekodieren(const QByteArray &bytes, QStringList *hinweise = nullptr);

} // namespace config_codec

// Design colours: the ticker line's background and the call-sign label's
// default background, as colour values 0x00BBGGRR.
namespace design_farben {
constexpr qint32 tickerHintergrund = 0x0080FFFF;
constexpr qint32 callHintergrund = 0x00C0C0C0;
} // namespace design_farben
