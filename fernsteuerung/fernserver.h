#pragma once
// The remote control's server: Qt's HTTP server hands out the one page
// ("/") and takes the WebSocket ("/fern") the page and scripts speak the JSON
// messages over. Off until started; every client is a Sitzung, and what a
// logged-in client asks for is carried out by the station (Ziel), never here.
// Once a second every logged-in client gets the air picture as a small JPEG
// (a binary message) and the state when it changed.
//
// A picture comes as a transfer: {"befehl":"bildsenden",…} announces its
// size; once the station has taken the name and size, the client is told
// {"typ":"bereit"} and sends the bytes as binary messages, which go to a
// hidden file in the station folder as they come. One transfer runs at a
// time, bounded in bytes (as announced) and in time; only when all have come
// is the file handed to the station, and answered once the station is done.
//
// A browser may connect only from the page this server handed out (its
// Origin is this server); without a password, where only this computer can
// reach the server, the Host it was asked by must be this computer too, so
// that no web page can reach the station through a name it points here.
//
// The server itself (fernserverdienst.h) lives in a module of its own,
// flimmrix-fernserver.so (dateien/modul.h): linked into the program, Qt's
// network, HTTP server and WebSocket libraries with Kerberos and the proxy
// library behind them, a dozen shared libraries, would be loaded at every
// start, about 4 ms, for a remote control most starts never switch on.

#include "fernsteuerung/anmeldung.h"
#include "fernsteuerung/protokoll.h"
#include "fernsteuerung/zugang.h"

#include <QJsonObject>

#include <functional>
#include <memory>
#include <optional>

class Fernserver
{
public:
    // How a command ended: fehler empty, or a German reason why it could
    // not be done; mehr goes into the answer beside "typ" and "text".
    struct Bescheid
    {
        QString fehler;
        QJsonObject mehr;
        Bescheid() = default;
        Bescheid(QString f, QJsonObject m = {}) : fehler(std::move(f)), mehr(std::move(m)) {}
    };
    // Called once a command is done. It may come later than the command (a
    // picture answers once it is loaded or refused).
    using Antwort = std::function<void(const Bescheid &)>;

    struct Ziel
    {
        // Carries out a command and answers it, now or later.
        std::function<void(const protokoll::Befehl &, Antwort)> ausfuehren;
        // {"typ":"zustand",...}: what is on air now.
        std::function<QByteArray()> zustand;
        // The air picture, small, as JPEG.
        std::function<QByteArray()> vorschau;
        // Where a picture that is sent is written as it comes (the station
        // folder: renamed from there into its place).
        std::function<QString()> empfangsordner;
        // What the page's controls offer (the choices' values and names,
        // the longest station data), sent with the greeting; none: nothing.
        std::function<QJsonObject()> werte;
    };

    static constexpr int hoechstensKunden = 8;
    // Larger messages end the connection; up to this size they get a reason.
    static constexpr qint64 groessteNachricht = protokoll::maxNachricht + 16 * 1024;
    // A picture's transfer ends unfinished after this long, or when nothing
    // came for stilleMs.
    static constexpr qint64 uebertragungMs = 120000;
    static constexpr qint64 stilleMs = 15000;

    // The server for ziel. The module is loaded at the first start; until
    // then the server is off, and without the module it stays off and says
    // why when asked to start.
    static std::unique_ptr<Fernserver> neu(Ziel ziel);
    virtual ~Fernserver() = default;

    // Listens at ort (port 0: any free one). A password is needed unless only
    // this computer can reach it. false, with a German reason, when it cannot.
    virtual bool starten(const zugang::Ort &ort, const std::optional<anmeldung::Geheimnis> &geheimnis, QString *fehler) = 0;
    virtual void beenden() = 0;
    virtual bool laeuft() const = 0;
    // Where it listens, the actual port included.
    virtual zugang::Ort ort() const = 0;
    virtual int angemeldete() const = 0;
    // What waits unread for all clients together, in bytes.
    virtual qint64 unterwegs() const = 0;

    // To every logged-in client: {"typ":"meldung","text":…}.
    virtual void melden(const QString &text) = 0;
    // The state to every logged-in client that has not had it yet.
    virtual void zustandSenden() = 0;
};
