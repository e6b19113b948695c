#pragma once
// One output of the air picture's frames: raw to a file or pipe, or encoded
// into a transport stream or to a streaming server. It never holds up the
// program: a frame it has no room for is dropped, and why it ended is kept
// as a German reason for whoever runs it.

#include <QByteArray>
#include <QString>

class Bildausgang
{
public:
    // The sound's sample rate, that of DVB and streaming servers alike.
    static constexpr int tonProbenrate = 48000;

    virtual ~Bildausgang() = default;
    // Hands over frame nummer (counted on the stream's clock from its
    // start), its Y, Cb and Cr planes; false when it had to be dropped.
    virtual bool bildSchreiben(const QByteArray &rahmen, qint64 nummer) = 0;
    // Why it ended; empty while it runs.
    virtual QString fehler() const = 0;
    // What it tells the operator beside its frames ("TS 440 kbit/s, …"); empty
    // when there is nothing to say.
    virtual QString stand() const { return {}; }
    // What keeps its frames from leaving the machine while it runs on (a
    // network target with no route to it); empty while they leave.
    virtual QString stoerung() const { return {}; }
    // The station's call sign, for an output that names its service.
    virtual void dienstName(const QString &) {}
    // Sound to go with the frames from now on (mono float samples at
    // tonProbenrate, as they come), in place of the stream's own silence or tone while it
    // lasts; an output without sound ignores it.
    virtual void tonSchreiben(const QByteArray &) {}
    // The station's identification for the sound (mono float samples at
    // tonProbenrate, played from now on, once): over the sound, or in its
    // place while it lasts, as the stream's Kennton says.
    virtual void kennungSchreiben(const QByteArray &) {}
    // Bytes of whole frames in a file target, after which a new writer may
    // go on; -1 when a new writer begins anew.
    virtual qint64 fortsetzbarAb() const { return -1; }
};
