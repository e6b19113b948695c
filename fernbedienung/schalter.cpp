// The remote control's server switched on and off, by the menu "Sendung",
// the start and the command line alike, and the password it asks for.

#include "fernbedienung.h"

#include "fernsteuerung/anmeldung.h"
#include "gemeinsam/hauptfenster.h"
#include "menue/menue.h"
#include "oberflaeche/common_dialog.h"

#include <QAction>

void Fernbedienung::verbindeMenue()
{
    const Menue &m = m_teile.menue;
    connect(m.fernsteuerung, &QAction::triggered, this, [this](bool an) {
        QString fehler;
        if (!an)
            beenden();
        else if (!starten(std::nullopt, &fehler))
            m_teile.fenster.hinweis(fehler);
    });
    connect(m.fernPasswort, &QAction::triggered, this, &Fernbedienung::passwortSetzen);
    connect(m.fernPasswortWeg, &QAction::triggered, this, [this] {
        if (m_teile.fenster.meldungen().frage(m_teile.fenster.fenster(),
                                              QStringLiteral("Das Passwort der Fernsteuerung entfernen?\n\nDann ist sie "
                                                             "nur noch von diesem Rechner aus erreichbar.")))
            passwortUebernehmen(QString());
    });
}

void Fernbedienung::seiteGelesen()
{
    const seitendatei::Daten &s = m_teile.seite;
    m_teile.menue.fernPasswortWeg->setEnabled(!s.fernPasswort.isEmpty() || !s.fernPasswortFehler.isEmpty());
}

bool Fernbedienung::starten(const std::optional<zugang::Ort> &ort, QString *fehler)
{
    const seitendatei::Daten &s = m_teile.seite;
    zugang::Ort wo;
    if (ort)
        wo = *ort;
    else if (const auto gespeichert = zugang::lesen(s.fernOrt))
        wo = *gespeichert;
    std::optional<anmeldung::Geheimnis> geheimnis;
    if (!s.fernPasswortFehler.isEmpty() || !s.fernPasswort.isEmpty()) {
        geheimnis = anmeldung::lesen(s.fernPasswort);
        // Never without the password the operator set, nor with one that
        // cannot be trusted.
        if (!geheimnis) {
            const QString grund =
                s.fernPasswortFehler.isEmpty() ? QStringLiteral("ein beschädigtes Passwort") : s.fernPasswortFehler;
            if (fehler)
                *fehler = QStringLiteral("Die Fernsteuerung startet nicht: „%1“ enthält %2. Bitte ein neues Passwort "
                                         "setzen (Menü „Sendung“ oder „flimmrix --fernsteuerung-passwort“).")
                              .arg(seitendatei::name, grund);
            anzeigen(QStringLiteral("Passwort unbrauchbar"));
            return false;
        }
    }
    const bool ok = m_server->starten(wo, geheimnis, fehler);
    if (ok)
        m_teile.seiteAendern([&](seitendatei::Daten &d) {
            d.fernsteuerung = true;
            if (ort)
                d.fernOrt = ort->text();
        });
    anzeigen();
    return ok;
}

void Fernbedienung::beenden()
{
    m_server->beenden();
    m_teile.seiteAendern([](seitendatei::Daten &d) { d.fernsteuerung = false; });
    anzeigen();
}

void Fernbedienung::anzeigen(const QString &warumAus)
{
    const bool an = m_server->laeuft();
    QAction *eintrag = m_teile.menue.fernsteuerung;
    eintrag->setChecked(an);
    eintrag->setText(an                   ? QStringLiteral("Fernsteuerung (%1)").arg(m_server->ort().url())
                     : warumAus.isEmpty() ? QStringLiteral("Fernsteuerung")
                                          : QStringLiteral("Fernsteuerung (aus: %1)").arg(warumAus));
}

void Fernbedienung::passwortSetzen()
{
    Hauptfenster &f = m_teile.fenster;
    // Asked twice, so that a slip of the finger does not lock the operator
    // out; none at all is its own entry ("Passwort entfernen …").
    const QString titel = QStringLiteral("Passwort der Fernsteuerung");
    const auto passwort = m_teile.dialoge.passwort(
        f.fenster(), titel,
        QStringLiteral("Neues Passwort für die Fernsteuerung (mindestens %1 Zeichen):").arg(anmeldung::kuerzestesPasswort));
    if (!passwort)
        return;
    if (passwort->isEmpty()) {
        f.hinweis(QStringLiteral("Es wurde kein Passwort eingegeben; es bleibt, wie es war. "
                                 "„Passwort entfernen …“ nimmt es weg."));
        return;
    }
    if (const QString warum = anmeldung::passwortFehler(*passwort); !warum.isEmpty()) {
        f.hinweis(warum);
        return;
    }
    const auto wiederholt = m_teile.dialoge.passwort(f.fenster(), titel, QStringLiteral("Dasselbe Passwort noch einmal:"));
    if (!wiederholt)
        return;
    if (*wiederholt != *passwort) {
        f.hinweis(QStringLiteral("Die beiden Eingaben sind verschieden; das Passwort bleibt, wie es war."));
        return;
    }
    // Deriving the key takes a fifth of a second: not on the thread that
    // steps the ticker.
    m_passwoerter.neu([passwort = *passwort] { return anmeldung::speicherform(passwort); },
                      [this](const QString &form) { passwortUebernehmen(form); });
}

void Fernbedienung::passwortUebernehmen(const QString &form)
{
    // A password removed after one was set: the key still being derived
    // for that one is not kept after this.
    m_passwoerter.vergessen();
    m_teile.seiteAendern([&form](seitendatei::Daten &d) { d.passwortSetzen(form); });
    m_teile.menue.fernPasswortWeg->setEnabled(!form.isEmpty());
    // A running server takes the new password at once; clients log in anew.
    QString fehler;
    if (m_server->laeuft() && !starten(std::nullopt, &fehler)) {
        beenden();
        m_teile.fenster.hinweis(fehler);
    }
}
