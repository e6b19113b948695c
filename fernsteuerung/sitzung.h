#pragma once
// One remote-control client, without any network: what it sent in, what goes
// back, and the command to carry out once it is logged in. The server feeds
// it the messages as they arrive and does what the result says.
//
// A client is greeted with {"typ":"hallo",...}: with a password set, the
// salt, the rounds and a fresh challenge, and nothing is carried out until
// {"befehl":"anmelden"} answers it; without one (only ever on loopback) it is
// logged in at once. A wrong answer gets a new challenge, and the address it
// came from waits longer after every further failure. Messages beyond the
// rate are refused; a client that keeps flooding is closed.

#include "fernsteuerung/anmeldung.h"
#include "fernsteuerung/protokoll.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Failed logins per address: after the n-th failure in a row, no attempt for
// 2^(n-1) seconds, at most a minute. Bounded in size.
class Anmeldesperre
{
public:
    // How long wer must still wait, in ms (0: may try now).
    qint64 wartenMs(const QString &wer, qint64 jetztMs) const;
    void fehlschlag(const QString &wer, qint64 jetztMs);
    void erfolg(const QString &wer);

    static constexpr qint64 laengsteSperreMs = 60000;
    static constexpr int hoechstensAdressen = 1024;

private:
    struct Eintrag
    {
        int fehlschlaege = 0;
        qint64 bis = 0;
    };
    QHash<QString, Eintrag> m_eintraege;
};

class Sitzung
{
public:
    // At most this many messages a second, in bursts of up to doppelt as many.
    static constexpr int proSekunde = 20;
    // After this many refused messages in a row the client is closed.
    static constexpr int hoechstensAbgewiesen = 100;

    Sitzung(std::optional<anmeldung::Geheimnis> geheimnis, Anmeldesperre &sperre, const QString &wer);

    // The first message to the client.
    QByteArray begruessung();

    struct Ergebnis
    {
        QList<QByteArray> antworten;
        // Carried out only for a logged-in client; never a login.
        std::optional<protokoll::Befehl> befehl;
        // The client just logged in (the server sends it the state now).
        bool angemeldet = false;
        bool schliessen = false;
    };
    Ergebnis eingang(const QByteArray &nachricht, qint64 jetztMs);

    bool angemeldet() const { return m_angemeldet; }

private:
    bool imTakt(qint64 jetztMs);
    QByteArray neueHerausforderung();

    std::optional<anmeldung::Geheimnis> m_geheimnis;
    Anmeldesperre &m_sperre;
    QString m_wer;
    bool m_angemeldet = false;
    QByteArray m_herausforderung;
    double m_marken = 2 * proSekunde;
    qint64 m_letzteMarke = -1;
    int m_abgewiesen = 0;
};
