/*
 * Turns a rule into one optional value per field and lays these over the fields through their read
 * and set functions. For each field it remembers the operator's value and what the rule's value
 * became, which is how a later change by the operator is noticed.
 */
#include "schaltung.h"

namespace sendeplan {

QString wechselWert(int sekunden, const QString &muster)
{
    if (sekunden <= 0)
        return QStringLiteral("0");
    return muster.isEmpty() ? QString::number(sekunden) : QString::number(sekunden) + u' ' + muster;
}

Wechsel wechselLesen(const QString &wert)
{
    // Only the first space parts the two, so "30 bake 1*.bmp" keeps the space in its pattern.
    // Without a space, left(-1) is the whole text.
    const qsizetype leer = wert.indexOf(u' ');
    return {wert.left(leer).toInt(), leer < 0 ? QString() : wert.mid(leer + 1)};
}

std::array<std::optional<QString>, felder> werte(const Regel &r)
{
    std::array<std::optional<QString>, felder> w;
    auto &wechsel = w[int(Was::Wechsel)];
    if (r.bilder)
        wechsel = wechselWert(r.wechsel.value_or(wechselVorgabe), *r.bilder);
    else if (r.bild)
        wechsel = QStringLiteral("0"); // else the change would take the picture away
    w[int(Was::Bild)] = r.bild;
    w[int(Was::Text)] = r.text;
    w[int(Was::Zuspielung)] = r.zuspielung;
    if (r.video)
        w[int(Was::Video)] = *r.video ? QStringLiteral("an") : QStringLiteral("aus");
    return w;
}

void Schaltung::umschalten(const Regel *r)
{
    // No rule means no wanted values, so every field still held goes back.
    const auto soll = r ? werte(*r) : std::array<std::optional<QString>, felder>{};
    for (int i = 0; i < felder; ++i) {
        Stand &s = m_stand[i];
        const Feld &f = m_felder[i];
        // Changed by the operator since the rule set it: theirs now.
        if (s.aktiv && f.lesen() != s.gesetzt)
            s.aktiv = false;
        if (soll[i]) {
            // Kept only on first taking the field: when one rule follows another, eigener stays
            // the operator's value, not the former rule's.
            if (!s.aktiv)
                s.eigener = f.lesen();
            s.aktiv = true;
            if (f.lesen() != *soll[i])
                f.setzen(*soll[i]);
            // What it became (a picture that is not there leaves the one on air).
            s.gesetzt = f.lesen();
        } else if (s.aktiv) {
            s.aktiv = false;
            if (f.lesen() != s.eigener)
                f.setzen(s.eigener);
        }
    }
}

QString Schaltung::eigener(Was w) const
{
    const Stand &s = m_stand[int(w)];
    return s.aktiv ? s.eigener : m_felder[int(w)].lesen();
}

} // namespace sendeplan
