#pragma once
// The station's schedule, "sendeplan.txt": one rule a line, each naming
// days, a time span and what holds during it; where no rule holds, the
// operator's own settings do. Read here into plain values, every broken line
// with its number and a German reason (and skipped: the other rules hold).
//
//   # a comment; empty lines are nothing
//   Mo-Fr 19:30-22:00 name="Abendrunde" bild=runde.bmp text=runde.txt
//   Sa,So 10:00-18:00 bilder=bake*.bmp wechsel=30 text=bake.txt
//   täglich 22:00-06:00 bilder=nacht*.bmp wechsel=60 video=aus
//
// Days: Mo Di Mi Do Fr Sa So, ranges (Mo-Fr, also Fr-Mo across the week's
// end), lists (Sa,So, Mo-Mi,Fr), or "täglich". Times: HH:MM-HH:MM in local
// time, the end 24:00 at most; an end before the start crosses midnight and
// belongs to the day it began on. What holds, as NAME=VALUE (a value with
// spaces in double quotes): name (shown to the operator), bild (a picture
// of the station folder), bilder (a pattern for the picture change) with
// wechsel (its interval in seconds: 1, 10, 30, 60), text (the ticker text),
// zuspielung (an input's address, or "aus"), video (an or aus).

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sendeplan {

inline const QString dateiname = QStringLiteral("sendeplan.txt");
// Longer files are refused unread; longer lines are broken ones.
constexpr qint64 groessteDatei = 64 * 1024;
constexpr int laengsteZeile = 1000;

struct Regel
{
    int zeile = 0;       // its line in the file, from 1
    unsigned tage = 0;   // bit 0 Monday … bit 6 Sunday
    int von = 0, bis = 0; // minutes from midnight; bis <= von: up to bis the next day
    QString name;
    std::optional<QString> bild, bilder, text, zuspielung;
    std::optional<int> wechsel;
    std::optional<bool> video;

    bool operator==(const Regel &o) const
    {
        return zeile == o.zeile && tage == o.tage && von == o.von && bis == o.bis && name == o.name && bild == o.bild
               && bilder == o.bilder && text == o.text && zuspielung == o.zuspielung && wechsel == o.wechsel
               && video == o.video;
    }
};

struct Fehler
{
    int zeile = 0;
    QString text; // German
};

struct Plan
{
    QList<Regel> regeln;
    QList<Fehler> fehler;
};

// The file's text (UTF-8) read into rules.
Plan lesen(const QString &text);

// The reasons of the plan's broken lines, in the file's order.
QStringList gruende(const Plan &plan);

// The rule that holds at the local wall-clock moment jetzt: the first in
// the file's order; none where no rule holds.
const Regel *gilt(const Plan &plan, const QDateTime &jetzt);

// When the rule r holds at jetzt began, and when it ends (local time).
QDateTime beginn(const Regel &r, const QDateTime &jetzt);
QDateTime ende(const Regel &r, const QDateTime &jetzt);

} // namespace sendeplan
