// The main window's part for the schedule (what each of its fields reads
// and sets here, switched for this run alone and without a box over the
// air) and for the identification.

#include "form1.h"

#include "bildwahl/bild_auswahl.h"
#include "bildwahl/bild_wechsel.h"
#include "oberflaeche/bildbox.h"
#include "einblendung/kennung_overlay.h"
#include "sendung/kennungdialog.h"
#include "sendung/kennungsteuerung.h"
#include "sendung/sendeplandialog.h"
#include "sendung/sendeplansteuerung.h"
#include "sendung/videosteuerung.h"
#include "sendung/zuspielsteuerung.h"
#include "ticker/text_auswahl.h"

#include <QAction>

// Describes each field of the schedule as a pair, a function that reads its present value as text
// and one that sets it from text, and gives that table to a new Sendeplansteuerung. Then it
// connects the menu entry and the caption.
void Form1::baueSendeplan()
{
    using sendeplan::Schaltung;
    // Each setting as the schedule switches it: not kept, and what it says
    // goes to the caption, stderr and the remote page.
    const auto geschaltet = [this](std::function<void(const QString &)> setzen) {
        // setzen is moved into the returned lambda, which is called long after this function has
        // ended.
        return [this, setzen = std::move(setzen)](const QString &wert) {
            // Both guards put the earlier value back on leaving, also when calls are nested. While
            // this one lives, a seiteAendern reached from setzen returns at once.
            const auto nurDiesmal = nurFuerDiesenLauf();
            const QScopedValueRollback<bool> schaltet(m_planSchaltet, true);
            setzen(wert);
        };
    };
    std::array<Schaltung::Feld, sendeplan::felder> felder;
    felder[int(sendeplan::Was::Wechsel)] = {
        [this] { return sendeplan::wechselWert(bildwechselSekunden(), m_bildWechsel->muster()); },
        geschaltet([this](const QString &wert) {
            // The interval decides: a value read as 0 seconds goes through the menu's stop entry,
            // as a remote command with 0 does.
            const sendeplan::Wechsel w = sendeplan::wechselLesen(wert);
            if (w.sekunden > 0)
                m_bildWechsel->automatisch(w.sekunden, w.muster);
            else
                m_menue.wechsel.auto_stop->trigger();
        })};
    felder[int(sendeplan::Was::Bild)] = {[this] { return z.bild_pfad; },
                                         geschaltet([this](const QString &pfad) { m_bildAuswahl->nehmen(pfad); })};
    felder[int(sendeplan::Was::Text)] = {[this] { return z.text_name; },
                                         geschaltet([this](const QString &name) { m_textAuswahl->nehmen(name); })};
    felder[int(sendeplan::Was::Zuspielung)] = {[this] { return m_zuspiel->angaben().adresse; },
                                               geschaltet([this](const QString &adresse) {
                                                   // Starts from the settings in use and replaces the
                                                   // address alone, so dienst keeps its value.
                                                   Zuspielangaben a = m_zuspiel->angaben();
                                                   a.adresse = adresse;
                                                   if (const QString warum = m_zuspiel->waehlen(a); !warum.isEmpty())
                                                       notiz(QStringLiteral("Sendeplan: ") + warum);
                                               })};
    felder[int(sendeplan::Was::Video)] = {
        [this] { return m_video->an() ? QStringLiteral("an") : QStringLiteral("aus"); },
        geschaltet([this](const QString &wert) { m_video->planSchalten(wert == QLatin1String("an")); })};
    Sendeplansteuerung::Teile teile{z.stations_ordner, felder, [this](const QString &text) { notiz(text); }};
    // Assigned only when a clock was given, because an empty function would overwrite what teile
    // holds by default.
    if (m_umgebung.uhr)
        teile.uhr = m_umgebung.uhr;
    m_plan = new Sendeplansteuerung(teile, this);
    connect(m_menue.sendeplan, &QAction::triggered, this, [this] {
        // Read anew at each opening, so the dialog starts from the file as it is now. A read error
        // is shown instead of the dialog.
        const sendeplan::Gelesen g = sendeplan::dateiLesen(m_plan->pfad());
        if (!g.fehler.isEmpty())
            return hinweis(g.fehler);
        SendeplanDialog dialog(m_plan->pfad(), g.text, this);
        if (dialog.exec() == QDialog::Accepted)
            m_plan->neuLesen();
    });
    connect(m_plan, &Sendeplansteuerung::geaendert, this, [this] {
        // The base caption is unchanged; it is passed again so that the caption is put together
        // with the new m_planTitel.
        m_planTitel = m_plan->zustand();
        titel(m_titel);
    });
}

void Form1::baueKennung()
{
    m_kennbild = new KennungOverlay(Open);
    // Call sign and QTH are handed over as functions, so that a change of the station data counts
    // from the next call on.
    Kennungsteuerung::Teile teile{m_kennbild, [this] { return z.call_text; },
                                  [this] { return ConfigSatz::gelesen(z.config_satz.qth); },
                                  [this](const QString &call, const QString &qth) { m_video->kennungSenden(call, qth); }};
    if (m_umgebung.uhr)
        teile.uhr = m_umgebung.uhr;
    m_kennung = new Kennungsteuerung(teile, this);
    connect(m_menue.kennung, &QAction::triggered, this, [this] {
        KennungDialog dialog(m_seite.kennung, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        seiteAendern([e = dialog.einstellung()](seitendatei::Daten &d) { d.kennung = e; });
        // Takes the value from m_seite, not from the dialog, so the identification follows what
        // seiteAendern really took over.
        m_kennung->setzen(m_seite.kennung);
    });
}
