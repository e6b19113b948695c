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
// {"typ":"bereit"} and sends the bytes as binary messages. One transfer runs
// at a time, bounded in bytes (as announced) and in time; only when all have
// come is it handed to the station, and answered once the station is done.
//
// A browser may connect only from the page this server handed out (its
// Origin is this server); without a password, where only this computer can
// reach the server, the Host it was asked by must be this computer too, so
// that no web page can reach the station through a name it points here.

#include "fernsteuerung/anmeldung.h"
#include "fernsteuerung/protokoll.h"
#include "fernsteuerung/sitzung.h"
#include "fernsteuerung/zugang.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHttpServer;
class QTcpSocket;
class QTimer;
class QWebSocket;

class Fernserver : public QObject
{
    Q_OBJECT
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
    };

    static constexpr int hoechstensKunden = 8;
    // Larger messages end the connection; up to this size they get a reason.
    static constexpr qint64 groessteNachricht = protokoll::maxNachricht + 16 * 1024;
    // A picture's transfer ends unfinished after this long, or when nothing
    // came for stilleMs.
    static constexpr qint64 uebertragungMs = 120000;
    static constexpr qint64 stilleMs = 15000;

    explicit Fernserver(Ziel ziel, QObject *eltern = nullptr);
    ~Fernserver() override;

    // Listens at ort (port 0: any free one). A password is needed unless only
    // this computer can reach it. false, with a German reason, when it cannot.
    bool starten(const zugang::Ort &ort, const std::optional<anmeldung::Geheimnis> &geheimnis, QString *fehler);
    void beenden();
    bool laeuft() const;
    // Where it listens, the actual port included.
    zugang::Ort ort() const { return m_ort; }
    int angemeldete() const;
    // What waits unread for all clients together, in bytes.
    qint64 unterwegs() const;

    // To every logged-in client: {"typ":"meldung","text":…}.
    void melden(const QString &text);
    // The state to every logged-in client that has not had it yet.
    void zustandSenden();

private:
    struct Kunde;
    struct Empfang;
    void neueVerbindungen();
    bool willkommen(const QWebSocket &ws) const;
    void eingang(Kunde &k, const QByteArray &nachricht);
    // A binary message: a piece of the picture being sent, or else refused.
    void stueck(Kunde &k, const QByteArray &daten);
    // The transfer ends unfinished; the client is told why (if still here).
    void empfangAbbrechen(const QString &grund);
    void beantworten(const QPointer<QWebSocket> &ws, const Bescheid &b);
    void senden(Kunde &k, const QByteArray &nachricht);
    // The state to one client, or kept for it while it is behind.
    void zustandAn(Kunde &k, const QByteArray &zustand);
    // More waits for the client than it may have.
    static bool zuViel(Kunde &k);
    // All places taken: the oldest client not logged in gives way; false when
    // every client is logged in.
    bool platzMachen();
    // The TCP connection beneath a WebSocket.
    QTcpSocket *leitungVon(const QWebSocket &ws) const;
    void takt();

    Ziel m_ziel;
    std::unique_ptr<QHttpServer> m_http;
    zugang::Ort m_ort;
    std::optional<anmeldung::Geheimnis> m_geheimnis;
    Anmeldesperre m_sperre;
    std::vector<std::unique_ptr<Kunde>> m_kunden;
    std::unique_ptr<Empfang> m_empfang;
    QTimer *m_takt;
    QElapsedTimer m_uhr;
};
