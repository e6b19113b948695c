#pragma once
// A Windows metafile ready to be drawn at any size: its records are played
// onto a QPainter at the target's own resolution, so a metafile stretched
// over the picture box is as sharp as the screen allows.

#include "wmf/wmf_datei.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

class Metafile
{
public:
    // Nothing, with a German reason, when the data cannot be played.
    static std::shared_ptr<const Metafile> laden(const QByteArray &daten, QString *fehler);

    // The picture's frame in logical units: the placeable header's bounding
    // box, the window the file sets before drawing, or what its drawing covers.
    QRectF rahmen() const { return m_rahmen; }

    // Its size at 96 dots per inch, for callers that want a natural size.
    QSize natuerlicheGroesse() const;

    // Draws the picture stretched over ziel. bild, when given, is the image
    // maler paints on: flood fills read its pixels. false when the drawing
    // would have cost more than the work any one file may take, and stopped.
    bool abspielen(QPainter &maler, const QRectF &ziel, QImage *bild = nullptr) const;

    const wmf::Datei &datei() const { return m_datei; }

    // Every metafile being drawn, in any thread, stops at its next unit of
    // work: the program is ending. Safe in a signal handler.
    static void alleAnhalten();
    const QByteArray &daten() const { return m_daten; }

private:
    QByteArray m_daten;
    wmf::Datei m_datei;
    QRectF m_rahmen;
};
