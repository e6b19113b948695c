#pragma once
// The picture box: its picture stretched over the inside of a thin frame.
// The stretched picture is kept until the box changes size, so a repaint
// (the ticker running over it, a dialog closing) never scales again.

#include "bildio/bild.h"

#include <QFrame>
#include <QImage>

class QPainter;

class BildBox : public QFrame
{
    Q_OBJECT
public:
    explicit BildBox(QWidget *eltern = nullptr);

    // gezeichnet: the picture already drawn at the box's inside size, when
    // the caller has it; it is kept as the stretched picture.
    void setzeBild(const Bild &bild, const QImage &gezeichnet = QImage());
    // The size in device pixels the picture is drawn at.
    QSize zielgroesse() const;
    const Bild &gezeigt() const { return m_bild; }

    // How often the picture was drawn at a new size (for tests and benchmarks).
    int skalierungen() const { return m_skalierungen; }

    // Draws the box, frame and picture, into rahmen of another painter (the
    // video stream's frame), from the same kept stretched pictures.
    void malen(QPainter &maler, const QRect &rahmen);
    // Where malen puts the picture inside rahmen.
    QRect innenIn(const QRect &rahmen) const;

signals:
    // Another picture, or the box changed size.
    void geaendert();
    // A mouse button went down, or the mouse moved with buttons held; innen
    // is measured from the inside corner of the frame.
    void gedrueckt(Qt::MouseButton knopf, const QPointF &innen);
    void gezogen(Qt::MouseButtons knoepfe, const QPointF &innen);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void resizeEvent(QResizeEvent *e) override;
    // The stretched picture at innen, or the box's background without one.
    void innenMalen(QPainter &maler, const QRect &innen, const QImage &bild) const;

    Bild m_bild;
    int m_skalierungen = 0;
};
