#pragma once
// The air picture as a video stream: every frame shows the air picture
// (sendung/sendebild.h) drawn into an image of the stream's size, and goes
// raw or encoded where the stream's way (video/sendeweg.h) leads. The stream begins once the window has
// painted itself; a 720 x 576 or 720 x 480 stream with no shape chosen is
// then flagged 4:3 or 16:9, whichever is nearer to the client area's. Frame N belongs to t0 + N / rate on the
// monotonic clock: a frame that comes late is repeated, one the reader has
// no room for is dropped, so the stream never drifts from real time. Only
// what changed is painted and converted again: a ticker step repaints the
// ticker line's rows alone, into a picture an air screen of the stream's
// size shares (sendebild/leinwand.h).

#include "video/sendeweg.h"
#include "video/y4m.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QObject>

#include <memory>
#include <optional>

class QTimer;
class Sendebild;
class Bildausgang;
class Leinwand;

class Sendung : public QObject
{
    Q_OBJECT
public:
    Sendung(Sendebild &quelle, const sendeweg::Weg &weg, QObject *eltern);
    // Whether a stream can go that way: nothing, or a German reason. For an
    // encoded stream this may take seconds (a server that does not answer).
    static std::optional<QString> pruefen(const sendeweg::Weg &weg);
    ~Sendung() override;

    // Frames handed to the writer, frames written again because the next one
    // came late, frames dropped because the reader was behind.
    qint64 geschrieben() const { return m_geschrieben; }
    qint64 wiederholt() const { return m_wiederholt; }
    qint64 verworfen() const { return m_verworfen; }
    // Whether the stream runs (from its first frame until it ends).
    bool laeuft() const { return bool(m_ausgang); }
    // Sound for the stream (see Bildausgang::tonSchreiben).
    void tonSchreiben(const QByteArray &proben);
    // The identification for the sound (see Bildausgang::kennungSchreiben).
    void kennungSchreiben(const QByteArray &proben);
    // Its way: the target (a file, a named pipe, "-", a network address) and form.
    const sendeweg::Weg &weg() const { return m_weg; }
    // What its output tells beside the frames (the rates of an encoded
    // stream); empty when it does not run.
    QString ausgangsStand() const;

    // Starts a stream that ended again, to the same target: a named pipe
    // for its next reader (with a header of its own), a file continued after
    // its last whole frame. false, with a German reason, when it runs, or its
    // target (standard output) cannot be opened again.
    bool neuStarten(QString *fehler = nullptr);
    // Whether an ended stream starts again by itself, after a pause that
    // grows with every end that follows soon after the last (1 s up to a
    // minute).
    void setzeSelbstNeu(bool an) { m_selbstNeu = an; }
    bool selbstNeu() const { return m_selbstNeu; }
    // The frame's size.
    QSize groesse() const;
    // A network target: its end is a pause, never the program's.
    bool imNetz() const { return m_weg.imNetz(); }

signals:
    // The stream ended on its own: its reader went away, or the disk is full
    // (the German reason is on stderr, and in grund).
    void abgebrochen(const QString &grund);
    // Its frames stop leaving the machine while it runs on (a network with
    // no route to the target), or leave again (grund empty); said once
    // until it changes.
    void gestoert(const QString &grund);
    // It runs again after neuStarten.
    void wieder();

private:
    void anfangen();
    void takt();
    void naechsterTakt();
    // Draws what changed, the clock as at zeit (the frame's moment).
    void zeichnen(const QDateTime &zeit);
    // The moment of frame nr: the (re)start's moment and nr's place after it.
    QDateTime bildZeit(qint64 nr) const;
    std::unique_ptr<Bildausgang> oeffnen(qint64 fortsetzenAb);

    Sendebild &m_quelle;
    std::shared_ptr<Leinwand> m_leinwand;
    sendeweg::Weg m_weg;
    const y4m::Format &m_format = m_weg.format;
    std::unique_ptr<Bildausgang> m_ausgang;
    QByteArray m_rahmen;
    QTimer *m_takt;
    QElapsedTimer m_uhr;       // since the stream's (re)start
    QDateTime m_anfangZeit;    // the moment of that (re)start
    QElapsedTimer m_gesamt;    // since its first frame
    qint64 m_startNr = 0;      // frames handed over before the (re)start
    qint64 m_ganz = 0;         // bytes of whole frames in a file target
    bool m_selbstNeu = false;
    int m_pauseS = 1;
    qint64 m_geschrieben = 0;
    qint64 m_wiederholt = 0;
    qint64 m_verworfen = 0;
    QString m_stoerung;
};
