#include "sendeplansteuerung.h"

#include <QDir>
#include <QTimer>

#include <utility>

Sendeplansteuerung::Sendeplansteuerung(Teile teile, QObject *eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_schaltung(m_teile.felder), m_takt(new QTimer(this))
{
    m_takt->setSingleShot(true);
    m_takt->setTimerType(Qt::PreciseTimer);
    connect(m_takt, &QTimer::timeout, this, &Sendeplansteuerung::ticken);
}

QString Sendeplansteuerung::pfad() const
{
    return QDir(m_teile.ordner).filePath(sendeplan::dateiname);
}

void Sendeplansteuerung::starten()
{
    m_wache.beobachten(pfad());
    // The start waits for it: the first picture on air is the plan's.
    const Textwache::Stand stand = Textwache::standVon(pfad());
    uebernehmen(sendeplan::dateiLesen(pfad()), stand);
    ticken();
}

void Sendeplansteuerung::neuLesen()
{
    // Read beside the window's thread: a station folder on a slow share
    // holds up nothing.
    m_liestGerade = true;
    m_lesen.neu(
        [p = pfad()] {
            const Textwache::Stand stand = Textwache::standVon(p);
            return std::pair(sendeplan::dateiLesen(p), stand);
        },
        [this](const std::pair<sendeplan::Gelesen, Textwache::Stand> &g) {
            m_liestGerade = false;
            uebernehmen(g.first, g.second);
            ticken();
        });
}

void Sendeplansteuerung::uebernehmen(const sendeplan::Gelesen &g, const Textwache::Stand &stand)
{
    m_wache.uebernommen(stand);
    const sendeplan::Plan plan = sendeplan::lesen(g.text);
    QStringList fehler = sendeplan::gruende(plan);
    if (!g.fehler.isEmpty())
        fehler.prepend(g.fehler);
    // Said once for each time the file was read, not at every second.
    for (const QString &f : fehler)
        m_teile.notiz(f);
    m_fehler = fehler;
    m_ablauf.setzePlan(plan);
    emit geaendert();
}

void Sendeplansteuerung::ticken()
{
    if (!m_liestGerade && m_wache.geaendert())
        return neuLesen();
    if (m_ablauf.schritt(m_teile.uhr())) {
        // A picture by its path, as the chooser takes it; an input's plain
        // name is a file of the station folder, as from the remote.
        std::optional<sendeplan::Regel> r;
        if (const sendeplan::Regel *gilt = m_ablauf.regel()) {
            r = *gilt;
            const QDir ordner(m_teile.ordner);
            if (r->bild)
                r->bild = ordner.filePath(*r->bild);
            if (r->zuspielung && !r->zuspielung->isEmpty() && !r->zuspielung->contains(u':') && !r->zuspielung->contains(u'/'))
                r->zuspielung = ordner.filePath(*r->zuspielung);
        }
        m_schaltung.umschalten(r ? &*r : nullptr);
        emit geaendert();
    }
    // Just after the next full second: a rule begins on the minute.
    const QTime t = m_teile.uhr().time();
    m_takt->start(1000 - t.msec() + 5);
}

QString Sendeplansteuerung::zustand() const
{
    const sendeplan::Regel *r = m_ablauf.regel();
    if (!r)
        return {};
    const QString name = r->name.isEmpty() ? QStringLiteral("Zeile %1").arg(r->zeile) : r->name;
    return QStringLiteral("nach Plan: %1 bis %2").arg(name, m_ablauf.bis().toString(QStringLiteral("HH:mm")));
}
