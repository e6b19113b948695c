#pragma once
// The ticker line's drawing: one line of text that runs out at the left, one
// character per step. A line is laid out once; a step only shifts it. Used
// by the window's ticker line and by the air picture at any output size.

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>

class QPainter;
class QRect;

struct Zeilenfarben
{
    QColor grund, text, dunkel, hell;
};

class Zeilenmaler
{
public:
    Zeilenmaler();

    // Characters beyond this never fit a ticker line, even in a 1-point font
    // across a wide screen.
    static constexpr int sichtbarMax = 4096;

    // Shows eintrag from character ab on, in schrift. The line is laid out
    // when it is first drawn.
    void setze(const QString &eintrag, int ab, const QFont &schrift);
    // What the line shows, as far as any line can show it.
    QString text() const;
    // The entry shown, and from which character on.
    const QString &eintrag() const { return m_eintrag; }
    int ab() const { return m_ab; }

    // The line with its sunken edge, filling r.
    void malen(QPainter &p, const QRect &r, const Zeilenfarben &farben) const;

private:
    void auslegen() const;

    QString m_eintrag;
    int m_ab = 0;
    QFont m_schrift;
    // The laid-out part of the entry: from m_fensterAnfang, a little more
    // than can be seen, moved on in steps as the line runs.
    mutable QTextLayout m_layout;
    mutable int m_fensterAnfang = -1;
};
