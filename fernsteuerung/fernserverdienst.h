#pragma once
// The remote control's server with Qt's HTTP server and WebSockets
// (fernserver.h says what it does); compiled into its module, never into
// the program.

#include "fernsteuerung/bildempfang.h"
#include "fernsteuerung/fernserver.h"
#include "fernsteuerung/sitzung.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QHttpServer;
class QTcpSocket;
class QTimer;
class QWebSocket;

class Fernserverdienst : public QObject, public Fernserver
{
    Q_OBJECT
public:
    explicit Fernserverdienst(Ziel ziel);
    ~Fernserverdienst() override;

    bool starten(const zugang::Ort &ort, const std::optional<anmeldung::Geheimnis> &geheimnis, QString *fehler) override;
    void beenden() override;
    bool laeuft() const override;
    zugang::Ort ort() const override { return m_ort; }
    int angemeldete() const override;
    qint64 unterwegs() const override;
    void melden(const QString &text) override;
    void zustandSenden() override;

private:
    struct Kunde;
    // The client on ws, while it is one; nullptr once it is gone.
    Kunde *kundeVon(const QWebSocket *ws) const;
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
    Bildempfang m_empfang;
    QTimer *m_takt;
    QElapsedTimer m_uhr;
};
