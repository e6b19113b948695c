#pragma once
// The live input as it is kept and switched: where its pictures come from,
// and the times a repeater's switch works by. Shared by the side file, the
// dialog, the command line, the remote control and the input itself, which
// each check it where they take it.

#include <QString>

// Which picture goes on air: the test card always, the input while it is
// valid (the usual), or the input whenever it sends pictures at all (no
// hold, no time-out, no still-picture check; without pictures the test card
// is all there is to show).
enum class Vorrang { Testbild = 0, WennGueltig = 1, Immer = 2 };

// Each choice as the remote names it and as the menu says it.
struct VorrangWahl
{
    Vorrang wert;
    const char *name;
    const char *text;
};
inline constexpr VorrangWahl vorrangWahl[] = {
    {Vorrang::Testbild, "testbild", "Testbild immer"},
    {Vorrang::WennGueltig, "gueltig", "Zuspielung, wenn gültig"},
    {Vorrang::Immer, "immer", "Zuspielung immer"},
};

struct Zuspielangaben
{
    // udp://, srt://, rtmp://, rtmps://, http://, https:// (HLS), a V4L2
    // device (/dev/videoN), or a file played in a loop; empty: no input.
    QString adresse;
    // In a transport stream with several programmes the one with this
    // service id or name; empty: the first.
    QString dienst;
    // Valid for so long before it goes on air; no picture for so long, and
    // the test card is back.
    int haltenMs = 2000;
    int abfallMs = 1000;
    // A picture that stays the same for so long counts as lost; 0: never.
    int standbildMs = 0;
    // The test card comes back after so many minutes on air, until the input
    // has dropped once; 0: no time-out.
    int zeitlimitMin = 0;
    // What stays over the live picture besides the call sign: the ticker,
    // the clock (as it is set).
    bool laufschrift = false;
    bool uhr = true;

    // The ranges every reader keeps to.
    static constexpr int laengsteAdresse = 1000;
    static constexpr int laengsterDienst = 64;
    static constexpr int haltenBis = 60000;
    static constexpr int abfallVon = 200, abfallBis = 10000;
    static constexpr int standbildBis = 600000;
    static constexpr int zeitlimitBis = 24 * 60;

    // Each value within its range, and no line break or other control
    // character in the texts (they are kept one to a line); false names
    // nothing: the caller says why.
    bool imRahmen() const
    {
        for (const QString *text : {&adresse, &dienst})
            for (const QChar c : *text)
                if (c.category() == QChar::Other_Control)
                    return false;
        return adresse.size() <= laengsteAdresse && dienst.size() <= laengsterDienst && haltenMs >= 0
               && haltenMs <= haltenBis && abfallMs >= abfallVon && abfallMs <= abfallBis && standbildMs >= 0
               && standbildMs <= standbildBis && zeitlimitMin >= 0 && zeitlimitMin <= zeitlimitBis;
    }

    bool operator==(const Zuspielangaben &o) const
    {
        return adresse == o.adresse && dienst == o.dienst && haltenMs == o.haltenMs && abfallMs == o.abfallMs
               && standbildMs == o.standbildMs && zeitlimitMin == o.zeitlimitMin && laufschrift == o.laufschrift
               && uhr == o.uhr;
    }
};
