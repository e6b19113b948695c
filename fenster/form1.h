#pragma once
// The main window: picture over nearly the whole client area, ticker line
// along the bottom, call sign over the picture, chooser panels on demand.
//
// Map of the design:
//   Zustand, Hauptfenster  shared state and what the parts see of this window (gemeinsam/)
//   Menue                  menu bar and its entries (menue/menue.*)
//   CallOverlay            call-sign label, placing, on/off, colour (einblendung/call_overlay.*)
//   Laufschrift            ticker line, Timer1, ticker commands (ticker/laufschrift.*)
//   TextAuswahl            the text file chooser panel Frame2 (ticker/text_auswahl.*)
//   BildAuswahl            the picture chooser panel Frame1, saveInFLX (bildwahl/bild_auswahl.*)
//   BildWechsel            the automatic picture change, Frame3, Timer2 (bildwahl/bild_wechsel.*)
//   InfoFenster            Meldeform, infoform, the printed sheet druck_form (info/*)
//   UhrOverlay             the clock over the picture (einblendung/uhr_overlay.*)
//   Videosteuerung         the video stream, "Sendeweg …", "Video neu starten" (sendung/videosteuerung.*)
//   Zuspielsteuerung       the live input, its switch with the test card (sendung/zuspielsteuerung.*)
//   Sendeschirmlage        the air screen and its place (sendung/sendeschirmlage.*)
//   Fernbedienung          the remote control, its server and password (fernbedienung/*)
//   Here: the picture box Open, the start sequence, config_laden and
//   config_schreiben, the layout, "Einstellungen speichern", Notepad, the end.

#include "gemeinsam/hauptfenster.h"
#include "menue/menue.h"
#include "oberflaeche/common_dialog.h"
#include "oberflaeche/meldungen.h"
#include "einstellungen/seitendatei.h"
#include "einstellungen/stationsdaten.h"
#include "video/sendeweg.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSet>

#include <functional>

class BildAuswahl;
class BildBox;
class Bildweg;
class BildWechsel;
class CallOverlay;
class UhrOverlay;
class Dialoganzeige;
class Fernbedienung;
class InfoFenster;
class KennungOverlay;
class Kennungsteuerung;
class Laufschrift;
class QScreen;
class Sendebild;
class Sendeplansteuerung;
class Sendeschirmlage;
class TextAuswahl;
class Videosteuerung;
class Zuspielsteuerung;

struct Umgebung
{
    QString stations_ordner;
    Dialoganzeige *dialoge = nullptr;
    Meldungen *meldungen = nullptr;
    // The settings are read while the window is built (so the stored
    // picture decodes meanwhile), not when it starts.
    bool satzVorab = false;
    // Nobody may be there to answer a box: the start's notes cover nothing.
    bool unbeaufsichtigt = false;
    // The clock the schedule follows (local time); empty: the system's.
    std::function<QDateTime()> uhr = nullptr;
};

class Form1 : public QMainWindow, public Hauptfenster
{
    Q_OBJECT
public:
    explicit Form1(const Umgebung &umgebung, QWidget *eltern = nullptr);
    ~Form1() override;

    // Runs once before the window is first shown.
    void starten();

    // Shown with a client area of that size (without a screen: as the
    // operator's window was when the settings were saved).
    void mitFlaecheZeigen(const QSize &flaeche);
    // The air picture as the stream and the air screen draw it.
    Sendebild &sendebild();
    // The air screen full screen on screen nummer (counted from 1); 0: on a
    // screen other than the window's, or on the window's own when it is the
    // only one. A screen that is not there is waited for (said once).
    void sendeschirmZeigen(int nummer);
    // While the returned guard lives, nothing that happens is kept in the
    // side file: what the command line switches holds for this run alone.
    QScopedValueRollback<bool> nurFuerDiesenLauf() { return QScopedValueRollback<bool>(m_nurDiesmal, true); }
    // The automatic picture change's interval in seconds; 0 when stopped.
    int bildwechselSekunden() const;
    // The automatic picture change, started as "Starten" starts it.
    void bildwechselStarten(int sekunden);
    // The ticker's speed, as its menu entries set it.
    void laufschriftTempo(int intervallMs);
    // What the side file beside the settings says (read at the start, kept
    // up to date since).
    const seitendatei::Daten &seitendaten() const { return m_seite; }

    // The remote control, its server and its password.
    Fernbedienung &fernbedienung() { return *m_fern; }
    // The video stream, started, restarted and chosen.
    Videosteuerung &video() { return *m_video; }
    // The live input and the switch between it and the test card.
    Zuspielsteuerung &zuspielung() { return *m_zuspiel; }
    // The schedule, followed from the start on.
    Sendeplansteuerung &sendeplan() { return *m_plan; }
    // The identification in picture and sound.
    Kennungsteuerung &kennung() { return *m_kennung; }
    // What is on air, the stream's frames and the last note, in one line
    // for a service manager's status.
    QString dienstStatus() const;
    // "Stationsdaten …": the given fields written into the record at once
    // (the rest of it as it was saved), the call sign on air and in an
    // encoded stream's service name at once. A German reason when they
    // cannot be kept or the record cannot be written.
    QString stationsdatenAendern(const stationsdaten::Angaben &a);

    // "Einstellungen speichern"; false with a German reason when the write failed.
    bool config_schreiben(QString *fehler = nullptr);
    void programm_beenden();

    // What the parts see.
    Zustand &zustand() override { return z; }
    void bild_zeigen(const QString &pfad) override;
    void bild_wechseln(const QString &pfad) override;
    Bild gezeigtes_bild() const override;
    void text_laden() override;
    void call_zeigen() override;
    void schrift_anwenden() override;
    ::CommonDialog &CommonDialog1() override { return m_chooser; }
    std::optional<QString> eingabe(const QString &titel, const QString &frage) override;
    std::optional<QString> speicherort(const QString &titel, const QString &vorschlag) override;
    // While a remote command runs, its notes go to the page.
    Meldungen &meldungen() override;
    QWidget *fenster() override { return this; }
    void titel(const QString &text) override;
    // A note that covers nothing: one line on stderr, the window's caption
    // (until the next picture is on air), and the remote page.
    void notiz(const QString &text, bool zurSeite = true);
    void einsetzen(QWidget *steuerelement, Platz platz) override;

signals:
    // "Programm beenden" has written the settings; the program ends.
    void beendet();

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void baueFenster();
    void verbindeMenue();
    // The menu "Sendung" (form1_sendung.cpp).
    void verbindeSendung();
    // The schedule and what its rules switch, the identification (form1_sendeplan.cpp).
    void baueSendeplan();
    void baueKennung();
    // A colour from the colour dialog as 0xRRGGBB (the side file's form); none when cancelled.
    std::optional<quint32> farbeWaehlen();
    // Reads the settings record, and asks for the picture it names.
    void satzLesen();
    // How pictures are read and drawn, as the side file says: the further
    // formats, proportions kept and the colour beside them.
    void bilddarstellungAnwenden();
    // The colour beside the picture, for a picture or the live input on air.
    void randAnwenden();
    // The clock changed in the side file (and so on the screen).
    void uhrAendern(const std::function<void(seitendatei::Daten::Uhr &)> &aenderung);
    void config_laden();
    // arbeit with the operator's own picture and text in the shared state
    // where the schedule holds others (what the record keeps).
    void alsBetreiber(const std::function<void()> &arbeit);
    // The sizes the picture is shown at: the window's, the stream's, the air screen's.
    QList<QSize> groessen() const;
    // An output lacks the picture at this size.
    void fehlt(const QSize &groesse);
    void layout();
    void warneVorAbgeschnittenenNamen();
    // A picture has been dealt with by the pipeline (see Bildweg::erledigt).
    void bildErledigt(const QString &pfad, const QString &fehler, int anlass);
    // Changes a value of the side file; written when it changed. When it
    // cannot be written the value holds for this run, and the operator is
    // told (caption, stderr, the remote command's answer or the page).
    void seiteAendern(const std::function<void(seitendatei::Daten &)> &aenderung);

    Umgebung m_umgebung;
    Zustand z;
    ::CommonDialog m_chooser;
    Menue m_menue;

    QWidget *m_client;
    BildBox *Open;
    Bildweg *m_weg;
    QWidget *m_laufschriftZeile = nullptr;
    QList<QWidget *> m_auswahlPanels;
    QList<QWidget *> m_darueber;

    CallOverlay *m_callOverlay;
    UhrOverlay *m_uhr;
    Laufschrift *m_laufschrift;
    TextAuswahl *m_textAuswahl;
    BildAuswahl *m_bildAuswahl;
    BildWechsel *m_bildWechsel;
    InfoFenster *m_infoFenster;
    Videosteuerung *m_video;
    Zuspielsteuerung *m_zuspiel = nullptr;
    Sendebild *m_sendebild = nullptr;
    Sendeschirmlage *m_lage = nullptr; // the air screen, a window of its own
    Sendeplansteuerung *m_plan = nullptr;
    KennungOverlay *m_kennbild = nullptr;
    Kennungsteuerung *m_kennung = nullptr;
    // While the schedule switches, its notes cover nothing (nobody may be there).
    bool m_planSchaltet = false;

    Fernbedienung *m_fern = nullptr;

    bool m_namenGewarnt = false;
    bool m_nurDiesmal = false;
    // The chooser panels that are open (the air screen gives way to them).
    QSet<QWidget *> m_offenePanels;
    // The caption as the parts set it, what the schedule holds, and the note shown after it.
    QString m_titel;
    QString m_planTitel;
    QString m_notiz;
    // The last note, kept when the caption has dropped it.
    QString m_letzteNotiz;
    // What the picture change said of the pictures it skipped, by path.
    QHash<QString, QString> m_wechselNotizen;
    // The start has not yet handed over to the event loop.
    bool m_imStart = true;
    Notizen m_notizen{[this](const QString &text) { notiz(text); }};
    // The chosen picture (bild_pfad) whose picture is on air: a choice that
    // cannot be shown falls back to it.
    QString m_bildPfadAufSendung;
    seitendatei::Daten m_seite;
    // The settings record as it is on disk (none: not yet written).
    std::optional<QByteArray> m_satzAufPlatte;
    // The settings record as read, until the start takes it.
    struct Gelesen
    {
        bool vorhanden = false;
        qsizetype bytes = 0;
        ConfigSatz satz;
        QStringList hinweise;
    };
    std::optional<Gelesen> m_gelesen;
};
