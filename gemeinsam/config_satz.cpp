/*
 * Fills the settings record with blanks or first-start values and converts its text fields between
 * QString and padded Windows-1252 bytes. All widths come from config_felder, so a field keeps its
 * table width whatever text is set.
 */
#include "config_satz.h"

#include "text/zeichensatz.h"

ConfigSatz::ConfigSatz()
{
    // Only the byte members need filling, as the numbers have their own 0: rufzeichen gets 15
    // spaces, reserve_b 8 zero bytes.
    for (const ConfigFeld &f : config_felder)
        if (f.glied.index() == 0)
            this->*std::get<0>(f.glied) = QByteArray(f.breite, f.art == ConfigFeld::Art::Text ? ' ' : '\0');
}

ConfigSatz ConfigSatz::ersterStart()
{
    ConfigSatz s;
    s.setzeText(&ConfigSatz::bild_datei, QStringLiteral("Apollo.bmp"));
    s.setzeText(&ConfigSatz::text_datei, QStringLiteral("melde.txt"));
    s.farbe_text = design_farben::tickerHintergrund;
    s.farbe_call = design_farben::callHintergrund;
    s.call_top = 300;
    s.call_left = 400;
    s.setzeText(&ConfigSatz::schrift_name, QStringLiteral("Courier New"));
    s.schrift_groesse = 28;
    s.schrift_fett = config_codec::wahr;
    s.schrift_kursiv = config_codec::wahr;
    s.vorlauf = 40;
    return s;
}

QByteArray ConfigSatz::feldText(const QString &text, Textfeld feld)
{
    const int breite = config_layout::breite(feld);
    // Cut after encoding, because the width counts bytes: "Apollo.bmp" becomes 10 bytes plus 70
    // spaces.
    return zeichensatz::nach1252(text).left(breite).leftJustified(breite, ' ');
}

QString ConfigSatz::roh(const QByteArray &feld)
{
    return zeichensatz::aus1252(feld);
}

QString ConfigSatz::gelesen(const QByteArray &feld)
{
    return ohneLeerzeichen(roh(feld));
}

QString ConfigSatz::ohneLeerzeichen(const QString &text)
{
    // For a text of spaces only, anfang reaches ende and the result is empty.
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text[anfang] == u' ')
        ++anfang;
    while (ende > anfang && text[ende - 1] == u' ')
        --ende;
    return text.mid(anfang, ende - anfang);
}
