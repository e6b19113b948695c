#pragma once
// The air picture as a YUV4MPEG2 stream, the plain video format that ffmpeg
// reads from a file or a pipe: a header line, then each frame as "FRAME" and
// its Y, Cb and Cr planes, 4:2:0, progressive, limited range. Standard
// definition (up to 576 lines) is converted with BT.601, anything larger with
// BT.709, as encoders expect of those sizes. The two broadcast SD sizes,
// 720 x 576 and 720 x 480, are shown 4:3 or 16:9 (their pixels are not
// square); every other size has square pixels.

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

class QImage;

namespace y4m {

// The shape a broadcast SD frame is shown in.
enum class Seitenverhaeltnis { Quadratisch, VierZuDrei, SechzehnZuNeun };

struct Format
{
    int breite = 720;
    int hoehe = 576;
    int bilder = 25; // frames per second
    Seitenverhaeltnis seiten = Seitenverhaeltnis::Quadratisch;

    bool hd() const { return hoehe > 576; }
    // The broadcast SD frames, shown 4:3 or 16:9 whatever their pixel
    // count: 720 x 576 (PAL) and 720 x 480 (NTSC), and those made from them
    // with fewer samples a line or half the lines (704, 544, 480, 352 or 176
    // wide; 288, 144 or 240 high), such as 352 x 288, which DATV stations send
    // in narrow channels.
    bool rundfunkSd() const;
    // The shape of one pixel as the header gives it (width, height).
    std::pair<int, int> pixelSeiten() const;
    // Width over height of the frame as shown.
    double anzeigeVerhaeltnis() const;
    int chromaBreite() const { return (breite + 1) / 2; }
    int chromaHoehe() const { return (hoehe + 1) / 2; }
    // Bytes of one frame's planes, without its "FRAME" line.
    qsizetype bytes() const { return qsizetype(breite) * hoehe + 2 * qsizetype(chromaBreite()) * chromaHoehe(); }
};

// "BREITExHÖHE@BILDER", from 16x16 to 1920x1080 and 1 to 60 frames per
// second; nothing, with a German reason, otherwise.
std::optional<Format> formatLesen(const QString &text, QString *fehler);

// "4:3" or "16:9"; nothing, with a German reason, otherwise.
std::optional<Seitenverhaeltnis> seitenLesen(const QString &text, QString *fehler);

// For a broadcast SD frame with no shape chosen: 4:3 or 16:9, whichever is
// nearer to the proportions (width over height) of the air picture; any
// other format as it is.
Format mitSeiten(Format f, double verhaeltnis);

// The stream's header line, newline included.
QByteArray kopf(const Format &f);

inline const QByteArray rahmenZeile = QByteArrayLiteral("FRAME\n");

// Converts the rows von..bis (exclusive) of an image of the format's size
// into the planes of rahmen (f.bytes() long). von and bis are rounded out to
// even rows, since a chroma row covers two picture rows.
void umwandeln(const QImage &bild, const Format &f, QByteArray &rahmen, int von, int bis);

} // namespace y4m
