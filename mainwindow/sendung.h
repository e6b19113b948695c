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
#include <QString>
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
    // Its target (a file, a named pipe, "-").
    const QString &ziel() const { return m_ziel; }

    // Starts a stream that ended again, to the same target: a named pipe
    // for its next reader (with a header of its own), a file continued after
    // its last whole frame. false, with a German reason, when it runs, or its
    // target (standard output) cannot be opened again.
    bool neuStarten(QString *fehler = nullptr);
    // Whether an ended stream starts again by itself, after a pause that
    // grows with every end that follows soon after the last (1 s up to a
    // minute).
    void setzeSelbstNeu(bool an) { m_selbstNeu = an; }
    // The frame's size.
    QSize groesse() const { return m_bild.size(); }

signals:
    // The stream ended on its own: its reader went away, or the disk is full
    // (the German reason is on stderr, and in grund).
    void abgebrochen(const QString &grund);
    // It runs again after neuStarten.
    void wieder();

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
    QElapsedTimer m_uhr;       // since the stream's (re)start
    QElapsedTimer m_gesamt;    // since its first frame
    qint64 m_startNr = 0;      // frames handed over before the (re)start
    qint64 m_ganz = 0;         // bytes of whole frames in a file target
    bool m_selbstNeu = false;
    int m_pauseS = 1;
    bool m_allesNeu = true;
    bool m_zeileNeu = false;
    qint64 m_geschrieben = 0;
    qint64 m_wiederholt = 0;
    qint64 m_verworfen = 0;
};
