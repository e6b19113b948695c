#pragma once
// The air picture as a video stream: every frame shows the air picture
// (mainwindow/sendebild.h) drawn into an image of the stream's size. The stream begins once the window has
// painted itself; a 720 x 576 or 720 x 480 stream with no shape chosen is
// then flagged 4:3 or 16:9, whichever is nearer to the client area's. Frame N belongs to t0 + N / rate on the
// monotonic clock: a frame that comes late is repeated, one the reader has
// no room for is dropped, so the stream never drifts from real time. Only
// what changed is painted and converted again: a ticker step repaints the
// ticker line's rows alone.

#include "video/y4m.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>

#include <memory>

class QTimer;
class Sendebild;
class Sendemaler;
class Videoausgang;

class Sendung : public QObject
{
    Q_OBJECT
public:
    Sendung(Sendebild &quelle, const y4m::Format &format, const QString &ziel, QObject *eltern);
    ~Sendung() override;

    // Frames handed to the writer, frames written again because the next one
    // came late, frames dropped because the reader was behind.
    qint64 geschrieben() const { return m_geschrieben; }
    qint64 wiederholt() const { return m_wiederholt; }
    qint64 verworfen() const { return m_verworfen; }
    // Whether the stream runs (from its first frame until it ends).
    bool laeuft() const { return bool(m_ausgang); }
    // The frame's size.
    QSize groesse() const { return m_bild.size(); }

signals:
    // The stream ended on its own: its reader went away, or the disk is full
    // (the German reason is on stderr).
    void abgebrochen();

private:
    void anfangen();
    void takt();
    void naechsterTakt();
    void zeichnen();

    Sendebild &m_quelle;
    std::unique_ptr<Sendemaler> m_maler;
    y4m::Format m_format;
    QString m_ziel;
    std::unique_ptr<Videoausgang> m_ausgang;
    QImage m_bild;
    QByteArray m_rahmen;
    QTimer *m_takt;
    QElapsedTimer m_uhr;
    bool m_allesNeu = true;
    bool m_zeileNeu = false;
    qint64 m_geschrieben = 0;
    qint64 m_wiederholt = 0;
    qint64 m_verworfen = 0;
};
