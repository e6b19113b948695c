// The main window's part for what the menu "Sendung" holds beyond the
// program's four menus: the air screen, the video stream, station data,
// the further picture formats and proportions, the clock, the remote control
// and its password, and the side file that keeps them.

#include "form1.h"

#include "bildio/bildweg.h"
#include "fernsteuerung/anmeldung.h"
#include "aufruf/aufruf.h"
#include "einblendung/call_overlay.h"
#include "fernbedienung/fernbedienung.h"
#include "sendung/sendebild.h"
#include "sendung/sendeschirmlage.h"
#include "sendung/sendewegdialog.h"
#include "sendung/sendung.h"
#include "einblendung/uhr_overlay.h"
#include "oberflaeche/bildbox.h"
#include "oberflaeche/common_dialog.h"
#include "oberflaeche/farbe.h"
#include "oberflaeche/meldungen.h"
#include "einstellungen/autostart.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/config_datei.h"
#include "einstellungen/config_werte.h"
#include "einstellungen/startform.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

std::optional<quint32> Form1::farbeWaehlen()
{
    const auto wert = m_umgebung.dialoge->farbe(this, QtDialoganzeige::vollerFarbdialog);
    if (!wert)
        return std::nullopt;
    return farbe::alsQColor(*wert).rgb() & 0xFFFFFF;
}

void Form1::verbindeSendung()
{
    connect(m_menue.sendeschirm, &QAction::triggered, this, [this](bool an) {
        if (an) {
            sendeschirmZeigen(0);
            seiteAendern([n = m_lage->nummer()](seitendatei::Daten &d) { d.sendeschirm = n; });
        } else {
            m_lage->aus();
            seiteAendern([](seitendatei::Daten &d) { d.sendeschirm = 0; });
        }
    });
    // The mark says what is there; a change that fails says why and leaves it.
    const auto autostartDatei = [] {
        return autostart::datei(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    };
    m_menue.autostart->setChecked(autostart::an(autostartDatei()));
    connect(m_menue.autostart, &QAction::triggered, this, [this, autostartDatei](bool an) {
        QString fehler;
        if (!autostart::setzen(autostartDatei(), an, QCoreApplication::applicationFilePath(), z.stations_ordner, &fehler))
            hinweis(fehler);
        m_menue.autostart->setChecked(autostart::an(autostartDatei()));
    });
    connect(m_menue.fernsteuerung, &QAction::triggered, this, [this](bool an) {
        QString fehler;
        if (!an)
            fernsteuerungBeenden();
        else if (!fernsteuerungStarten(std::nullopt, &fehler))
            hinweis(fehler);
    });
    connect(m_menue.fernPasswort, &QAction::triggered, this, &Form1::fernPasswortSetzen);
    connect(m_menue.weitereFormate, &QAction::triggered, this, [this](bool an) {
        seiteAendern([an](seitendatei::Daten &d) { d.weitereBildformate = an; });
        bilddarstellungAnwenden();
    });
    connect(m_menue.seitenverhaeltnis, &QAction::triggered, this, [this](bool an) {
        seiteAendern([an](seitendatei::Daten &d) { d.seitenverhaeltnis = an; });
        bilddarstellungAnwenden();
    });
    connect(m_menue.uhr, &QAction::triggered, this, [this](bool an) { uhrAendern([an](auto &u) { u.an = an; }); });
    connect(m_menue.uhrDatum, &QAction::triggered, this,
            [this](bool an) { uhrAendern([an](auto &u) { u.datum = an; }); });
    connect(m_menue.uhrUtc, &QAction::triggered, this, [this](bool an) { uhrAendern([an](auto &u) { u.utc = an; }); });
    for (QAction *a : {m_menue.uhrFarbe, m_menue.uhrGrund})
        connect(a, &QAction::triggered, this, [this, grund = a == m_menue.uhrGrund] {
            if (const auto rgb = farbeWaehlen())
                uhrAendern([rgb, grund](auto &u) { (grund ? u.grund : u.farbe) = *rgb; });
        });
    connect(m_menue.uhrSchrift, &QAction::triggered, this, [this] {
        const auto &u = m_seite.uhr;
        if (const auto s = m_umgebung.dialoge->schrift(this, Schrift{u.schrift, float(u.punkte), u.fett, u.kursiv}, 0))
            uhrAendern([s](auto &u) {
                u.schrift = s->name;
                u.punkte = std::clamp(int(std::lround(s->groesse)), 4, 200);
                u.fett = s->fett;
                u.kursiv = s->kursiv;
            });
    });
    connect(m_menue.randfarbe, &QAction::triggered, this, [this] {
        if (const auto rgb = farbeWaehlen()) {
            seiteAendern([rgb](seitendatei::Daten &d) { d.randfarbe = *rgb; });
            bilddarstellungAnwenden();
        }
    });
    connect(m_menue.fernPasswortWeg, &QAction::triggered, this, [this] {
        if (meldungen().frage(this, QStringLiteral("Das Passwort der Fernsteuerung entfernen?\n\nDann ist sie nur noch "
                                                   "von diesem Rechner aus erreichbar.")))
            fernPasswortUebernehmen(QString());
    });
    connect(m_menue.videoNeu, &QAction::triggered, this, [this] {
        if (const QString fehler = videoNeuStarten(); !fehler.isEmpty())
            hinweis(fehler);
    });
    connect(m_menue.stationsdaten, &QAction::triggered, this, [this] {
        ConfigSatz kopie = z.config_satz;
        Startform dialog(kopie, meldungen(), this, true);
        if (dialog.exec() == QDialog::Accepted)
            if (const QString warum = stationsdatenAendern(dialog.angaben()); !warum.isEmpty())
                hinweis(warum);
    });
    connect(m_menue.sendeweg, &QAction::triggered, this, [this] {
        SendewegDialog dialog(Sendewegwahl::aus(m_seite.sendeweg), this);
        if (dialog.exec() == QDialog::Accepted)
            sendewegUebernehmen(dialog.wahl().argumente());
    });
}

Sendung *Form1::sendungStarten(const sendeweg::Weg &weg)
{
    delete m_sendung;
    m_sendung = new Sendung(sendebild(), weg, this);
    connect(m_sendung, &Sendung::abgebrochen, this, [this](const QString &grund) {
        m_menue.videoNeu->setEnabled(true);
        // Only a stream that starts again by itself is promised to.
        if (!m_sendung->weg().wiederOeffenbar())
            notiz(grund + QStringLiteral(" Die Standardausgabe lässt sich nicht wieder öffnen."));
        else if (m_sendung->selbstNeu())
            notiz(grund + QStringLiteral(" Es wird gleich wieder gestartet („Video neu starten“ sofort)."));
        else
            notiz(grund);
    });
    connect(m_sendung, &Sendung::gestoert, this, [this](const QString &grund) {
        if (!grund.isEmpty())
            notiz(QStringLiteral("Das Video verlässt den Rechner nicht: ") + grund);
    });
    connect(m_sendung, &Sendung::wieder, this, [this] { m_menue.videoNeu->setEnabled(false); });
    return m_sendung;
}

QString Form1::stationsdatenAendern(const stationsdaten::Angaben &a)
{
    if (const QString warum = stationsdaten::fehler(a); !warum.isEmpty())
        return warum;
    ConfigSatz neu;
    const auto e = stationsdaten::schreiben(z.imStationsordner(config_datei::name), a, &neu);
    if (!e.ok)
        return e.fehler;
    m_satzAufPlatte = config_codec::kodieren(neu);
    if (!e.hinweis.isEmpty())
        hinweis(e.hinweis);
    // The record in use takes them too, so that a later save keeps them, and
    // the call sign on air and the info windows show them at once.
    stationsdaten::setzen(z.config_satz, a);
    z.call_text = config_werte::call_text_aus(z.config_satz);
    z.vorname_anzeige = ConfigSatz::roh(z.config_satz.vorname);
    z.qth_anzeige = ConfigSatz::roh(z.config_satz.qth);
    m_callOverlay->textAendern();
    return {};
}

void Form1::sendewegUebernehmen(const QStringList &argumente)
{
    if (argumente.isEmpty()) {
        delete m_sendung;
        m_menue.videoNeu->setEnabled(false);
        seiteAendern([](seitendatei::Daten &d) { d.sendeweg.clear(); });
        return;
    }
    const Aufruf a = aufrufLesen(argumente);
    if (!a.fehler.isEmpty() || !a.video) {
        hinweis(a.fehler);
        return;
    }
    QPointer<Form1> selbst(this);
    QThreadPool::globalInstance()->start([selbst, weg = a.weg, argumente] {
        const std::optional<QString> warum = Sendung::pruefen(weg);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [selbst, weg, argumente, warum] {
                if (!selbst)
                    return;
                if (warum) {
                    selbst->hinweis(*warum);
                    return;
                }
                selbst->sendungStarten(weg)->setzeSelbstNeu(true);
                selbst->seiteAendern([&argumente](seitendatei::Daten &d) { d.sendeweg = argumente; });
            },
            Qt::QueuedConnection);
    });
}

QString Form1::videoNeuStarten()
{
    QString fehler;
    if (!m_sendung)
        return QStringLiteral("Es läuft kein Video; es wird mit „--y4m ZIEL“ gestartet.");
    m_sendung->neuStarten(&fehler);
    return fehler;
}

void Form1::sendeschirmZeigen(int nummer)
{
    m_lage->zeigen(nummer);
    m_menue.sendeschirm->setChecked(true);
}

bool Form1::fernsteuerungStarten(const std::optional<zugang::Ort> &ort, QString *fehler)
{
    zugang::Ort wo;
    if (ort)
        wo = *ort;
    else if (const auto gespeichert = zugang::lesen(m_seite.fernOrt))
        wo = *gespeichert;
    std::optional<anmeldung::Geheimnis> geheimnis;
    if (!m_seite.fernPasswortFehler.isEmpty() || !m_seite.fernPasswort.isEmpty()) {
        geheimnis = anmeldung::lesen(m_seite.fernPasswort);
        // Never without the password the operator set, nor with one that
        // cannot be trusted.
        if (!geheimnis) {
            const QString grund = m_seite.fernPasswortFehler.isEmpty() ? QStringLiteral("ein beschädigtes Passwort")
                                                                       : m_seite.fernPasswortFehler;
            if (fehler)
                *fehler = QStringLiteral("Die Fernsteuerung startet nicht: „%1“ enthält %2. Bitte ein neues Passwort "
                                         "setzen (Menü „Sendung“ oder „flimmrix --fernsteuerung-passwort“).")
                              .arg(seitendatei::name, grund);
            fernsteuerungAnzeigen(QStringLiteral("Passwort unbrauchbar"));
            return false;
        }
    }
    const bool ok = m_fern->server().starten(wo, geheimnis, fehler);
    if (ok)
        seiteAendern([&](seitendatei::Daten &d) {
            d.fernsteuerung = true;
            if (ort)
                d.fernOrt = ort->text();
        });
    fernsteuerungAnzeigen();
    return ok;
}

void Form1::fernsteuerungBeenden()
{
    m_fern->server().beenden();
    seiteAendern([](seitendatei::Daten &d) { d.fernsteuerung = false; });
    fernsteuerungAnzeigen();
}

void Form1::fernsteuerungAnzeigen(const QString &warumAus)
{
    const bool an = m_fern->server().laeuft();
    m_menue.fernsteuerung->setChecked(an);
    m_menue.fernsteuerung->setText(an                   ? QStringLiteral("Fernsteuerung (%1)").arg(m_fern->server().ort().url())
                                   : warumAus.isEmpty() ? QStringLiteral("Fernsteuerung")
                                                        : QStringLiteral("Fernsteuerung (aus: %1)").arg(warumAus));
}

void Form1::fernPasswortSetzen()
{
    // Asked twice, so that a slip of the finger does not lock the operator
    // out; none at all is its own entry ("Passwort entfernen …").
    const QString titel = QStringLiteral("Passwort der Fernsteuerung");
    const auto passwort = m_umgebung.dialoge->passwort(
        this, titel, QStringLiteral("Neues Passwort für die Fernsteuerung (mindestens %1 Zeichen):")
                         .arg(anmeldung::kuerzestesPasswort));
    if (!passwort)
        return;
    if (passwort->isEmpty()) {
        hinweis(QStringLiteral("Es wurde kein Passwort eingegeben; es bleibt, wie es war. "
                               "„Passwort entfernen …“ nimmt es weg."));
        return;
    }
    if (const QString warum = anmeldung::passwortFehler(*passwort); !warum.isEmpty()) {
        hinweis(warum);
        return;
    }
    const auto wiederholt = m_umgebung.dialoge->passwort(this, titel, QStringLiteral("Dasselbe Passwort noch einmal:"));
    if (!wiederholt)
        return;
    if (*wiederholt != *passwort) {
        hinweis(QStringLiteral("Die beiden Eingaben sind verschieden; das Passwort bleibt, wie es war."));
        return;
    }
    // Deriving the key takes a fifth of a second: not on the thread that
    // steps the ticker.
    QPointer<Form1> selbst(this);
    QThreadPool::globalInstance()->start([selbst, passwort = *passwort] {
        const QString form = anmeldung::speicherform(passwort);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [selbst, form] {
                if (selbst)
                    selbst->fernPasswortUebernehmen(form);
            },
            Qt::QueuedConnection);
    });
}

void Form1::uhrAendern(const std::function<void(seitendatei::Daten::Uhr &)> &aenderung)
{
    seiteAendern([&aenderung](seitendatei::Daten &d) { aenderung(d.uhr); });
    m_menue.uhr->setChecked(m_seite.uhr.an);
    m_menue.uhrDatum->setChecked(m_seite.uhr.datum);
    m_menue.uhrUtc->setChecked(m_seite.uhr.utc);
    m_uhr->setzen(m_seite.uhr);
}

void Form1::bilddarstellungAnwenden()
{
    z.weitereBildformate = m_seite.weitereBildformate;
    m_menue.weitereFormate->setChecked(m_seite.weitereBildformate);
    m_menue.seitenverhaeltnis->setChecked(m_seite.seitenverhaeltnis);
    m_weg->setzeLadeart(m_seite.weitereBildformate, m_seite.seitenverhaeltnis);
    Open->setzeRand(m_seite.seitenverhaeltnis ? QColor::fromRgb(m_seite.randfarbe) : QColor());
}

void Form1::fernPasswortUebernehmen(const QString &form)
{
    seiteAendern([&form](seitendatei::Daten &d) { d.passwortSetzen(form); });
    m_menue.fernPasswortWeg->setEnabled(!form.isEmpty());
    // A running server takes the new password at once; clients log in anew.
    QString fehler;
    if (m_fern->server().laeuft() && !fernsteuerungStarten(std::nullopt, &fehler)) {
        fernsteuerungBeenden();
        hinweis(fehler);
    }
}

QString Form1::sendungszustand() const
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

QString Form1::dienstStatus() const
{
    QStringList teile{QStringLiteral("Bild %1").arg(QFileInfo(m_weg->pfad()).fileName()),
                      QStringLiteral("Video %1").arg(sendungszustand())};
    if (!z.text_name.isEmpty())
        teile.insert(1, QStringLiteral("Text %1").arg(z.text_name));
    if (!m_letzteNotiz.isEmpty())
        teile << QStringLiteral("zuletzt: %1").arg(m_letzteNotiz);
    return teile.join(QStringLiteral(" · "));
}

void Form1::seiteAendern(const std::function<void(seitendatei::Daten &)> &aenderung)
{
    if (m_nurDiesmal)
        return;
    // Read again first: what a script or another command wrote meanwhile
    // stays, only this value changes.
    const seitendatei::Daten vorher = seitendatei::lesen(z.stations_ordner);
    seitendatei::Daten neu = vorher;
    aenderung(neu);
    m_seite = neu;
    if (neu == vorher)
        return;
    const QString fehler = seitendatei::schreiben(z.stations_ordner, m_seite);
    if (fehler.isEmpty())
        return;
    const QString text = QStringLiteral("Die Einstellung ist nicht gesichert: „%1“ lässt sich nicht schreiben. %2 "
                                        "Die Datei bleibt, wie sie war; die Änderung gilt bis zum Ende des Programms.")
                             .arg(seitendatei::name, fehler);
    notiz(text, !(m_fern && m_fern->fehlschlag(text)));
}
