/*
 * Decides what a remote client may do: token budgets limit its messages and bytes, and a login
 * gate that sessions can share slows down wrong passwords. eingang takes a message through the
 * rate, the parser and the login, and returns the answers and, once logged in, the command. A
 * login asks wartenMs first, spends the challenge, then reports to erfolg or fehlschlag. Sessions
 * sharing one Anmeldesperre must pass times from the same clock.
 */
#include "sitzung.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>

namespace {

QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

// Text that does not parse as IPv6, a plain IPv4 address for one, comes back unchanged but for the
// zone. bereich recognises the other keys by their /64 suffix, so both must change together.
QString Anmeldesperre::wer(const QString &adresse)
{
    // A link-local peer comes with its zone: the same address either way.
    const QByteArray text = adresse.section(u'%', 0, 0).toLatin1();
    in6_addr a{};
    if (inet_pton(AF_INET6, text.constData(), &a) != 1)
        return QString::fromLatin1(text);
    char geschrieben[INET6_ADDRSTRLEN];
    // IPv4 mapped into IPv6 (a dual-stack server's peers) counts as IPv4.
    if (IN6_IS_ADDR_V4MAPPED(&a)) {
        inet_ntop(AF_INET, &a.s6_addr[12], geschrieben, sizeof geschrieben);
        return QString::fromLatin1(geschrieben);
    }
    // The /64: what one household or server is given whole.
    std::fill(a.s6_addr + 8, a.s6_addr + 16, 0);
    inet_ntop(AF_INET6, &a, geschrieben, sizeof geschrieben);
    return QString::fromLatin1(geschrieben) + QStringLiteral("/64");
}

QString Anmeldesperre::bereich(const QString &wer)
{
    if (!wer.endsWith(QLatin1String("/64")))
        return wer;
    in6_addr a{};
    if (inet_pton(AF_INET6, wer.chopped(3).toLatin1().constData(), &a) != 1)
        return wer;
    std::fill(a.s6_addr + 6, a.s6_addr + 16, 0);
    char geschrieben[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, &a, geschrieben, sizeof geschrieben);
    return QString::fromLatin1(geschrieben) + QStringLiteral("/48");
}

// An entry counts until ten minutes after its wait ended. A range's wait is set to 60 s at each
// failure, so one failing /64 marks its whole /48 for up to 11 minutes.
bool Anmeldesperre::belastet(const QString &wer, qint64 jetztMs) const
{
    for (const QString &schluessel : {wer, bereich(wer)}) {
        const auto e = m_eintraege.constFind(schluessel);
        if (e != m_eintraege.cend() && jetztMs - e->bis <= vergessenMs)
            return true;
    }
    return false;
}

qint64 Anmeldesperre::wartenMs(const QString &wer, qint64 jetztMs) const
{
    const Tor &tor = belastet(wer, jetztMs) ? m_belastet : m_neu;
    qint64 warten = std::max<qint64>(0, tor.bis - jetztMs);
    const auto e = m_eintraege.constFind(wer);
    if (e != m_eintraege.cend())
        return std::max(warten, e->bis - jetztMs);
    // A full table of addresses that all still wait: nobody new is judged
    // before one of them may try again.
    if (m_eintraege.size() >= hoechstensAdressen) {
        // Looks for the shortest wait left: with entries due in 5 s and 40 s, a new address waits
        // 5 s. If one is already due, only the gate's wait remains.
        qint64 frei = laengsteSperreMs;
        for (const Eintrag &x : m_eintraege)
            frei = std::min(frei, x.bis - jetztMs);
        warten = std::max(warten, frei);
    }
    return warten;
}

void Anmeldesperre::Tor::fehlschlag(qint64 jetztMs)
{
    // The old count fades linearly: 100 failures, the last of them 30 s ago, count as 50, and this
    // one makes 51. After a minute or more it starts again at 1.
    minute = minute * std::max(0.0, 1.0 - double(jetztMs - minuteStand) / 60000.0) + 1;
    minuteStand = jetztMs;
    // Only whole doublings count: in m_belastet 130 failures give 130 / 60 = 2, so 250 ms << 2 =
    // 1000 ms. The limit of 9 keeps the shift itself in range.
    const qint64 gerade = std::min(laengsterAbstandMs, abstand << std::min(9, int(minute / verdopplung)));
    bis = std::max(bis, jetztMs) + gerade;
}

void Anmeldesperre::eintragen(const QString &schluessel, qint64 jetztMs, bool sperren)
{
    if (!m_eintraege.contains(schluessel) && m_eintraege.size() >= hoechstensAdressen) {
        // Only addresses that may try again anyway are forgotten.
        for (auto it = m_eintraege.begin(); it != m_eintraege.end();)
            it = it->bis <= jetztMs ? m_eintraege.erase(it) : std::next(it);
        if (m_eintraege.size() >= hoechstensAdressen)
            return;
    }
    Eintrag &e = m_eintraege[schluessel];
    // A failure long after the last one starts the count again.
    if (jetztMs - e.bis > vergessenMs)
        e.fehlschlaege = 0;
    // The first failure costs 1 s, the third 4 s; the seventh would cost 64 s and is cut to 60 s.
    // The limits 30 and 16 prevent overflow.
    e.fehlschlaege = std::min(e.fehlschlaege + 1, 30);
    // A range only marks its addresses as failing; each waits for its own.
    if (sperren)
        e.bis = jetztMs + std::min<qint64>(1000LL << std::min(e.fehlschlaege - 1, 16), laengsteSperreMs);
    else
        e.bis = std::max(e.bis, jetztMs + laengsteSperreMs);
}

// The gate is charged before the entry is made. Afterwards belastet would be true even for a first
// failure, which would then slow m_belastet instead of m_neu.
void Anmeldesperre::fehlschlag(const QString &wer, qint64 jetztMs)
{
    (belastet(wer, jetztMs) ? m_belastet : m_neu).fehlschlag(jetztMs);
    eintragen(wer, jetztMs, true);
    if (const QString b = bereich(wer); b != wer)
        eintragen(b, jetztMs, false);
}

// Clears only the address's own count; the mark on its range and both gates stay, so one login
// does not speed up guessing from its neighbours.
void Anmeldesperre::erfolg(const QString &wer)
{
    m_eintraege.remove(wer);
}

// m_angemeldet reads the member m_geheimnis, which is declared and so initialised first; the
// parameter has been moved from by then. sperre is held by reference and must outlive the session.
Sitzung::Sitzung(std::optional<anmeldung::Geheimnis> geheimnis, Anmeldesperre &sperre, const QString &wer)
    : m_geheimnis(std::move(geheimnis)), m_sperre(sperre), m_wer(wer), m_angemeldet(!m_geheimnis)
{
}

QByteArray Sitzung::neueHerausforderung()
{
    m_herausforderung = anmeldung::herausforderung();
    return m_herausforderung.toHex();
}

QByteArray Sitzung::begruessung(const QJsonObject &werte)
{
    QJsonObject o{{QStringLiteral("typ"), QStringLiteral("hallo")},
                  {QStringLiteral("anmeldung"), bool(m_geheimnis)}};
    if (!werte.isEmpty())
        o.insert(QStringLiteral("werte"), werte);
    if (m_geheimnis) {
        o.insert(QStringLiteral("salz"), QString::fromLatin1(m_geheimnis->salz.toHex()));
        o.insert(QStringLiteral("runden"), m_geheimnis->runden);
        o.insert(QStringLiteral("herausforderung"), QString::fromLatin1(neueHerausforderung()));
    }
    return json(o);
}

// Starts with 40 marks and regains one every 50 ms, up to 40. A refused message costs none, and
// fractions are kept, so refusals in quick succession lose no refill time.
bool Sitzung::imTakt(qint64 jetztMs)
{
    if (m_letzteMarke >= 0)
        m_marken = std::min<double>(2 * proSekunde, m_marken + double(jetztMs - m_letzteMarke) * proSekunde / 1000.0);
    m_letzteMarke = jetztMs;
    if (m_marken < 1)
        return false;
    m_marken -= 1;
    return true;
}

// gesamt is a running total, so only its growth is charged. erlauben can lift the budget above the
// usual 262144 bytes; a refill at that point would cut it back to this cap, hence the condition.
bool Sitzung::empfangen(qint64 gesamt, qint64 jetztMs)
{
    constexpr double jeSekunde = double(bytesProSekunde);
    // A transfer's allowance is spent before the rate fills up again.
    if (m_byteStand >= 0 && m_bytemarken < 2 * jeSekunde)
        m_bytemarken = std::min(2 * jeSekunde, m_bytemarken + double(jetztMs - m_byteStand) * jeSekunde / 1000.0);
    m_byteStand = jetztMs;
    m_bytemarken -= double(std::max<qint64>(0, gesamt - m_bytesBisher));
    m_bytesBisher = std::max(m_bytesBisher, gesamt);
    return m_bytemarken >= 0;
}

Sitzung::Ergebnis Sitzung::eingang(const QByteArray &nachricht, qint64 jetztMs)
{
    Ergebnis r;
    if (!imTakt(jetztMs)) {
        // One reason for the first refused message, then silence: a flood
        // gets no flood back.
        if (m_abgewiesen++ == 0)
            r.antworten << protokoll::fehlerAntwort(
                QStringLiteral("Zu viele Nachrichten; höchstens %1 in der Sekunde.").arg(proSekunde));
        r.schliessen = m_abgewiesen >= hoechstensAbgewiesen;
        return r;
    }
    m_abgewiesen = 0;
    const protokoll::Gelesen g = protokoll::lesen(nachricht);
    if (!g.befehl) {
        r.antworten << protokoll::fehlerAntwort(g.fehler);
        return r;
    }
    const protokoll::Befehl &b = *g.befehl;
    if (b.art != protokoll::Art::Anmelden) {
        if (m_angemeldet)
            r.befehl = b;
        else
            r.antworten << protokoll::fehlerAntwort(QStringLiteral("Bitte zuerst anmelden."));
        return r;
    }
    // Also protects the dereference of m_geheimnis below: without a password m_angemeldet is true
    // from the start, so such a session ends here.
    if (m_angemeldet) {
        r.antworten << json({{QStringLiteral("typ"), QStringLiteral("anmeldung")}, {QStringLiteral("ok"), true}});
        return r;
    }
    // Asked before the challenge is taken, so an attempt made too early costs neither the
    // challenge nor a failure. Seconds are rounded up: 1 ms shows as 1 s.
    if (const qint64 warten = m_sperre.wartenMs(m_wer, jetztMs)) {
        r.antworten << json({{QStringLiteral("typ"), QStringLiteral("anmeldung")},
                             {QStringLiteral("ok"), false},
                             {QStringLiteral("text"), QStringLiteral("Zu viele Fehlversuche. Bitte in %1 s erneut versuchen.")
                                                          .arg((warten + 999) / 1000)}});
        return r;
    }
    // Every challenge is answered once, right or wrong.
    const QByteArray herausforderung = m_herausforderung;
    m_herausforderung.clear();
    if (anmeldung::pruefen(*m_geheimnis, herausforderung, b.antwort)) {
        m_angemeldet = true;
        m_sperre.erfolg(m_wer);
        r.angemeldet = true;
        r.antworten << json({{QStringLiteral("typ"), QStringLiteral("anmeldung")}, {QStringLiteral("ok"), true}});
        return r;
    }
    // Recorded before the answer is built, so that wartenMs below already includes this failure.
    m_sperre.fehlschlag(m_wer, jetztMs);
    r.antworten << json({{QStringLiteral("typ"), QStringLiteral("anmeldung")},
                         {QStringLiteral("ok"), false},
                         {QStringLiteral("text"), QStringLiteral("Falsches Passwort. Nächster Versuch in %1 s.")
                                                      .arg((m_sperre.wartenMs(m_wer, jetztMs) + 999) / 1000)},
                         {QStringLiteral("herausforderung"), QString::fromLatin1(neueHerausforderung())}});
    return r;
}
