#pragma once
// A live input at work: on a thread of its own it opens the source, demuxes
// and decodes it (libavformat, libavdevice, libavcodec), and keeps only its
// newest picture, scaled in the decoder's thread to the sizes the outputs
// show it at. It never holds up the program; a failure is kept as a German
// reason, and the source is tried again after a pause that grows to a
// minute.

#include "video/bildausgang.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

struct Zuspielbild
{
    // The picture fitted, its proportions kept, into the largest size asked
    // for; the others fitted into the rest of them.
    QImage bild;
    QList<QImage> weitere;
    // A digest of the decoded picture's pixels: equal for equal pictures.
    quint64 kennung = 0;
};

struct Zuspiellage
{
    // Pictures are being decoded.
    bool verbunden = false;
    // What the input is ("H.264 720x576 25 Bilder/s, Ton AAC"); empty before
    // it is known.
    QString format;
    // Why it failed last (German); empty while it runs.
    QString fehler;
    // How often it failed or ended since it began.
    qint64 verluste = 0;
    qint64 bilder = 0;
};

class Zuspieler
{
public:
    virtual ~Zuspieler() = default;
    // The newest picture since the last call, if a new one came.
    virtual std::optional<Zuspielbild> abholen() = 0;
    // The input's sound since the last call: mono float samples at the
    // outputs' rate, Bildausgang::tonProbenrate (at most a second of them;
    // none when it has no sound).
    virtual QByteArray abholenTon() = 0;
    virtual Zuspiellage lage() const = 0;
    // The sizes (of the outputs' picture boxes) the next pictures are made
    // for; the first is the largest any picture is decoded to.
    virtual void setzeGroessen(const QList<QSize> &groessen) = 0;
};
