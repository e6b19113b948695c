/*
 * Carries values between the settings record z.config_satz, the display fields of Zustand and the
 * chooser's font. After a record is read, aus_satz fills state and chooser from it; at the first
 * start erster_start puts the defaults into record, state and chooser together. On the way back,
 * zuSpeichern makes a copy of the record with the current picture and ticker file, which
 * dateien_in_satz stores and ungespeichert only compares with the disk.
 */
#include "config_werte.h"

#include "gemeinsam/zustand.h"
#include "einstellungen/config_codec.h"

#include <cstring>
#include "text/runden.h"

namespace config_werte {

QString call_text_aus(const ConfigSatz &satz)
{
    return u' ' + ConfigSatz::gelesen(satz.rufzeichen) + u' ';
}

void aus_satz(Zustand &z, Schrift &chooser)
{
    const ConfigSatz &s = z.config_satz;
    z.call_text = call_text_aus(s);
    z.text_name = ConfigSatz::gelesen(s.text_datei);
    z.bild_pfad = ConfigSatz::gelesen(s.bild_datei);
    z.vorname_anzeige = ConfigSatz::roh(s.vorname);
    z.qth_anzeige = ConfigSatz::roh(s.qth);
    z.call_y = s.call_top;
    z.call_x = s.call_left;
    z.call_an = s.call_sichtbar;
    // The style fields of the record are numbers; anything but zero counts as set.
    chooser = {ConfigSatz::gelesen(s.schrift_name), float(s.schrift_groesse), s.schrift_fett != 0,
               s.schrift_kursiv != 0};
    z.ticker.setze_vorlauf(s.vorlauf);
}

// The station data must already be in the record, since the display texts are taken from it.
void erster_start(Zustand &z, Schrift &chooser, const QString &fensterSchrift)
{
    ConfigSatz &s = z.config_satz;
    // "User-Info" shows the first name and QTH just entered, as it will after
    // the next start.
    z.vorname_anzeige = ConfigSatz::roh(s.vorname);
    z.qth_anzeige = ConfigSatz::roh(s.qth);
    // Only single fields are copied from this default record; assigning it whole would wipe the
    // station data just entered.
    const ConfigSatz vorgabe = ConfigSatz::ersterStart();
    s.bild_datei = vorgabe.bild_datei;
    s.text_datei = vorgabe.text_datei;
    z.bild_pfad = ConfigSatz::gelesen(vorgabe.bild_datei);
    z.text_name = ConfigSatz::gelesen(vorgabe.text_datei);
    s.vorlauf = vorgabe.vorlauf;
    z.ticker.setze_vorlauf(vorgabe.vorlauf);
    s.call_top = vorgabe.call_top;
    s.call_left = vorgabe.call_left;
    z.call_y = vorgabe.call_top;
    z.call_x = vorgabe.call_left;
    // The look the controls have by design, so that the call sign is not
    // black on black at the next start.
    s.farbe_text = vorgabe.farbe_text;
    s.farbe_call = vorgabe.farbe_call;
    chooser = {fensterSchrift, 28.0f, true, true};
    // Runs after the chooser is set, so that record and chooser start with the same font.
    schrift_in_satz(s, chooser);
}

void schrift_in_satz(ConfigSatz &satz, const Schrift &chooser)
{
    satz.setzeText(&ConfigSatz::schrift_name, chooser.name);
    satz.schrift_groesse = runden::auf16Bit(chooser.groesse);
    satz.schrift_fett = chooser.fett ? config_codec::wahr : config_codec::falsch;
    satz.schrift_kursiv = chooser.kursiv ? config_codec::wahr : config_codec::falsch;
}

namespace {

ConfigSatz zuSpeichern(const Zustand &z)
{
    // Works on a copy, so ungespeichert can ask what a save would write without changing the
    // state.
    ConfigSatz s = z.config_satz;
    s.setzeText(&ConfigSatz::bild_datei, z.bild_pfad_gespeichert());
    s.setzeText(&ConfigSatz::text_datei, z.text_name);
    return s;
}

// The record's fields as the operator knows them; the reserved ones the
// program never changes.
QString feldName(const char *feld)
{
    static const struct { const char *feld; const char *name; } namen[] = {
        {"rufzeichen", "Rufzeichen"}, {"vorname", "Vorname"}, {"qth", "QTH"},
        {"bild_datei", "Bild"}, {"text_datei", "Textdatei"}, {"farbe_text", "Textfarbe"},
        {"farbe_call", "Rufzeichenfarbe"}, {"call_top", "Lage des Rufzeichens"},
        {"call_left", "Lage des Rufzeichens"}, {"call_sichtbar", "Rufzeichen ein/aus"},
        {"schrift_name", "Schrift"}, {"schrift_groesse", "Schrift"}, {"schrift_fett", "Schrift"},
        {"schrift_kursiv", "Schrift"}, {"vorlauf", "Vorlauf"}};
    for (const auto &n : namen)
        if (std::strcmp(n.feld, feld) == 0)
            return QString::fromUtf8(n.name);
    // An empty name tells ungespeichert to leave the field out of its list.
    return {};
}

} // namespace

void dateien_in_satz(Zustand &z)
{
    z.config_satz = zuSpeichern(z);
}

QStringList ungespeichert(const std::optional<QByteArray> &aufPlatte, const Zustand &z)
{
    const QByteArray jetzt = config_codec::kodieren(zuSpeichern(z));
    QStringList namen;
    for (const ConfigFeld &f : config_felder) {
        // With no record on disk, or one too short to hold the field, the field counts as changed.
        const bool gleich = aufPlatte && aufPlatte->size() >= f.offset + f.breite
                            && aufPlatte->mid(f.offset, f.breite) == jetzt.mid(f.offset, f.breite);
        const QString name = feldName(f.name);
        // Several fields share one name: a change of both size and bold gives "Schrift" once.
        if (!gleich && !name.isEmpty() && !namen.contains(name))
            namen << name;
    }
    return namen;
}

} // namespace config_werte
