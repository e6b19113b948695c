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
#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

// Failed logins, so that guessing stays slow from any number of addresses,
// while the operator, who is not guessing, gets in:
// - per address (an IPv6 address counts by its /64, which one holder has
//   whole): after the n-th failure in a row no attempt for 2^(n-1) seconds,
//   at most a minute;
// - over all addresses that have failed (an IPv6 address also when its /48,
//   one site, has): a failure is judged at most every abstand ms, and the
//   more failures came in the last minute, the longer that is (250 ms,
//   doubling with every 60 failures of the minute, at most 8 s);
// - an address without failures is judged at once, through a gate of its
//   own that guessers already failing never take: 10 ms between judgements,
//   doubling with every 200 failures of such addresses in the minute (many
//   new addresses), at most 8 s;
// - the table of addresses is bounded; when it is full of addresses still
//   waiting, a new one waits too, rather than anybody's wait being forgotten.
class Anmeldesperre
{
public:
    // The key an address (as Qt writes a peer's) counts under.
    static QString wer(const QString &adresse);
    // The range wer belongs to: an IPv6 /64's /48; an IPv4 address is its
    // own.
    static QString bereich(const QString &wer);

    // How long wer must still wait, in ms (0: may try now).
    qint64 wartenMs(const QString &wer, qint64 jetztMs) const;
    void fehlschlag(const QString &wer, qint64 jetztMs);
    void erfolg(const QString &wer);
    // Whether wer, or its range, has failed lately (its wait ended less
    // than ten minutes ago, after which its count starts again).
    bool belastet(const QString &wer, qint64 jetztMs) const;

    static constexpr qint64 laengsteSperreMs = 60000;
    static constexpr qint64 vergessenMs = 10 * laengsteSperreMs;
    static constexpr int hoechstensAdressen = 1024;
    static constexpr qint64 abstandMs = 250;
    static constexpr int verdopplungNach = 60;
    static constexpr qint64 neuAbstandMs = 10;
    static constexpr int neuVerdopplungNach = 200;
    static constexpr qint64 laengsterAbstandMs = 8000;

private:
    struct Eintrag
    {
        int fehlschlaege = 0;
        qint64 bis = 0;
    };
    // Judgements one after the other, at most every so many ms: when the
    // next may be, and the failures of the last minute (a count that decays).
    struct Tor
    {
        qint64 abstand;
        int verdopplung;
        qint64 bis = 0;
        double minute = 0;
        qint64 minuteStand = 0;
        void fehlschlag(qint64 jetztMs);
    };
    void eintragen(const QString &schluessel, qint64 jetztMs, bool sperren);
    QHash<QString, Eintrag> m_eintraege;
    Tor m_belastet{abstandMs, verdopplungNach};
    Tor m_neu{neuAbstandMs, neuVerdopplungNach};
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
    // werte: what the page's controls offer (Fernserver::Ziel::werte).
    QByteArray begruessung(const QJsonObject &werte = {});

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
    // What a client may send in bytes a second, in bursts of twice that:
    // enough for the largest message at once.
    static constexpr qint64 bytesProSekunde = 128 * 1024;
    static_assert(bytesProSekunde >= protokoll::maxNachricht);

    // The client has sent gesamt bytes so far, control frames (pings)
    // included, which the WebSocket answers unseen. At most bytesProSekunde
    // beyond what was allowed for a transfer; false when it sent more and is
    // to be closed.
    bool empfangen(qint64 gesamt, qint64 jetztMs);
    // A transfer of so many bytes may come on top of the rate.
    void erlauben(qint64 bytes) { m_bytemarken += double(bytes); }
    // The transfer is over: what it did not use is no longer allowed.
    void erlaubnisEnde() { m_bytemarken = std::min(m_bytemarken, 2.0 * bytesProSekunde); }

    bool angemeldet() const { return m_angemeldet; }
    // The key its address counts under (Anmeldesperre::wer).
    const QString &wer() const { return m_wer; }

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
    double m_bytemarken = 2.0 * bytesProSekunde;
    qint64 m_bytesBisher = 0;
    qint64 m_byteStand = -1;
};
