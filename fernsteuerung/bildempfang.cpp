/*
 * Keeps one picture transfer from its announcement to its finished file, all of its state in m_e,
 * which is null while the place is free. ankuendigen fills it, oeffnen adds the file and starts
 * both clocks, anhaengen counts and writes pieces up to the announced size, and ende drops
 * everything. befehl, ws, pfad and anhaengen use m_e unchecked, so the caller must know a transfer
 * is held.
 */
#include "bildempfang.h"

#include "dateien/stueckweise.h"
#include "fernsteuerung/fernserver.h"

#include <QWebSocket>

struct Bildempfang::Lauf
{
    QPointer<QWebSocket> ws;
    protokoll::Befehl befehl;
    std::unique_ptr<Stueckweise> datei; // once bytes may come
    qint64 gekommen = 0;
    bool angekommen = false; // all came; the station has it now
    qint64 seitMs = 0, zuletztMs = 0;
};

namespace {

QString ablageFehler(const QString &warum)
{
    return QStringLiteral("Das Bild lässt sich nicht im Stationsordner ablegen: %1").arg(warum);
}

} // namespace

Bildempfang::Bildempfang() = default;
Bildempfang::~Bildempfang() = default;

void Bildempfang::ende()
{
    m_e.reset();
}

bool Bildempfang::von(const QWebSocket *ws) const
{
    // The QPointer turns null with its socket; the test of ws keeps a null argument from matching
    // it.
    return m_e && ws && m_e->ws == ws;
}

bool Bildempfang::bereit() const
{
    return m_e && m_e->datei;
}

bool Bildempfang::angekommen() const
{
    return m_e && m_e->angekommen;
}

const protokoll::Befehl &Bildempfang::befehl() const
{
    return m_e->befehl;
}

const QPointer<QWebSocket> &Bildempfang::ws() const
{
    return m_e->ws;
}

void Bildempfang::ankuendigen(const QPointer<QWebSocket> &ws, const protokoll::Befehl &befehl)
{
    m_e = std::make_unique<Lauf>();
    m_e->ws = ws;
    m_e->befehl = befehl;
}

QString Bildempfang::oeffnen(const QString &ordner, qint64 jetzt)
{
    auto datei = std::make_unique<Stueckweise>(ordner);
    if (!datei->fehler().isEmpty()) {
        const QString warum = ablageFehler(datei->fehler());
        ende();
        return warum;
    }
    // Only a file that opened gets here, and from now on bereit() is true.
    m_e->datei = std::move(datei);
    m_e->seitMs = m_e->zuletztMs = jetzt;
    return {};
}

Bildempfang::Stueck Bildempfang::anhaengen(const QByteArray &daten, qint64 jetzt)
{
    Lauf &e = *m_e;
    QString fehler;
    // Tested before writing: with 1000 bytes announced and 900 here, a piece of 100 completes the
    // picture, one of 101 ends the transfer unwritten.
    if (e.gekommen + daten.size() > e.befehl.bytes)
        fehler = QStringLiteral("Es kamen mehr Bytes als angekündigt; das Bild ist verworfen.");
    else if (!e.datei->anhaengen(daten))
        fehler = ablageFehler(e.datei->fehler());
    if (!fehler.isEmpty()) {
        // This destroys what e refers to, so the reason was copied first.
        ende();
        return {fehler};
    }
    e.gekommen += daten.size();
    e.zuletztMs = jetzt;
    if (e.gekommen < e.befehl.bytes)
        return {};
    if (!e.datei->abschliessen()) {
        fehler = ablageFehler(e.datei->fehler());
        ende();
        return {fehler};
    }
    e.angekommen = true;
    return {{}, true};
}

QString Bildempfang::pfad() const
{
    return m_e->datei->pfad();
}

QString Bildempfang::versaeumt(qint64 jetzt) const
{
    // Before oeffnen the clocks mean nothing, and after the last byte the station sets the pace.
    if (!bereit() || m_e->angekommen)
        return {};
    if (jetzt - m_e->seitMs > Fernserver::uebertragungMs)
        return QStringLiteral("Das Bild kam nicht in %1 s ganz an; es ist verworfen.").arg(Fernserver::uebertragungMs / 1000);
    if (jetzt - m_e->zuletztMs > Fernserver::stilleMs)
        return QStringLiteral("Vom Bild kam %1 s lang nichts mehr; es ist verworfen.").arg(Fernserver::stilleMs / 1000);
    return {};
}
