/*
 * Reads the schedule's text line by line into rules and works out, for a wall-clock moment, which
 * rule holds and when its span began and ends. Each line is cut into words, then into days, a span
 * and NAME=WERT settings; the first thing that does not hold turns the line into a numbered error
 * instead of a rule. The lookups all ask the same helper for the day a span began on, so they
 * agree about spans across midnight. Nothing is kept between calls.
 */
#include "regeln.h"

#include "gemeinsam/takte.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

namespace sendeplan {
namespace {

// The index is the day's bit in Regel::tage and equals QDate::dayOfWeek() - 1, so amTag depends on
// this order, Monday first.
const char *const tagnamen[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// Case is ignored, so "mo" gives 0; an unknown or empty name gives -1.
int tagNummer(const QString &name)
{
    for (int i = 0; i < 7; ++i)
        if (name.compare(QLatin1String(tagnamen[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// "Mo-Fr", "Sa,So", "Mo-Mi,Fr", "täglich"; 0 when it is none of them.
unsigned tageLesen(const QString &text)
{
    // Holds only as the whole word: inside a list such as "täglich,Mo" it is an unknown day name.
    // 0x7F sets bits 0 to 6.
    if (text.compare(QStringLiteral("täglich"), Qt::CaseInsensitive) == 0)
        return 0x7F;
    unsigned tage = 0;
    for (const QString &teil : text.split(u',')) {
        const QStringList grenzen = teil.split(u'-');
        // An empty part, as in "Mo,,Fr", gives -1 here and so refuses the whole list.
        const int von = tagNummer(grenzen.value(0));
        const int bis = grenzen.size() == 2 ? tagNummer(grenzen[1]) : von;
        if (grenzen.size() > 2 || von < 0 || bis < 0)
            return 0;
        // Counts on modulo 7, so a range may cross the week's end: Fr-Mo runs 4, 5, 6, 0 and sets
        // 0x71. The test comes after the bit is set, so a single day, where von equals bis, still
        // gets its bit.
        for (int t = von;; t = (t + 1) % 7) {
            tage |= 1u << t;
            if (t == bis)
                break;
        }
    }
    return tage;
}

// "HH:MM"; 24:00 only where ende allows it.
std::optional<int> zeitLesen(const QString &text, bool ende)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto t = form.match(text);
    if (!t.hasMatch())
        return std::nullopt;
    const int h = t.captured(1).toInt(), m = t.captured(2).toInt();
    // 24:00 is the only time with hour 24, and only as an end; 24:01 never passes.
    if (m > 59 || h > 24 || (h == 24 && (m != 0 || !ende)))
        return std::nullopt;
    // 19:30 becomes 1170, and 24:00 becomes 1440, one past the day's last minute.
    return h * 60 + m;
}

// The line's words: spaces part them, double quotes hold a value with spaces.
std::optional<QStringList> woerter(const QString &zeile)
{
    QStringList w;
    QString jetzt;
    bool inAnfuehrung = false, da = false;
    for (const QChar c : zeile) {
        // The quotes themselves are dropped and may start in mid-word: name="Der Abend" becomes
        // the one word name=Der Abend. Setting da makes "" count as a word though it adds no
        // character.
        if (c == u'"') {
            inAnfuehrung = !inAnfuehrung;
            da = true;
        } else if (c.isSpace() && !inAnfuehrung) {
            // da tells a finished word from a further space in a run, which must not add an empty
            // word.
            if (da)
                w << jetzt;
            jetzt.clear();
            da = false;
        } else {
            jetzt += c;
            da = true;
        }
    }
    if (inAnfuehrung)
        return std::nullopt;
    if (da)
        w << jetzt;
    return w;
}

// Fills r step by step and returns an empty string when the line holds, else the reason without
// its line number. After a reason r may be half filled, so the caller must drop it. A setting
// given twice keeps its last value.
QString regelLesen(const QString &zeile, Regel &r)
{
    const auto w = woerter(zeile);
    if (!w)
        return QStringLiteral("ein Anführungszeichen ist nicht geschlossen");
    if (w->size() < 3)
        return QStringLiteral("eine Regel braucht Tage, eine Zeitspanne und was gilt (etwa „Mo-Fr 19:30-22:00 bild=runde.bmp“)");
    r.tage = tageLesen(w->at(0));
    if (!r.tage)
        return QStringLiteral("„%1“ sind keine Tage (Mo Di Mi Do Fr Sa So, Bereiche wie Mo-Fr, Listen wie Sa,So, oder täglich)")
            .arg(w->at(0).left(40));
    const QStringList spanne = w->at(1).split(u'-');
    // A missing half reads as an empty string, which is no time; a third part, as in
    // 10:00-12:00-14:00, is caught by the size check below.
    const auto von = zeitLesen(spanne.value(0), false);
    const auto bis = zeitLesen(spanne.value(1), true);
    if (spanne.size() != 2 || !von || !bis)
        return QStringLiteral("„%1“ ist keine Zeitspanne (HH:MM-HH:MM, bis höchstens 24:00)").arg(w->at(1).left(40));
    // Equal times must be refused here, since begonnenAm would take them for a span across
    // midnight lasting 24 hours. A whole day is written 00:00-24:00.
    if (*von == *bis)
        return QStringLiteral("die Zeitspanne „%1“ ist leer").arg(w->at(1));
    r.von = *von;
    r.bis = *bis;
    for (qsizetype i = 2; i < w->size(); ++i) {
        const QString &angabe = w->at(i);
        // Only the first = parts name from value, so an address may contain further ones. Without
        // any, gleich is -1 and the check below refuses the word.
        const qsizetype gleich = angabe.indexOf(u'=');
        const QString name = angabe.left(gleich);
        const QString wert = angabe.mid(gleich + 1);
        if (gleich <= 0 || wert.isEmpty())
            return QStringLiteral("„%1“ ist keine Angabe NAME=WERT").arg(angabe.left(40));
        if (name == QLatin1String("name")) {
            r.name = wert;
        } else if (name == QLatin1String("bild")) {
            r.bild = wert;
        } else if (name == QLatin1String("bilder")) {
            r.bilder = wert;
        } else if (name == QLatin1String("text")) {
            r.text = wert;
        } else if (name == QLatin1String("zuspielung")) {
            // "aus" stores an empty string in a set optional, which differs from a rule without
            // zuspielung: that one leaves the input alone.
            r.zuspielung = wert == QLatin1String("aus") ? QString() : wert;
        } else if (name == QLatin1String("video")) {
            if (wert != QLatin1String("an") && wert != QLatin1String("aus"))
                return QStringLiteral("„video“ ist an oder aus, nicht „%1“").arg(wert.left(40));
            r.video = wert == QLatin1String("an");
        } else if (name == QLatin1String("wechsel")) {
            // toInt gives 0 for text that is no number, so ok is needed to tell the two apart.
            bool ok = false;
            const int s = wert.toInt(&ok);
            if (!ok || !takte::enthaelt(takte::bildwechsel, s))
                return QStringLiteral("„wechsel“ ist %1 Sekunden, nicht „%2“")
                    .arg(takte::aufzaehlung(takte::bildwechsel), wert.left(40));
            r.wechsel = s;
        } else {
            return QStringLiteral("„%1“ kennt der Sendeplan nicht (name, bild, bilder, wechsel, text, zuspielung, video)")
                .arg(name.left(40));
        }
    }
    // zuspielung is not checked here, because an address may well contain slashes.
    for (const auto *name : {&r.bild, &r.bilder, &r.text})
        if (*name && (name->value().contains(u'/') || name->value().contains(u'\\')))
            return QStringLiteral("„%1“ ist ein Name im Stationsordner, ohne Ordner davor").arg(name->value().left(40));
    // Combinations are judged only after the loop, since the settings may come in any order.
    if (r.wechsel && !r.bilder)
        return QStringLiteral("„wechsel“ gilt nur zusammen mit „bilder“");
    if (r.bild && r.bilder)
        return QStringLiteral("„bild“ und „bilder“ schließen einander aus");
    // A name alone switches nothing. The test asks whether video is set, not whether it is true,
    // so video=aus is enough for a rule.
    if (!r.bild && !r.bilder && !r.text && !r.zuspielung && !r.video)
        return QStringLiteral("die Regel sagt nicht, was gilt (bild, bilder, text, zuspielung oder video)");
    return {};
}

// tag must be valid: an invalid date has dayOfWeek 0 and would shift by -1. begonnenAm makes sure
// of that first.
bool amTag(const Regel &r, const QDate &tag)
{
    return r.tage & (1u << (tag.dayOfWeek() - 1));
}

// Whether r holds at jetzt because of the day it began on: today, or
// yesterday for a span across midnight. That day, or none.
std::optional<QDate> begonnenAm(const Regel &r, const QDateTime &jetzt)
{
    if (!jetzt.isValid())
        return std::nullopt;
    const QDate heute = jetzt.date();
    const int m = jetzt.time().hour() * 60 + jetzt.time().minute();
    // The start belongs to the span and the end does not: 10:00-18:00 holds for minutes 600 to
    // 1079, so adjoining rules do not overlap.
    if (r.von < r.bis)
        return amTag(r, heute) && m >= r.von && m < r.bis ? std::optional(heute) : std::nullopt;
    // From here the span crosses midnight. With Mo 22:00-06:00, Monday 23:00 (1380 >= 1320)
    // matches here, and Tuesday 05:00 (300 < 360) matches below through Monday's bit.
    if (amTag(r, heute) && m >= r.von)
        return heute;
    if (amTag(r, heute.addDays(-1)) && m < r.bis)
        return heute.addDays(-1);
    return std::nullopt;
}

// The moment of minute of day tag; one that the change to summer time
// skips is the first after the gap (02:00 that night is 03:00).
QDateTime umMinute(const QDate &tag, int minute, const QTimeZone &zone)
{
    // minute may reach into the next day: 1440 is 00:00 and 1800 is 06:00 of the day after tag.
    // QTime knows no hour 24, so the day is split off first.
    const QDate d = tag.addDays(minute / (24 * 60));
    const QTime t(minute % (24 * 60) / 60, minute % 60);
    QDateTime m(d, t, zone);
    // Where QDateTime reports a skipped time as invalid, later quarter hours are tried, up to
    // three hours on: 02:30 in a gap from 02:00 to 03:00 ends at 03:00.
    for (int viertel = 1; !m.isValid() && viertel <= 12; ++viertel)
        m = QDateTime(d, t.addSecs(viertel * 15 * 60), zone);
    return m;
}

} // namespace

Plan lesen(const QString &text)
{
    Plan p;
    const QStringList zeilen = text.split(u'\n');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Trimming also takes off the carriage return that Windows line ends leave after the
        // split.
        const QString zeile = zeilen[i].trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        // Comments and empty lines are counted too, so the number is the one an editor shows.
        const int nummer = int(i + 1);
        if (zeile.size() > laengsteZeile) {
            p.fehler.append({nummer, QStringLiteral("Zeile %1 ist länger als %2 Zeichen.").arg(nummer).arg(laengsteZeile)});
            continue;
        }
        Regel r;
        r.zeile = nummer;
        if (const QString warum = regelLesen(zeile, r); !warum.isEmpty())
            p.fehler.append({nummer, QStringLiteral("Zeile %1 des Sendeplans gilt nicht: %2.").arg(nummer).arg(warum)});
        else
            p.regeln.append(r);
    }
    return p;
}

QStringList gruende(const Plan &plan)
{
    QStringList g;
    for (const Fehler &f : plan.fehler)
        g << f.text;
    return g;
}

// The pointer leads into plan.regeln, so it holds only while plan lives and its list is unchanged.
const Regel *gilt(const Plan &plan, const QDateTime &jetzt)
{
    for (const Regel &r : plan.regeln)
        if (begonnenAm(r, jetzt))
            return &r;
    return nullptr;
}

// Invalid when r does not hold at jetzt. The result is in the time zone of jetzt.
QDateTime beginn(const Regel &r, const QDateTime &jetzt)
{
    const auto tag = begonnenAm(r, jetzt);
    return tag ? umMinute(*tag, r.von, jetzt.timeZone()) : QDateTime();
}

QDateTime ende(const Regel &r, const QDateTime &jetzt)
{
    const auto tag = begonnenAm(r, jetzt);
    // An end before the start lies on the following day: for 22:00-06:00, 360 + 1440 = 1800
    // minutes after the first day's midnight.
    return tag ? umMinute(*tag, r.bis > r.von ? r.bis : r.bis + 24 * 60, jetzt.timeZone()) : QDateTime();
}

} // namespace sendeplan
