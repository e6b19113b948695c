#pragma once
// The key-assignment sheet druck_form as data: its size, its panel, and every
// line and rule with its top in twips. The window that is printed, the PDF
// and the tests are all made from this one table.

#include <QList>
#include <QRect>
#include <QString>

namespace tastenblatt {

// The sheet and its panel (twips; the panel's place is on the sheet).
constexpr int breite = 9048;
constexpr int hoehe = 8820;
inline constexpr QRect panel{2040, 600, 6612, 8052};
// Each line of text inside the panel: its left edge, width and height.
constexpr int zeileLinks = 240;
constexpr int zeileBreite = 6012;
constexpr int zeileHoehe = 252;

inline const QString fenstertitel = QStringLiteral("Tastenbelegungen");
// The panel's caption: " Tastenbelegungen - " and the program's name and version.
QString paneltitel();

struct Eintrag
{
    int top;     // twips from the panel's top
    QString text; // empty for a rule
    int strich;  // a rule's thickness in pixels; 0 for a line of text
    bool istStrich() const { return strich > 0; }
};

// In order from the top.
const QList<Eintrag> &eintraege();

} // namespace tastenblatt
