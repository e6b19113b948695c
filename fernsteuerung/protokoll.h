#pragma once
// The remote control's messages: JSON objects over one WebSocket, each a
// command as the menu has it. Everything a client sends is read here, and
// anything it may not ask for is refused with a German reason, never more.
//
//   {"befehl":"anmelden","antwort":"<64 hex>"}      the challenge answered
//   {"befehl":"bild","name":"karte.bmp"}            a picture of the station folder
//   {"befehl":"text","name":"melde.txt"}            a ticker text of the station folder
//   {"befehl":"rufzeichen","an":true}               call sign on or off
//   {"befehl":"laufschrift","laeuft":false}         ticker stop or go
//   {"befehl":"tempo","ms":100}                     ticker speed: 100, 300 or 600
//   {"befehl":"bildwechsel","sekunden":30}          picture change: 0 (off), 1, 10, 30, 60
//   {"befehl":"video"}                              a video stream that ended, started again
//   {"befehl":"zustand"}                            what is on air now
//   {"befehl":"stationsdaten","rufzeichen":…,"vorname":…,"qth":…}   any of the three
//   {"befehl":"speichern"}                          "Einstellungen speichern"
//   {"befehl":"zeilen"}                             the running text's lines, and their stand
//   {"befehl":"zeilen","zeilen":[…],"stand":"…"}    new lines, if the file is still at that stand
//   {"befehl":"bildsenden","name":"neu.bmp","bytes":N,"ersetzen":false,"zeigen":true}
//                                                   a picture follows in binary messages of
//                                                   together N bytes
//   {"befehl":"sendeweg","argumente":["--ts","udp://…",…]}   the video stream as these
//                                                   options start it; [] ends it
//   {"befehl":"zuspielung","adresse":"udp://…","dienst":"…"}   the live input (adresse "":
//                                                   none), its programme (optional)
//   {"befehl":"vorrang","wahl":"gueltig"}          test card or input: testbild, gueltig, immer

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace protokoll {

// Longer messages are refused unread. The largest a page sends is the
// running text's lines: 25 of 1000 characters, a few bytes each in UTF-8.
constexpr qsizetype maxNachricht = 128 * 1024;

enum class Art {
    Anmelden, Bild, Text, Rufzeichen, Laufschrift, Tempo, Bildwechsel, Zustand, Video, Stationsdaten,
    Speichern, Zeilen, BildSenden, Sendeweg, Zuspielung, Vorrang, Sendeplan
};

// Every command's name in {"befehl": …}; the page, the README and the
// manual name no other.
QStringList befehle();
// The longest file name a command takes, in characters.
constexpr int laengsterName = 255;

struct Befehl
{
    Art art = Art::Zustand;
    QString name;       // bild, text
    // stationsdaten: the fields given (at least one)
    std::optional<QString> rufzeichen, vorname, qth;
    bool an = false;    // rufzeichen, laufschrift
    int zahl = 0;       // tempo, bildwechsel
    QByteArray antwort; // anmelden (32 bytes)
    // zeilen: the new lines (none: the lines are asked for) and the stand
    // of the file they replace
    std::optional<QStringList> zeilen;
    QString stand;
    // sendeplan: the schedule's new text (none: it is asked for)
    std::optional<QString> plan;
    // sendeweg: the stream's options (none: no stream)
    QStringList argumente;
    // zuspielung: the input's address (empty: none) and programme; vorrang:
    // the choice in zahl, as Vorrang counts
    QString adresse, dienst;
    // bildsenden: the announced size, whether an existing file of that name
    // may be replaced, whether the picture goes on air at once; the file the
    // bytes were written to once they have all come
    qint64 bytes = 0;
    bool ersetzen = false;
    bool zeigen = true;
    QString datei;
};

struct Gelesen
{
    std::optional<Befehl> befehl;
    QString fehler; // German, when there is no command
};

Gelesen lesen(const QByteArray &nachricht);

// A plain name a client may give a file: no folder, no "..", not hidden, no
// spaces around it, no control character, at most laengsterName characters, ending as
// one of the patterns ("*.bmp") does.
bool schlichterName(const QString &name, const QStringList &muster);

// A file a client may choose: a plain name
// of a regular file right in the station folder that matches one of the
// patterns; a link is followed only when it stays in the folder. The full
// path, or nothing.
std::optional<QString> stationsdatei(const QString &ordner, const QString &name, const QStringList &muster);

// {"typ":typ,"text":text}
QByteArray textNachricht(const QString &typ, const QString &text);
// {"typ":"fehler","text":…}
QByteArray fehlerAntwort(const QString &text);

} // namespace protokoll
