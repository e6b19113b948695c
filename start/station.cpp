#include "station.h"

#include "aufruf/aufruf.h"
#include "dateien/ordnersperre.h"
#include "einstellungen/config_datei.h"
#include "einstellungen/seitendatei.h"
#include "fenster/form1.h"
#include "gemeinsam/dienstaufsicht.h"
#include "oberflaeche/common_dialog.h"
#include "oberflaeche/meldungen.h"
#include "sendung/sendung.h"
#include "start/teile.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace station {
namespace {

// The exit status of a start without a screen that has nothing to send.
constexpr int nichtsZuSenden = 5;

} // namespace

int ausfuehren(QApplication &app, const QStringList &argumente, const Einbau &einbau)
{
    beendenBeiSignal(app);
    const Aufruf aufruf = aufrufLesen(argumente);
    if (!aufruf.fehler.isEmpty())
        return abbruch(aufruf.fehler);
    if (aufruf.hilfe || aufruf.version) {
        std::fputs(antwort(aufruf).constData(), stdout);
        return 0;
    }
    if (aufruf.video)
        if (const auto warum = Sendung::pruefen(aufruf.weg))
            return abbruch(*warum);
    QString stationsOrdner = einbau.ordner;
    if (stationsOrdner.isEmpty()) {
        QString fehler;
        stationsOrdner = stationsordnerFuer(aufruf, &fehler);
        if (!fehler.isEmpty())
            return abbruch(fehler);
    }
    // Without a screen nobody can answer the station window of a first start.
    const bool kopflos = anwendungEinrichten(app);
    if (kopflos && !config_datei::datei_vorhanden(QDir(stationsOrdner).absoluteFilePath(config_datei::name))) {
        std::fprintf(stderr, "flimmrix: Ohne Bildschirm lassen sich Rufzeichen, Vorname und QTH nicht abfragen. "
                             "Bitte das Programm einmal mit Bildschirm starten oder mit "
                             "„flimmrix --station %s --rufzeichen RUF --vorname NAME --qth ORT“ "
                             "„%s“ anlegen.\n",
                     qPrintable(QDir::toNativeSeparators(stationsOrdner)), qPrintable(config_datei::name));
        return 1;
    }

    Ordnersperre sperre(QDir(stationsOrdner).filePath(sperrname));
    if (!sperren(sperre, stationsOrdner, QStringLiteral("ein zweites startet nicht.")))
        return 4;

    // What the station will be running once started decides whether anybody
    // can be expected to answer a box at the start.
    const seitendatei::Daten gemerkt = seitendatei::lesen(stationsOrdner);
    const bool mitSendeschirm = aufruf.sendeschirm ? *aufruf.sendeschirm > 0 : gemerkt.sendeschirm > 0 && !kopflos;
    const bool mitFernsteuerung = !aufruf.ohneFernsteuerung && (aufruf.fernsteuerung || gemerkt.fernsteuerung);
    const bool unbeaufsichtigt = aufruf.unbeaufsichtigt || kopflos || aufruf.video || !gemerkt.sendeweg.isEmpty()
                                 || mitSendeschirm || mitFernsteuerung;

    QtDialoganzeige dialoge;
    Meldungsfenster meldungsfenster;
    Meldungen *meldungen = einbau.meldungen ? einbau.meldungen : &meldungsfenster;
    Form1 form({stationsOrdner, &dialoge, meldungen, true, unbeaufsichtigt});
    QObject::connect(&form, &Form1::beendet, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.starten();
    // Without a screen the window takes the client area the settings were
    // saved with, so that the air picture is laid out as the operator saw it:
    // the call sign at its place, the ticker's type the same share of its line.
    const seitendatei::Daten seite = form.seitendaten();
    const std::optional<QSize> flaeche = kopflos ? seite.flaeche : std::nullopt;
    if (flaeche)
        form.mitFlaecheZeigen(*flaeche);
    else
        form.showMaximized();
    const Wiederhergestellt wieder = wiederherstellen(app, form, aufruf, seite, kopflos, mitSendeschirm, mitFernsteuerung);
    if (wieder.abbruch)
        return *wieder.abbruch;
    if (kopflos && !wieder.sendet && !einbau.gestartet) {
        notiz(QStringLiteral("Ohne Bildschirm, ohne Video und ohne Fernsteuerung sendet das Programm nichts und endet "
                             "(Status %1). Ein Video geben --y4m, --ts oder --rtmp, die Fernsteuerung --fernsteuerung.")
                  .arg(nichtsZuSenden));
        return nichtsZuSenden;
    }
    if (einbau.gestartet)
        einbau.gestartet(form);
    // On air: a service manager that watches hears so, and from now on that
    // the event loop runs.
    Dienstaufsicht aufsicht([&form] { return form.dienstStatus(); }, nullptr);
    aufsicht.bereit();
    return hauptschleife(app);
}

} // namespace station
