// The main window's part for what the menu "Sendung" holds beyond the
// program's four menus that the window itself serves: the air screen,
// station data, the further picture formats and proportions, the clock, and
// the side file that keeps what they choose. The video stream and the remote
// control have parts of their own (Videosteuerung, Fernbedienung).

#include "form1.h"

#include "bildio/bildweg.h"
#include "einblendung/call_overlay.h"
#include "fernbedienung/fernbedienung.h"
#include "sendung/sendebild.h"
#include "sendung/sendeschirmlage.h"
#include "sendung/videosteuerung.h"
#include "sendung/zuspielsteuerung.h"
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
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

std::optional<quint32> Form1::farbeWaehlen()
{
    const auto wert = m_umgebung.dialoge->farbe(this, QtDialoganzeige::vollerFarbdialog);
    if (!wert)
        return std::nullopt;
    // rgb() carries the alpha in its top byte and the mask removes it: 0xFF336699 becomes
    // 0x336699.
    return farbe::alsQColor(*wert).rgb() & 0xFFFFFF;
}

void Form1::verbindeSendung()
{
    // The handlers here hang on triggered, which setChecked does not emit. Code in this file can
    // therefore correct a menu mark without running the handler again.
    connect(m_menue.sendeschirm, &QAction::triggered, this, [this](bool an) {
        if (an) {
            sendeschirmZeigen(0);
            // The number is asked of m_lage after showing: the 0 passed above means a free choice
            // of screen, while 0 in the side file is what switching off writes.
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
    // The mark comes from the autostart file itself, not from the side file, so a change made
    // outside the program shows at the next start.
    m_menue.autostart->setChecked(autostart::an(autostartDatei()));
    connect(m_menue.autostart, &QAction::triggered, this, [this, autostartDatei](bool an) {
        QString fehler;
        if (!autostart::setzen(autostartDatei(), an, QCoreApplication::applicationFilePath(), z.stations_ordner, &fehler))
            hinweis(fehler);
        m_menue.autostart->setChecked(autostart::an(autostartDatei()));
    });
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
    // grund is worked out per action while connecting: true for uhrGrund, false for uhrFarbe. One
    // handler thus serves both colours, and a cancelled dialog changes nothing.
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
                // Rounded first, then limited: 13.5 becomes 14 and 13.4 becomes 13, and a result
                // outside the two bounds is set to the nearer one.
                u.punkte = std::clamp(int(std::lround(s->groesse)), seitendatei::Daten::Uhr::kleinstePunkte,
                                      seitendatei::Daten::Uhr::groesstePunkte);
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
    connect(m_menue.stationsdaten, &QAction::triggered, this, [this] {
        // The dialog gets a copy, so cancelling leaves the record in use untouched. What was
        // entered comes back through angaben().
        ConfigSatz kopie = z.config_satz;
        Startform dialog(kopie, meldungen(), this, true);
        if (dialog.exec() == QDialog::Accepted)
            if (const QString warum = stationsdatenAendern(dialog.angaben()); !warum.isEmpty())
                hinweis(warum);
    });
}

// Works in the order check, write, take over. A refusal or a failed write returns before anything
// in memory has changed, so the call sign on air and the file stay in step.
QString Form1::stationsdatenAendern(const stationsdaten::Angaben &a)
{
    if (const QString warum = stationsdaten::fehler(a); !warum.isEmpty())
        return warum;
    ConfigSatz neu;
    const auto e = stationsdaten::schreiben(z.imStationsordner(config_datei::name), a, &neu);
    if (!e.ok)
        return e.fehler;
    // neu is the record just written, which may differ from z.config_satz where the operator has
    // changes not yet saved. Encoding z.config_satz here would make those look as if they were on
    // disk.
    m_satzAufPlatte = config_codec::kodieren(neu);
    if (!e.hinweis.isEmpty())
        hinweis(e.hinweis);
    // The record in use takes them too, so that a later save keeps them, and
    // the call sign on air and the info windows show them at once.
    stationsdaten::setzen(z.config_satz, a);
    // Derived from the record, so it has to follow setzen above, and textAendern has to come after
    // it to find the new text.
    z.call_text = config_werte::call_text_aus(z.config_satz);
    z.vorname_anzeige = ConfigSatz::roh(z.config_satz.vorname);
    z.qth_anzeige = ConfigSatz::roh(z.config_satz.qth);
    m_callOverlay->textAendern();
    return {};
}

// Sets the menu mark itself, because callers other than the menu entry come here too. The side
// file is left alone; the menu handler writes it.
void Form1::sendeschirmZeigen(int nummer)
{
    m_lage->zeigen(nummer);
    m_menue.sendeschirm->setChecked(true);
}

// The marks and the clock are set from m_seite, not from the wish. When seiteAendern drops a
// change because it runs under nurFuerDiesenLauf, a mark that Qt has already toggled is thus put
// back.
void Form1::uhrAendern(const std::function<void(seitendatei::Daten::Uhr &)> &aenderung)
{
    seiteAendern([&aenderung](seitendatei::Daten &d) { aenderung(d.uhr); });
    m_menue.uhr->setChecked(m_seite.uhr.an);
    m_menue.uhrDatum->setChecked(m_seite.uhr.datum);
    m_menue.uhrUtc->setChecked(m_seite.uhr.utc);
    m_uhr->setzen(m_seite.uhr);
}

// Brings everything that depends on the two settings into line with m_seite. The copy in the
// shared state matters beyond this window: the remote control chooses its picture list by it.
void Form1::bilddarstellungAnwenden()
{
    z.weitereBildformate = m_seite.weitereBildformate;
    m_menue.weitereFormate->setChecked(m_seite.weitereBildformate);
    m_menue.seitenverhaeltnis->setChecked(m_seite.seitenverhaeltnis);
    m_weg->setzeLadeart(m_seite.weitereBildformate, m_seite.seitenverhaeltnis);
    randAnwenden();
}

// May run before the live input is built: m_zuspiel is null until then and counts as not live.
// QColor() is an invalid colour, handed over when the picture is not fitted.
void Form1::randAnwenden()
{
    // A live picture always keeps its proportions, pictures as the side file says.
    const bool einpassen = m_seite.seitenverhaeltnis || (m_zuspiel && m_zuspiel->live());
    Open->setzeRand(einpassen ? QColor::fromRgb(m_seite.randfarbe) : QColor());
}

QString Form1::dienstStatus() const
{
    QStringList teile{QStringLiteral("Bild %1").arg(QFileInfo(m_weg->pfad()).fileName()),
                      QStringLiteral("Video %1").arg(m_video->zustand())};
    if (!m_zuspiel->angaben().adresse.isEmpty())
        teile << m_zuspiel->zustand();
    // Inserted at place 1, so the text stands between picture and video although the list was
    // begun without it, as in "Bild a.jpg · Text b.txt · Video …".
    if (!z.text_name.isEmpty())
        teile.insert(1, QStringLiteral("Text %1").arg(z.text_name));
    if (!m_letzteNotiz.isEmpty())
        teile << QStringLiteral("zuletzt: %1").arg(m_letzteNotiz);
    return teile.join(QStringLiteral(" · "));
}

void Form1::seiteAendern(const std::function<void(seitendatei::Daten &)> &aenderung)
{
    // Returns before aenderung is called, so under the guard m_seite keeps its value as well as
    // the file.
    if (m_nurDiesmal)
        return;
    // Read again first: what a script or another command wrote meanwhile
    // stays, only this value changes.
    const seitendatei::Daten vorher = seitendatei::lesen(z.stations_ordner);
    seitendatei::Daten neu = vorher;
    aenderung(neu);
    // Taken over before the comparison, so that values others wrote to the file reach m_seite even
    // when this change alters nothing and no write follows.
    m_seite = neu;
    if (neu == vorher)
        return;
    const QString fehler = seitendatei::schreiben(z.stations_ordner, m_seite);
    if (fehler.isEmpty())
        return;
    const QString text = QStringLiteral("Die Einstellung ist nicht gesichert: „%1“ lässt sich nicht schreiben. %2 "
                                        "Die Datei bleibt, wie sie war; die Änderung gilt bis zum Ende des Programms.")
                             .arg(seitendatei::name, fehler);
    // fehlschlag returns true while a remote command runs: the text then travels in that command's
    // answer, and notiz must not send it to the page a second time. m_fern may still be null.
    notiz(text, !(m_fern && m_fern->fehlschlag(text)));
}
