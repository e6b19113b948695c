#pragma once
// The ticker line: one line of text that runs out at the left, one character
// per tick. A line is laid out once; each tick only shifts it, so a tick costs
// a repaint of this strip and nothing else. Read-only, no tab stop, no caret;
// screen readers read its text like a read-only text box.

#include <QString>
#include <QTextLayout>
#include <QWidget>

class QPainter;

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
    static constexpr int sichtbarMax = 4096;

    // Draws the line into r of another painter (the video stream's frame),
    // with the same code as on screen.
    void malen(QPainter &p, const QRect &r) const;

signals:
    // What the line shows, or how, has changed.
    void geaendert();

protected:
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void auslegen();

    QString m_eintrag;
    int m_ab = 0;
    // The laid-out part of the entry: from m_fensterAnfang, a little more
    // than can be seen, moved on in steps as the line runs.
    QTextLayout m_layout;
    int m_fensterAnfang = -1;
};
