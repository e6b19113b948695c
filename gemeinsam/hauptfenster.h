#pragma once
// What the parts of the main window see of it: the shared state, the picture
// box, the ticker text, the call sign, the shared chooser, messages, and a
// place for their own controls. Each part (call sign, ticker, text chooser,
// picture chooser and change, information windows) creates its controls,
// hands them over with einsetzen(), and is handed the menu entries it serves.
// The main window implements this and keeps everything else to itself.

#include "gemeinsam/zustand.h"

#include <QString>

#include <optional>

class Bild;
class CommonDialog;
class Meldungen;
class QWidget;

class Hauptfenster
{
public:
    // Where a part's control goes on the client area.
    enum class Platz {
        Laufschrift, // the ticker line: the layout keeps it along the bottom
        Auswahl,     // a chooser panel: the layout keeps it near the top-left corner
        Fest,        // stays where its part puts it
        Darueber,    // stays where its part puts it, over the picture and part of the air picture
    };

    virtual Zustand &zustand() = 0;

    // The picture box shows the file at pfad (a name without a folder lies in
    // the station folder); an empty path empties it. The picture is loaded
    // and drawn on a thread of its own and shown once it is ready, so the
    // ticker never waits for it; one that cannot be loaded leaves the box as
    // it is and is told where it covers nothing (the caption, stderr).
    virtual void bild_zeigen(const QString &pfad) = 0;
    // For the automatic change: the picture at pfad is loaded and drawn on a
    // thread of its own and shown once it is ready, so the ticker never waits
    // for it. One that cannot be loaded leaves the box as it is and is told
    // with one line on stderr, so that no message box covers the air picture.
    virtual void bild_wechseln(const QString &pfad) = 0;
    // The picture the box shows now.
    virtual Bild gezeigtes_bild() const = 0;
    // Loads the ticker text zustand().ticker names into the ticker.
    virtual void text_laden() = 0;
    // Shows the call sign at its place.
    virtual void call_zeigen() = 0;
    // The ticker line and the call sign take the chooser's current font.
    virtual void schrift_anwenden() = 0;

    // The one colour and font chooser, shared by every command.
    virtual ::CommonDialog &CommonDialog1() = 0;
    // The input box: a title, a prompt whose lines are separated by carriage
    // returns, the text typed; nothing when it was cancelled.
    virtual std::optional<QString> eingabe(const QString &titel, const QString &frage) = 0;
    // Where to save a file: the operator's choice, starting from vorschlag;
    // nothing when cancelled.
    virtual std::optional<QString> speicherort(const QString &titel, const QString &vorschlag) = 0;
    virtual Meldungen &meldungen() = 0;
    // A note for the operator over the main window; it never holds up the picture.
    void hinweis(const QString &text);

    // The window itself, as the parent of dialogs.
    virtual QWidget *fenster() = 0;
    // The window's caption.
    virtual void titel(const QString &text) = 0;
    // Puts a control onto the client area, which owns it from then on.
    virtual void einsetzen(QWidget *steuerelement, Platz platz) = 0;

protected:
    ~Hauptfenster() = default;
};
