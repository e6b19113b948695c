#pragma once
// The ticker's lines and stepping. Each tick drops the first character of what
// the ticker line shows, so the text moves one character to the left; after
// the last character the line is empty for one tick and the next line follows.

#include <QString>
#include <QStringList>

#include <optional>

// What the ticker line is to show: the last rest characters of an entry.
struct TickerAnzeige
{
    const QString *eintrag;
    int rest;
    int ab() const { return int(eintrag->size()) - rest; }
};

struct Ticker
{
    QStringList text_zeilen;     // lead-in + ticker line, at most 25
    qint16 zeilen_anzahl = 0;
    int zeile_nr = 0;
    int rest_laenge = 0;
    bool text_geladen = false;
    bool text_laeuft = true;
    qint16 vorlauf_laenge = 0;
    QString vorlauf_text;

    // What the callers of a new load reset first: the ticker stands until
    // the load succeeds.
    void vor_dem_laden();

    // Puts the lead-in in front of every line and starts at the first line.
    // A file without ticker lines leaves nothing from an earlier file behind.
    void uebernehmen(const QStringList &zeilen);

    // One tick. Returns what the ticker line is to show now, or nothing when
    // it keeps what it shows (stopped, nothing loaded, no lines).
    std::optional<TickerAnzeige> text_schritt();

    void text_von_vorn();

    void setze_vorlauf(qint16 laenge);
};
