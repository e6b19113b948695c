#pragma once
// The remote control's login. The password never crosses the wire and is
// never stored: the side file keeps a salted key derived from it
// (PBKDF2-HMAC-SHA256), and a client proves it knows the password by the
// HMAC of a fresh random challenge under that key.
//
//   stored:   pbkdf2-sha256$RUNDEN$SALZ$SCHLUESSEL   (hex)
//   server:   challenge (16 random bytes), salt and rounds
//   client:   HMAC-SHA256(PBKDF2(password, salt, rounds), challenge)

#include <QByteArray>
#include <QString>

#include <optional>

namespace anmeldung {

constexpr int runden = 100000;
constexpr int kuerzestesPasswort = 8;

// Why passwort cannot be used (German), or empty: at least
// kuerzestesPasswort characters, or none at all.
QString passwortFehler(const QString &passwort);

// PBKDF2 with HMAC-SHA256, laenge bytes.
QByteArray pbkdf2(const QByteArray &passwort, const QByteArray &salz, int runden, int laenge = 32);

struct Geheimnis
{
    int runden = 0;
    QByteArray salz;
    QByteArray schluessel;
};

// A new stored form of passwort, with a fresh random salt.
QString speicherform(const QString &passwort, int runden = anmeldung::runden);
// Read back from the side file; nothing when it is malformed.
std::optional<Geheimnis> lesen(const QString &speicherform);

// laenge bytes from the system's random generator, every one of them.
QByteArray zufall(int laenge);
// A fresh random challenge.
QByteArray herausforderung();
// What a client with the right password answers.
QByteArray antwort(const QByteArray &schluessel, const QByteArray &herausforderung);
// Whether antwort answers the challenge, compared in constant time.
bool pruefen(const Geheimnis &g, const QByteArray &herausforderung, const QByteArray &antwort);

} // namespace anmeldung
