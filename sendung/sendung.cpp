#include "sendung.h"

#include "sendung/sendebild.h"
#include "sendebild/leinwand.h"
#include "video/kodiermodul.h"
#include "video/videoausgang.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>

Sendung::Sendung(Sendebild &quelle, const sendeweg::Weg &weg, QObject *eltern)
    : QObject(eltern), m_quelle(quelle), m_leinwand(quelle.leinwand(QSize(weg.format.breite, weg.format.hoehe))),
      m_weg(weg), m_rahmen(weg.format.bytes(), Qt::Uninitialized)
{
    setObjectName(QStringLiteral("sendung"));
    connect(&quelle, &Sendebild::flaecheGemalt, this, [this] {
        if (!m_uhr.isValid())
            QTimer::singleShot(0, this, &Sendung::anfangen);
    });

    m_takt = new QTimer(this);
    m_takt->setSingleShot(true);
    m_takt->setTimerType(Qt::PreciseTimer);
    connect(m_takt, &QTimer::timeout, this, &Sendung::takt);
    // The first frame once the window has painted itself, so the frame has
    // the layout the operator sees; at the latest after a second (a window
    // that never paints, minimised from the start).
    QTimer::singleShot(1000, this, &Sendung::anfangen);
}

void Sendung::anfangen()
{
    if (m_uhr.isValid())
        return;
    // A broadcast SD frame takes the shape nearer to the air picture's, now
    // that the window has its size; the header says which.
    m_weg.format = y4m::mitSeiten(m_weg.format, m_quelle.verhaeltnis());
    m_ausgang = oeffnen(-1);
    m_uhr.start();
    m_anfangZeit = QDateTime::currentDateTime();
    m_gesamt.start();
    takt();
}

bool Sendung::neuStarten(QString *fehler)
{
    const auto nein = [fehler](const QString &warum) {
        if (fehler)
            *fehler = warum;
        return false;
    };
    if (m_ausgang)
        return nein(QStringLiteral("Das Video läuft."));
    if (!m_gesamt.isValid())
        return nein(QStringLiteral("Das Video hat noch nicht begonnen."));
    if (!m_weg.wiederOeffenbar())
        return nein(QStringLiteral("Das Video ging auf die Standardausgabe; die lässt sich nicht wieder öffnen. "
                                   "Bitte das Programm mit seinem Leser neu starten."));
    m_ausgang = oeffnen(m_ganz);
    m_startNr = m_geschrieben;
    m_uhr.start();
    m_anfangZeit = QDateTime::currentDateTime();
    m_leinwand->allesNeu();
    emit wieder();
    takt();
    return true;
}

std::optional<QString> Sendung::pruefen(const sendeweg::Weg &weg)
{
    return weg.art == sendeweg::Art::Y4m ? Videoausgang::pruefen(weg.ziel) : kodiermodul::pruefen(weg);
}

std::unique_ptr<Bildausgang> Sendung::oeffnen(qint64 fortsetzenAb)
{
    // A pipe's next reader needs a header of its own; a raw file goes on
    // after its last whole frame, so that nothing recorded is lost. An
    // encoded stream begins anew, with its tables and a key frame.
    if (m_weg.art == sendeweg::Art::Y4m)
        return std::make_unique<Videoausgang>(m_weg.ziel, y4m::kopf(m_format), fortsetzenAb);
    return kodiermodul::neu(m_weg, m_quelle.stand().call.text.trimmed());
}

void Sendung::tonSchreiben(const QByteArray &proben)
{
    if (m_ausgang)
        m_ausgang->tonSchreiben(proben);
}

void Sendung::kennungSchreiben(const QByteArray &proben)
{
    if (m_ausgang)
        m_ausgang->kennungSchreiben(proben);
}

QString Sendung::ausgangsStand() const
{
    return m_ausgang ? m_ausgang->stand() : QString();
}

Sendung::~Sendung()
{
    if (m_gesamt.isValid())
        std::fprintf(stderr, "Video: %lld Bilder in %.3f s, davon %lld wiederholt und %lld verworfen.\n",
                     static_cast<long long>(m_geschrieben), m_gesamt.nsecsElapsed() / 1e9,
                     static_cast<long long>(m_wiederholt), static_cast<long long>(m_verworfen));
}

QDateTime Sendung::bildZeit(qint64 nr) const
{
    return m_anfangZeit.addMSecs((nr - m_startNr) * 1000 / m_format.bilder);
}

QSize Sendung::groesse() const
{
    return m_leinwand->bild().size();
}

void Sendung::zeichnen(const QDateTime &zeit)
{
    if (!m_leinwand->aktuell(zeit)) {
        Sendestand s = m_quelle.stand();
        s.zeit = zeit;
        m_leinwand->auffrischen(s);
    }
    // Also what an air screen of this size drew into it since the last frame.
    const QRect neu = m_leinwand->abholen();
    if (!neu.isEmpty())
        y4m::umwandeln(m_leinwand->bild(), m_format, m_rahmen, neu.top(), neu.bottom() + 1);
}

void Sendung::takt()
{
    if (!m_ausgang)
        return;
    const QString fehler = m_ausgang->fehler();
    if (!fehler.isEmpty()) {
        // Only the stream ends; whoever runs it tells why and decides about
        // the program.
        m_ganz = m_ausgang->fortsetzbarAb();
        m_ausgang.reset();
        m_stoerung.clear();
        // Ended again soon after its start: the pause before the next try
        // grows; after a good while on air it is short again.
        m_pauseS = m_uhr.elapsed() > 30000 ? 1 : std::min(60, m_pauseS * 2);
        emit abgebrochen(fehler);
        if (m_selbstNeu && m_weg.wiederOeffenbar())
            QTimer::singleShot(m_pauseS * 1000, this, [this] { neuStarten(); });
        return;
    }
    if (const QString stoerung = m_ausgang->stoerung(); stoerung != m_stoerung) {
        m_stoerung = stoerung;
        emit gestoert(stoerung);
    }
    // All frames due by now: the first with what is on air now, any further
    // ones (this tick came late) the same again.
    const qint64 faellig = m_startNr + m_uhr.nsecsElapsed() * m_format.bilder / 1000000000 + 1;
    // The first frame finds everything new: it is drawn whole. The clock in
    // a frame shows that frame's moment, not the moment it is drawn: also
    // among the frames of a late tick it changes at the frame whose second
    // is a new one.
    m_ausgang->dienstName(m_quelle.stand().call.text.trimmed());
    for (bool erstes = true; m_geschrieben < faellig; erstes = false) {
        zeichnen(bildZeit(m_geschrieben));
        if (!m_ausgang->bildSchreiben(m_rahmen, m_geschrieben - m_startNr))
            ++m_verworfen;
        else if (!erstes)
            ++m_wiederholt;
        ++m_geschrieben;
    }
    naechsterTakt();
}

void Sendung::naechsterTakt()
{
    const qint64 naechstesNs = (m_geschrieben - m_startNr) * 1000000000 / m_format.bilder;
    // Rounded up: a timer that fires before the frame is due only comes back.
    const qint64 wartenMs = std::max<qint64>(0, (naechstesNs - m_uhr.nsecsElapsed() + 999999) / 1000000);
    m_takt->start(int(wartenMs));
}
