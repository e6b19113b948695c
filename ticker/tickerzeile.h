#pragma once
// The ticker line: one line of text that runs out at the left, one character
// per tick. A line is laid out once; each tick only shifts it, so a tick costs
// a repaint of this strip and nothing else. Read-only, no tab stop, no caret;
// screen readers read its text like a read-only text box.

#include "sendebild/zeilenmaler.h"

#include <QString>
#include <QWidget>

class TickerZeile : public QWidget
{
    Q_OBJECT
public:
    explicit TickerZeile(QWidget *eltern = nullptr);

    // Shows eintrag from character ab on.
    void zeige(const QString &eintrag, int ab);

    // What the line shows, as far as any line can show it.
    QString text() const;

    // Characters beyond this never fit a ticker line, even in a 1-point font
    // across a wide screen.
    static constexpr int sichtbarMax = Zeilenmaler::sichtbarMax;

    // The entry shown, and from which character on.
    const QString &eintrag() const { return m_maler.eintrag(); }
    int ab() const { return m_maler.ab(); }
    // The line's colours, from the palette.
    Zeilenfarben farben() const;

    // The window is covered (the air screen over it on its own screen): the
    // steps paint nothing here, the outputs still hear of each; uncovered,
    // the line is painted as it stands.
    void setVerdeckt(bool verdeckt);

signals:
    // What the line shows, or how, has changed.
    void geaendert();

protected:
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    Zeilenmaler m_maler;
    bool m_verdeckt = false;
};
