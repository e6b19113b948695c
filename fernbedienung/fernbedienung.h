#pragma once
// The remote control as the station sees it: the server (fernsteuerung/)
// started and stopped, with the password the operator set (schalter.cpp),
// and what a logged-in client asks for carried out by
// the same menu entries and chooser steps the operator uses, so that check
// marks, saved settings and notes are the same. A note raised while a remote
// command runs (or by the picture it chose, once that is loaded) goes to the
// page, never into a box over the air picture.

#include "dateien/hintergrund.h"
#include "dateien/ordnerleser.h"
#include "einstellungen/seitendatei.h"
#include "einstellungen/stationsdaten.h"
#include "fernsteuerung/fernserver.h"
#include "fernsteuerung/zugang.h"
#include "oberflaeche/meldungen.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class BildAuswahl;
class Bildweg;
class BildWechsel;
class Dialoganzeige;
class Hauptfenster;
class Sendebild;
class Sendeplansteuerung;
class Zuspielsteuerung;
class TextAuswahl;
struct Menue;

class Fernbedienung : public QObject, private Meldungen
{
    Q_OBJECT
public:
    struct Teile
    {
        Hauptfenster &fenster;
        const Menue &menue;
        BildAuswahl &bilder;
        TextAuswahl &texte;
        BildWechsel &wechsel;
        // The way pictures take to the air: a chosen picture is answered
        // once it is on air or refused.
        Bildweg &weg;
        // What only the main window knows: the air picture, the picture
        // change's interval (0: stopped), the video stream's state.
        std::function<Sendebild &()> sendebild;
        std::function<int()> bildwechsel;
        std::function<QString()> sendung;
        // "Video neu starten"; a German reason when it cannot be.
        std::function<QString()> videoNeu;
        // The stream by its options (none: no stream), as "Sendeweg …"
        // chooses it; answered once it runs, or with why not.
        std::function<void(const QStringList &, std::function<void(const QString &)>)> sendeweg;
        // New station data; a German reason when they cannot be kept.
        std::function<QString(const stationsdaten::Angaben &)> stationsdaten;
        // "Einstellungen speichern"; a German reason when it failed.
        std::function<QString()> speichern;
        // What the record on disk does not hold yet (German names).
        std::function<QStringList()> ungespeichert;
        // The password's two questions.
        Dialoganzeige &dialoge;
        // The side file as read, and a change of it (kept only when the
        // operator made it): where the server listens, its password.
        const seitendatei::Daten &seite;
        std::function<void(const std::function<void(seitendatei::Daten &)> &)> seiteAendern;
        // The live input and its override.
        Zuspielsteuerung &zuspielung;
        // The schedule, its file read and written.
        Sendeplansteuerung &sendeplan;
    };
    Fernbedienung(const Teile &teile, QObject *eltern);

    Fernserver &server() { return *m_server; }

    // The server at ort (nothing: where the side file says, else 127.0.0.1
    // and the usual port), from now on and after a restart; false with a
    // German reason when it cannot start.
    bool starten(const std::optional<zugang::Ort> &ort, QString *fehler);
    void beenden();
    // The side file was read: the menu's entries show what it keeps.
    void seiteGelesen();

    // {"typ":"zustand",...}
    QByteArray zustand();
    // What the page's controls offer: the ticker's speeds and the picture
    // change's intervals with their names, the station data's lengths.
    static QJsonObject werte();
    // The air picture, about 480 pixels wide, as JPEG.
    QByteArray vorschau() const;
    // While a remote command runs: where its notes go (the page); else nullptr.
    Meldungen *umleitung() { return m_befehlLaeuft ? this : nullptr; }
    // While a remote command runs: something it did failed (a file that
    // could not be written), and it is answered with this German reason
    // instead of "ok". false when no remote command runs.
    bool fehlschlag(const QString &text);

private:
    void verbindeMenue();
    // The menu entry: on, with its address; off, with why when it would not start.
    void anzeigen(const QString &warumAus = {});
    // The operator sets a password (asked twice).
    void passwortSetzen();
    // Keeps the password's stored form (empty: none) and restarts a running server with it.
    void passwortUebernehmen(const QString &form);

    void ausfuehren(const protokoll::Befehl &b, Fernserver::Antwort antwort);
    // Why a stream chosen from afar may not go to its target; empty when it may.
    QString fernesZiel(const QStringList &argumente, const QString &ordner) const;
    // Why the remote may not take this input; a plain file name becomes the
    // station folder's file.
    QString fernesZuspiel(QString &adresse, const QString &ordner) const;
    // The input's part of the state.
    QJsonObject zuspielung() const;
    // The chosen picture is on air or refused (fehler), or overtaken.
    void bildAntworten(const QString &fehler);
    // The running text's lines, or new ones for it.
    Fernserver::Bescheid zeilen(const protokoll::Befehl &b);
    // The schedule's text and the reasons of its broken lines, or a new
    // text for it (written only when every line holds).
    Fernserver::Bescheid sendeplan(const protokoll::Befehl &b);
    // A picture to be sent (name and size), or its bytes once they came.
    void bildEmpfangen(const protokoll::Befehl &b, Fernserver::Antwort antwort);
    // The station folder's files of one kind that a client may choose: the
    // first of them, and how many more there are; read beside the window's
    // thread whenever the folder changed.
    struct Dateiliste
    {
        QStringList muster;
        Ordnerleser *leser;
    };
    Dateiliste liste(const QString &muster);

    void hinweis(QWidget *eltern, const QString &text) override;
    bool frage(QWidget *eltern, const QString &text) override;

    Teile m_teile;
    std::unique_ptr<Fernserver> m_server;
    // The pictures as the Parts have them, and with the further formats;
    // the second made when first needed: knowing the further formats loads
    // every image plugin of Qt, which no start should wait for.
    Dateiliste m_bilder;
    std::optional<Dateiliste> m_alleBilder;
    Dateiliste m_texte;
    // Those of the two the station takes now.
    const Dateiliste &bilder();
    bool m_befehlLaeuft = false;
    // What failed while the command ran, for its answer.
    QString m_fehlschlag;
    // The answer to the picture chosen from afar that is on its way.
    Fernserver::Antwort m_bildAntwort;
    // The key derived from a password: only the newest one set is kept.
    hintergrund::Auftraege m_passwoerter{this};
};
