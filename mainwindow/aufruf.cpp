/*
 * Reads the command line into an Aufruf and writes the usage text, both from the one table in
 * angaben(). aufrufLesen looks up each option with finden, takes the following argument when the
 * entry names a value, and lets the entry's lesen store it or return a reason. The first reason
 * ends the reading and is put in fehler. Rules that tie two options together are tested after the
 * loop, so options may come in any order. A new entry in the table is thereby parsed and shown in
 * the help without further code.
 */
#include "aufruf.h"

#include "gemeinsam/takte.h"

#include <optional>

namespace {

// One option: its names, the value it takes (none for a switch), its help
// text (lines joined by "\n"), and how it reads its value into the call; a
// German reason when it cannot.
struct Angabe
{
    QStringList namen;
    // Also steers the parsing: when this is empty, aufrufLesen doesn't consume the next argument.
    QString wert;
    QString hilfe;
    // An empty string means success, so a refusal has to carry text.
    QString (*lesen)(Aufruf &a, const QString &wert);
};

// Digits only (a sign allowed), nothing around them.
std::optional<int> ganzeZahl(const QString &text)
{
    bool ok = false;
    const int zahl = text.toInt(&ok);
    // toInt ignores white space around a number, so " 5" would pass without the comparison with
    // the trimmed text.
    return ok && text.trimmed() == text ? std::optional(zahl) : std::nullopt;
}

const QList<Angabe> &angaben()
{
    // Built on the first call and kept for the whole run, so finden can return pointers into it.
    // The order here is also the order of the help.
    static const QList<Angabe> tafel{
        {{QStringLiteral("--station")}, QStringLiteral("ORDNER"),
         QStringLiteral("der Stationsordner mit Einstellungen, Bildern und Texten\n"
                        "(sonst der Ordner des Programms, wenn er beschreibbar ist,\n"
                        "sonst $XDG_DATA_HOME/flimmrix, meist ~/.local/share/flimmrix)"),
         [](Aufruf &a, const QString &w) {
             a.station = w;
             return QString();
         }},
        {{QStringLiteral("--sendeschirm")}, QStringLiteral("N"),
         QStringLiteral("das Sendebild allein im Vollbild auf Bildschirm N (ab 1);\n"
                        "0: diesmal ohne Sendeschirm"),
         [](Aufruf &a, const QString &w) {
             const auto n = ganzeZahl(w);
             if (!n || *n < 0 || *n > 16)
                 return QStringLiteral("„--sendeschirm %1“ geht nicht: die Nummer eines Bildschirms, ab 1 (0: keiner).").arg(w);
             a.sendeschirm = *n;
             return QString();
         }},
        {{QStringLiteral("--bildwechsel")}, QStringLiteral("0|1|10|30|60"),
         QStringLiteral("den automatischen Bildwechsel gleich beim Start einschalten\n(0: diesmal aus)"),
         [](Aufruf &a, const QString &w) {
             const auto s = ganzeZahl(w);
             // 0 is accepted whatever the list of intervals holds, since it switches the change
             // off for this run.
             if (!s || (*s != 0 && !takte::enthaelt(takte::bildwechsel, *s)))
                 return QStringLiteral("„--bildwechsel %1“ geht nicht: 1, 10, 30 oder 60 Sekunden (0: aus).").arg(w);
             a.bildwechsel = *s;
             return QString();
         }},
        {{QStringLiteral("--y4m")}, QStringLiteral("ZIEL"),
         QStringLiteral("das Sendebild als YUV4MPEG2-Video in eine Datei, eine\nbenannte Pipe oder mit - auf die Standardausgabe"),
         [](Aufruf &a, const QString &w) {
             a.y4m = w;
             return QString();
         }},
        {{QStringLiteral("--format")}, QStringLiteral("BREITExHÖHE@BILDER"),
         QStringLiteral("Größe und Bildrate des Videos (Vorgabe 720x576@25)"),
         [](Aufruf &a, const QString &w) {
             QString grund;
             const auto f = y4m::formatLesen(w, &grund);
             if (!f)
                 return grund;
             // Copied field by field, so that a shape already set by --seitenverhaeltnis is kept
             // when --format comes after it.
             a.format.breite = f->breite;
             a.format.hoehe = f->hoehe;
             a.format.bilder = f->bilder;
             return QString();
         }},
        {{QStringLiteral("--seitenverhaeltnis")}, QStringLiteral("4:3|16:9"),
         QStringLiteral("die Form eines 720x576- oder 720x480-Videos"),
         [](Aufruf &a, const QString &w) {
             QString grund;
             const auto s = y4m::seitenLesen(w, &grund);
             if (!s)
                 return grund;
             a.format.seiten = *s;
             return QString();
         }},
        {{QStringLiteral("--fernsteuerung")}, QStringLiteral("[ADRESSE:]PORT|aus"),
         QStringLiteral("die Fernsteuerung im Browser: http://ADRESSE:PORT/\n"
                        "(ohne Adresse nur von diesem Rechner, 127.0.0.1; aus: diesmal ohne)"),
         [](Aufruf &a, const QString &w) {
             // The word is tested first, so it never reaches the address parser.
             if (w == QLatin1String("aus")) {
                 a.ohneFernsteuerung = true;
                 return QString();
             }
             QString grund;
             a.fernsteuerung = zugang::lesen(w, &grund);
             return a.fernsteuerung ? QString() : grund;
         }},
        {{QStringLiteral("--fernsteuerung-passwort")}, QString(),
         QStringLiteral("setzt ihr Passwort (von der Standardeingabe) und endet"),
         [](Aufruf &a, const QString &) {
             a.fernPasswort = true;
             return QString();
         }},
        {{QStringLiteral("--unbeaufsichtigt")}, QString(),
         QStringLiteral("niemand ist am Platz: kein Hinweisfenster beim Start, die\n"
                        "Hinweise stehen in der Titelzeile und auf der Standardfehlerausgabe"),
         [](Aufruf &a, const QString &) {
             a.unbeaufsichtigt = true;
             return QString();
         }},
        {{QStringLiteral("--help"), QStringLiteral("-h")}, QString(), QStringLiteral("diese Hilfe"),
         [](Aufruf &a, const QString &) {
             a.hilfe = true;
             return QString();
         }},
        {{QStringLiteral("--version")}, QString(), QStringLiteral("die Version"),
         [](Aufruf &a, const QString &) {
             a.version = true;
             return QString();
         }},
    };
    return tafel;
}

const Angabe *finden(const QString &name)
{
    for (const Angabe &a : angaben())
        if (a.namen.contains(name))
            return &a;
    return nullptr;
}

} // namespace

Aufruf aufrufLesen(const QStringList &argumente)
{
    Aufruf a;
    // Sets the reason and returns the call as read so far, so the other fields may be half filled
    // when fehler is set.
    const auto fehler = [&a](const QString &text) {
        a.fehler = text;
        return a;
    };
    bool formatGegeben = false;
    bool seitenGegeben = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString &name = argumente[i];
        const Angabe *angabe = finden(name);
        if (!angabe)
            return fehler(QStringLiteral("Unbekannte Angabe „%1“. „flimmrix --help“ nennt alle Angaben.").arg(name));
        QString wert;
        if (!angabe->wert.isEmpty()) {
            // Whatever comes next counts as the value, even with a leading dash, which is what
            // lets "--y4m -" name standard output. An empty argument counts as missing.
            if (i + 1 >= argumente.size() || argumente[i + 1].isEmpty())
                return fehler(QStringLiteral("Nach „%1“ fehlt der Wert.").arg(name));
            // Moves i past the value so the loop doesn't look it up as an option.
            wert = argumente[++i];
        }
        if (const QString grund = angabe->lesen(a, wert); !grund.isEmpty())
            return fehler(grund);
        // The format's fields alone can't tell a default that was typed from an option left out,
        // so the naming itself is remembered.
        formatGegeben = formatGegeben || name == QLatin1String("--format");
        seitenGegeben = seitenGegeben || name == QLatin1String("--seitenverhaeltnis");
    }
    if (formatGegeben && !a.y4m)
        return fehler(QStringLiteral("„--format“ gilt nur zusammen mit „--y4m ZIEL“."));
    if (seitenGegeben && !a.y4m)
        return fehler(QStringLiteral("„--seitenverhaeltnis“ gilt nur zusammen mit „--y4m ZIEL“."));
    // Tests the final format: "--seitenverhaeltnis 16:9" with "--format 1280x720@25" is refused in
    // either order, and without --format the default size is tested.
    if (seitenGegeben && !a.format.rundfunkSd())
        return fehler(QStringLiteral("„--seitenverhaeltnis“ gilt nur für 720x576 und 720x480; "
                                     "jedes andere Format hat quadratische Bildpunkte."));
    return a;
}

QString aufrufHilfe()
{
    QString text = QStringLiteral("Aufruf: flimmrix [ANGABEN]\n"
                                  "Zeigt das Testbild einer ATV-Station: Bild, Rufzeichen und Laufschrift.\n\n");
    constexpr int spalte = 32;
    for (const Angabe &a : angaben()) {
        QString links = QStringLiteral("  ") + a.namen.join(QStringLiteral(", "));
        if (!a.wert.isEmpty())
            links += u' ' + a.wert;
        const QStringList zeilen = a.hilfe.split(u'\n');
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const QString vorne = i == 0 ? links : QString();
            // Left parts under 32 characters are padded to the column; a longer one gets its own
            // line. "  --sendeschirm N" has 17 characters and gains 15 spaces, while
            // --fernsteuerung with its value comes to 36 and pushes its help to the next line.
            // Later help lines have an empty left part, so they are only indented.
            text += (vorne.size() < spalte ? vorne.leftJustified(spalte) : vorne + u'\n' + QString(spalte, u' '))
                    + zeilen[i] + u'\n';
        }
    }
    text += QStringLiteral("\nWas eine Angabe ein- oder ausschaltet, gilt nur für diesen Lauf.\n"
                           "Ohne Bildschirm (QT_QPA_PLATFORM=offscreen) läuft das Programm als Videoquelle;\n"
                           "endet das Video, endet es mit Status 3. Falsche Angaben: Status 2.\n"
                           "Mehr dazu: man flimmrix\n");
    return text;
}

// Lists the names alone, short forms such as -h included, in table order.
QStringList aufrufAngaben()
{
    QStringList namen;
    for (const Angabe &a : angaben())
        namen += a.namen;
    return namen;
}
