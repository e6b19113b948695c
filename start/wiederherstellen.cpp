#include "start/teile.h"

#include "aufruf/aufruf.h"
#include "einstellungen/seitendatei.h"
#include "fenster/form1.h"
#include "fernbedienung/fernbedienung.h"
#include "sendung/sendeplansteuerung.h"
#include "sendung/sendung.h"
#include "sendung/videosteuerung.h"
#include "sendung/zuspielsteuerung.h"

#include <QApplication>

namespace station {

Wiederhergestellt wiederherstellen(QApplication &app, Form1 &form, const Aufruf &aufruf, const seitendatei::Daten &seite,
                                   bool kopflos, bool mitSendeschirm, bool mitFernsteuerung)
{
    Wiederhergestellt w;
    {
        const auto nurDiesmal = form.nurFuerDiesenLauf();
        if (seite.laufschrift)
            form.laufschriftTempo(seite.laufschrift);
        if (const int sekunden = aufruf.bildwechsel.value_or(seite.bildwechsel))
            form.bildwechselStarten(sekunden);
        if (mitSendeschirm)
            form.sendeschirmZeigen(aufruf.sendeschirm.value_or(seite.sendeschirm));
        if (aufruf.video) {
            Sendung *sendung = form.video().starten(aufruf.weg);
            w.sendet = true;
            // Headless the stream is all there is: when it ends, so does the
            // program, with a status a supervisor sees and restarts on. With
            // a window it starts again by itself where its target allows; so
            // does a stream into the network, whose receiver may come back.
            if (kopflos && !sendung->imNetz())
                QObject::connect(sendung, &Sendung::abgebrochen, &app, [&app] {
                    notiz(QStringLiteral("Ohne Bildschirm endet das Programm mit dem Video."));
                    app.exit(3);
                });
            else
                sendung->setzeSelbstNeu(true);
        } else if (!seite.sendeweg.isEmpty()) {
            // The stream the operator chose last; it starts again by itself
            // whenever it ends, where its target allows.
            const Aufruf gemerkterWeg = aufrufLesen(seite.sendeweg);
            if (gemerkterWeg.fehler.isEmpty() && gemerkterWeg.video) {
                form.video().starten(gemerkterWeg.weg)->setzeSelbstNeu(true);
                w.sendet = true;
            } else
                notiz(QStringLiteral("Der gemerkte Sendeweg geht nicht (%1); diesmal ohne Video.")
                          .arg(gemerkterWeg.fehler.isEmpty() ? QStringLiteral("kein Video") : gemerkterWeg.fehler));
        }
        // The live input of this run, else the one the operator chose last.
        Zuspielangaben zuspielung = seite.zuspielung;
        if (aufruf.zuspielung) {
            zuspielung.adresse = *aufruf.zuspielung;
            zuspielung.dienst = aufruf.zuspielDienst;
        }
        form.zuspielung().setzeVorrang(seite.vorrang);
        if (!zuspielung.adresse.isEmpty())
            form.zuspielung().starten(zuspielung);
        // Over all of that, what the schedule holds now.
        form.sendeplan().starten();
        // The remote control, when the command line or the side file asks
        // for it. Asked for here, it must start; remembered from before, a
        // failure (the port taken at boot) leaves the station on air without it.
        if (mitFernsteuerung) {
            QString fehler;
            if (form.fernbedienung().starten(aufruf.fernsteuerung, &fehler)) {
                notiz(QStringLiteral("Fernsteuerung unter ") + form.fernbedienung().server().ort().url());
                w.sendet = true;
            } else if (aufruf.fernsteuerung) {
                w.abbruch = abbruch(fehler);
            } else {
                notiz(fehler);
            }
        }
    }
    return w;
}

} // namespace station
