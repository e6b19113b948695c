/*
 * Supplies the key-assignment sheet as data: its heading, and a list of text lines and rules from
 * top to bottom, which DruckForm turns into widgets. The key names are plain text tied to no
 * shortcut, so a changed shortcut has to be changed here too.
 */
#include "tastenblatt.h"

#include "gemeinsam/programm.h"

namespace tastenblatt {

QString paneltitel()
{
    return QStringLiteral(" Tastenbelegungen - ") + programmTitel;
}

const QList<Eintrag> &eintraege()
{
    // Built at the first call and kept, so the returned reference stays valid for later callers.
    static const QList<Eintrag> liste = [] {
        const auto zeile = [](int top, const char *text) { return Eintrag{top, QString::fromUtf8(text), 0}; };
        // A thickness above 0, in pixels, marks a rule; text lines carry 0.
        const auto strich = [](int top, int dicke = 3) { return Eintrag{top, QString(), dicke}; };
        // Tops are absolute twips: lines follow at 360, and a rule stands 120 before the next
        // line, as in 1200, 1560, 1680. An inserted line therefore moves every later top.
        return QList<Eintrag>{
            strich(360, 4),
            zeile(480, "Strg+F1 =  Zeilenzug langsam."),
            zeile(840, "Strg+F2 =  Zeilenzug mittelschnell."),
            zeile(1200, "Strg+F3 =  Zeilenzug schnell."),
            strich(1560),
            zeile(1680, "Strg+F4 =  Text anhalten."),
            zeile(2040, "Strg+F5 =  Text weiterlaufen lassen."),
            strich(2400),
            zeile(2520, "F6      =  Text-Hintergrundfarbe ändern."),
            zeile(2880, "Strg+F6 = Call-Hintergrundfarbe ändern."),
            zeile(3240, "F7      =  Textcursor ausschalten."),
            strich(3600),
            zeile(3720, "F8      =  Rufzeichen einblenden."),
            zeile(4080, "F9      =  Rufzeichen ausblenden."),
            strich(4440),
            zeile(4560, "Strg+B  =  Neues Bild laden."),
            zeile(4920, "Strg+T  =  Textdatei laden."),
            strich(5280),
            zeile(5400, "Strg+A  = automatischer Bildwechsel."),
            zeile(5760, "Strg+S  = Bildwechsel ausschalten."),
            strich(6120),
            zeile(6240, "Strg+N  =  Editieren mit Notepad."),
            zeile(6600, "F1      =  Programminfo."),
            zeile(6960, "F2      =  User-Info "),
            zeile(7320, "Strg+X =  Programmende."),
            zeile(7680, "Rechte Maustaste = Position  Call."),
        };
    }();
    return liste;
}

} // namespace tastenblatt
