/*
 * Checks the three station fields, puts them into a settings record and writes them to the record
 * file. fehler() only judges, setzen() changes a record in memory, and schreiben() reads the file,
 * applies setzen() or ersterStart() and saves the result. A field without a value in Angaben is
 * skipped in each of these steps. schreiben() does not call fehler() itself, so the check has to
 * come before it.
 */
#include "stationsdaten.h"

#include "gemeinsam/config_satz.h"
#include "gemeinsam/zustand.h"
#include "einstellungen/config_codec.h"
#include "einstellungen/config_werte.h"
#include "text/zeichensatz.h"

#include <algorithm>

namespace stationsdaten {

namespace {

struct Feld
{
    const std::optional<QString> Angaben::*angabe;
    ConfigSatz::Textfeld feld;
    const char *name;
};
const Feld felder[] = {{&Angaben::rufzeichen, &ConfigSatz::rufzeichen, "Rufzeichen"},
                       {&Angaben::vorname, &ConfigSatz::vorname, "Vorname"},
                       {&Angaben::qth, &ConfigSatz::qth, "QTH"}};

} // namespace

QString fehler(const Angaben &a)
{
    // A call sign that was not given passes; one given as spaces alone is refused, because
    // setzen() would strip it to nothing.
    if (a.rufzeichen && ConfigSatz::ohneLeerzeichen(*a.rufzeichen).isEmpty())
        return QStringLiteral("Ein leeres Rufzeichen nimmt das Programm nicht: die Station sendete dann ohne Kennung.");
    for (const Feld &f : felder) {
        const std::optional<QString> &text = a.*f.angabe;
        if (!text)
            continue;
        if (std::any_of(text->begin(), text->end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            return QStringLiteral("Die Angabe „%1“ enthält Steuerzeichen.").arg(QLatin1String(f.name));
        if (const QString fremd = zeichensatz::nichtIn1252(*text); !fremd.isEmpty())
            return QStringLiteral("Die Angabe „%1“ enthält Zeichen, die das Programm nicht speichern kann: %2")
                .arg(QLatin1String(f.name), fremd);
    }
    return {};
}

void setzen(ConfigSatz &satz, const Angaben &a)
{
    for (const Feld &f : felder)
        if (const std::optional<QString> &text = a.*f.angabe)
            satz.setzeText(f.feld, ConfigSatz::ohneLeerzeichen(*text));
}

ConfigSatz ersterStart(const Angaben &a)
{
    Zustand z;
    z.config_satz = ConfigSatz::ersterStart();
    setzen(z.config_satz, a);
    Schrift chooser;
    config_werte::erster_start(z, chooser, config_werte::fensterSchrift);
    config_werte::dateien_in_satz(z);
    return z.config_satz;
}

config_datei::Schreibergebnis schreiben(const QString &pfad, const Angaben &a, ConfigSatz *neu)
{
    const std::optional<QByteArray> alt = config_datei::lesen(pfad);
    ConfigSatz satz;
    if (alt && alt->size() >= ConfigSatz::laenge) {
        satz = config_codec::dekodieren(*alt);
        setzen(satz, a);
    } else {
        satz = ersterStart(a);
    }
    // Every other byte stays as it was on disk; the given fields alone are
    // encoded anew, by the program's one codec.
    const QByteArray kodiert = config_codec::kodieren(satz);
    // Starts from the file's first laenge bytes, or from the whole encoded record when the file is
    // absent or shorter. A longer file is cut to laenge.
    QByteArray bytes = alt && alt->size() >= ConfigSatz::laenge ? alt->left(ConfigSatz::laenge) : kodiert;
    // With only qth given, this finds the table entry whose member is ConfigSatz::qth and copies
    // its breite bytes from kodiert to the same offset, so the length stays the same.
    for (const Feld &f : felder)
        if (a.*f.angabe)
            for (const ConfigFeld &c : config_felder)
                if (const auto *glied = std::get_if<QByteArray ConfigSatz::*>(&c.glied); glied && *glied == f.feld)
                    bytes.replace(c.offset, c.breite, kodiert.mid(c.offset, c.breite));
    if (neu)
        *neu = satz;
    return config_datei::schreiben(pfad, bytes);
}

} // namespace stationsdaten
