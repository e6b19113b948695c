#pragma once
// The picture box: its picture stretched over the inside of a thin frame.
// The stretched picture is kept until the box changes size, so a repaint
// (the ticker running over it, a dialog closing) never scales again.

#include "platform/bild.h"

#include <QFrame>
#include <QImage>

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

signals:
    // A mouse button went down, or the mouse moved with buttons held; innen
    // is measured from the inside corner of the frame.
    void gedrueckt(Qt::MouseButton knopf, const QPointF &innen);
    void gezogen(Qt::MouseButtons knoepfe, const QPointF &innen);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    Bild m_bild;
    QImage m_zwischenbild;
    QSize m_gezeichnetFuer;
    int m_skalierungen = 0;
};
