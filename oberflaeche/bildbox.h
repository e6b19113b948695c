#pragma once
// The picture box: its picture stretched over the inside of a thin frame,
// drawn as the air picture draws it (sendebild/sendemaler.h). A size of the
// picture not kept yet (the box grew) is stretched from one that is until it
// has been drawn elsewhere: the box says which size it lacks.

#include "bildio/bild.h"
#include "sendebild/sendestand.h"

#include <QFrame>

class BildBox : public QFrame
{
    Q_OBJECT
public:
    explicit BildBox(QWidget *eltern = nullptr);

    void setzeBild(const Bild &bild);
    const Bild &gezeigt() const { return m_bild; }
    // The size in device pixels the picture is drawn at.
    QSize zielgroesse() const;
    // The frame's colours and the empty inside's, from the palette, and the
    // colour beside a picture that keeps its proportions.
    Rahmenfarben farben() const;
    // Valid: the picture keeps its proportions, the rest of the inside gets
    // this colour; invalid: it is stretched.
    void setzeRand(const QColor &rand);

    // How often the picture was drawn at a new size on this thread (for tests
    // and benchmarks): only a picture with no size kept at all is.
    int skalierungen() const { return m_skalierungen; }

signals:
    // Another picture, or the box changed size.
    void geaendert();
    // The picture is wanted at this size, which is not kept yet.
    void fehlt(const QSize &groesse);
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

    Bild m_bild;
    QColor m_rand;
    int m_skalierungen = 0;
};
