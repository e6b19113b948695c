#include "videosteuerung.h"

#include "aufruf/aufruf.h"
#include "gemeinsam/hauptfenster.h"
#include "sendung/sendewegdialog.h"
#include "sendung/sendung.h"

#include <QAction>

Videosteuerung::Videosteuerung(const Teile &teile, QObject *eltern) : QObject(eltern), m_teile(teile)
{
    connect(m_teile.videoNeu, &QAction::triggered, this, [this] {
        if (const QString fehler = neuStarten(); !fehler.isEmpty())
            m_teile.fenster.hinweis(fehler);
    });
    connect(m_teile.sendeweg, &QAction::triggered, this, [this] {
        SendewegDialog dialog(Sendewegwahl::aus(m_teile.seite.sendeweg), m_teile.fenster.fenster());
        if (dialog.exec() == QDialog::Accepted)
            uebernehmen(dialog.wahl().argumente());
    });
}

Videosteuerung::~Videosteuerung()
{
    delete m_sendung;
}

Sendung *Videosteuerung::starten(const sendeweg::Weg &weg)
{
    // The newest choice holds: a check still on its way starts nothing after it.
    m_pruefungen.vergessen();
    delete m_sendung;
    m_sendung = new Sendung(m_teile.sendebild(), weg, this);
    connect(m_sendung, &Sendung::abgebrochen, this, [this](const QString &grund) {
        m_teile.videoNeu->setEnabled(true);
        // Only a stream that starts again by itself is promised to.
        if (!m_sendung->weg().wiederOeffenbar())
            m_teile.notiz(grund + QStringLiteral(" Die Standardausgabe lässt sich nicht wieder öffnen."));
        else if (m_sendung->selbstNeu())
            m_teile.notiz(grund + QStringLiteral(" Es wird gleich wieder gestartet („Video neu starten“ sofort)."));
        else
            m_teile.notiz(grund);
    });
    connect(m_sendung, &Sendung::gestoert, this, [this](const QString &grund) {
        if (!grund.isEmpty())
            m_teile.notiz(QStringLiteral("Das Video verlässt den Rechner nicht: ") + grund);
    });
    connect(m_sendung, &Sendung::wieder, this, [this] { m_teile.videoNeu->setEnabled(false); });
    return m_sendung;
}

void Videosteuerung::uebernehmen(const QStringList &argumente)
{
    if (argumente.isEmpty()) {
        m_pruefungen.vergessen();
        delete m_sendung;
        m_teile.videoNeu->setEnabled(false);
        m_teile.seiteAendern([](seitendatei::Daten &d) { d.sendeweg.clear(); });
        return;
    }
    const Aufruf a = aufrufLesen(argumente);
    if (!a.fehler.isEmpty() || !a.video) {
        m_teile.fenster.hinweis(a.fehler);
        return;
    }
    m_pruefungen.neu([weg = a.weg] { return Sendung::pruefen(weg); },
                     [this, weg = a.weg, argumente](const std::optional<QString> &warum) {
                         if (warum) {
                             m_teile.fenster.hinweis(*warum);
                             return;
                         }
                         starten(weg)->setzeSelbstNeu(true);
                         m_teile.seiteAendern([&argumente](seitendatei::Daten &d) { d.sendeweg = argumente; });
                     });
}

QString Videosteuerung::neuStarten()
{
    QString fehler;
    if (!m_sendung)
        return QStringLiteral("Es läuft kein Video; es wird mit „--y4m ZIEL“ gestartet.");
    m_sendung->neuStarten(&fehler);
    return fehler;
}

QString Videosteuerung::zustand() const
{
    if (!m_sendung || !m_sendung->laeuft())
        return QStringLiteral("aus");
    const QSize g = m_sendung->groesse();
    QString zustand = QStringLiteral("läuft, %1x%2, %3 Bilder").arg(g.width()).arg(g.height()).arg(m_sendung->geschrieben());
    if (m_sendung->verworfen() > 0)
        zustand += QStringLiteral(" (%1 verworfen)").arg(m_sendung->verworfen());
    const QString ausgang = m_sendung->ausgangsStand();
    return ausgang.isEmpty() ? zustand : zustand + QStringLiteral(", ") + ausgang;
}

std::optional<QSize> Videosteuerung::groesse() const
{
    if (!m_sendung || !m_sendung->laeuft())
        return std::nullopt;
    return m_sendung->groesse();
}
