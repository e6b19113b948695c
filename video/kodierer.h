#pragma once
// The air picture encoded and multiplexed in the program itself, with
// libavcodec and libavformat: an MPEG transport stream at the constant rate
// of a DVB channel (to UDP, SRT, a file, a named pipe or standard output),
// or H.264 and AAC in FLV to an RTMP server. Encoding runs on a thread of its
// own; frames wait in a short queue, and one that finds it full is dropped,
// so a slow encoder never holds up the ticker. A transport stream is never
// cut inside: where its channel or its reader has no room in time, whole
// frames are left out before they are encoded, and a reader that was away
// gets the stream from then on with its clock's jump flagged. The station's call sign is
// the service name; a new one reaches the tables within a second.

#include "video/bildausgang.h"
#include "video/sendeweg.h"

#include <QElapsedTimer>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class Kodierer : public Bildausgang
{
public:
    // What can be known before the start: the codec is in the installed
    // libavcodec, the rate is enough, a network target's host resolves and an
    // RTMP server answers, a file can be written. Nothing, or a German
    // reason. May take a few seconds (a server that does not answer): not
    // on the window's thread.
    static std::optional<QString> pruefen(const sendeweg::Weg &w);

    // w's format with its shape chosen; name: the service name to begin with.
    Kodierer(const sendeweg::Weg &w, const QString &name);
    ~Kodierer() override;
    Kodierer(const Kodierer &) = delete;
    Kodierer &operator=(const Kodierer &) = delete;

    bool bildSchreiben(const QByteArray &rahmen, qint64 nummer) override;
    void tonSchreiben(const QByteArray &proben) override;
    void kennungSchreiben(const QByteArray &proben) override;
    QString fehler() const override;
    QString stand() const override;
    QString stoerung() const override;

    // The service name from now on.
    void dienstName(const QString &name) override;

    // The rates actually sent over the last ten seconds, bit/s, and the
    // frames left out because the channel had no room for them in time.
    struct Messung
    {
        qint64 ts = 0;
        qint64 video = 0;
        qint64 ausgelassen = 0;
    };
    Messung messung() const;

    static constexpr size_t maxWartend = 3;

    struct Lauf;

private:
    void laufen();
    bool ende() const;

    const sendeweg::Weg m_weg;
    mutable std::mutex m_schutz;
    std::condition_variable m_signal;
    std::deque<std::pair<QByteArray, qint64>> m_warteschlange;
    // Sound handed over and not yet taken by the encoder's thread.
    QByteArray m_ton;
    QByteArray m_kennung;
    bool m_ende = false;
    QString m_fehler;
    QString m_stoerung;
    QString m_name;
    Messung m_messung;
    std::thread m_faden;
};
