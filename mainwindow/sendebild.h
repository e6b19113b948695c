#pragma once
// The air picture as the window shows it (picture, ticker line, call sign;
// never a chooser panel, a dialog, or the window's grey margins), drawn by
// the controls' own drawing code into any painter at any size: the part of
// the client area from the picture's top left to the ticker line's bottom
// right, stretched over the output. The
// video stream and the air screen both draw through it, so they show the same
// picture. It watches the controls and says what changed: everything (another
// picture, the call sign moved, appeared or changed its look, the window's
// proportions), or the ticker line alone.

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class BildBox;
class QPainter;
class QWidget;
class TickerZeile;

class Sendebild : public QObject
{
    Q_OBJECT
public:
    struct Quellen
    {
        QWidget *flaeche;          // the client area
        BildBox *bild;
        TickerZeile *zeile;
        QList<QWidget *> darueber; // the call sign
    };

    // Lives as long as the controls it watches (a child of their window).
    Sendebild(const Quellen &quellen, QObject *eltern);

    // Draws onto an output of size ziel: everything (alles), or the ticker
    // line and what covers it. Returns the part of the output drawn.
    QRect malen(QPainter &p, const QSize &ziel, bool alles);
    // The size the picture is drawn at inside an output of size ziel.
    QSize bildgroesse(const QSize &ziel) const;
    // Where the ticker line lies in an output of size ziel.
    QRect zeile(const QSize &ziel) const;
    // Width over height of the air picture in the window.
    double verhaeltnis() const;
    // The part of the client area the air picture covers.
    QRect sendeflaeche() const;

signals:
    void allesGeaendert();
    void zeileGeaendert();
    // The client area painted itself (the window is up).
    void flaecheGemalt();

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    QRect skaliert(const QRect &r, const QSize &ziel) const;

    Quellen m_quellen;
    bool m_malt = false;
};
