#pragma once
// A picture file loaded for the picture box: a bitmap, an icon or a Windows
// metafile, and where the station allows them, the formats cameras and the
// web use (PNG, JPEG, and WebP, TIFF, GIF where Qt's plugins read them). It
// is drawn at whatever size the box has; saving writes it in its own format.

#include "wmf/bildgrenze.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class Metafile;
class QIODevice;

class Bild
{
public:
    // Foto: one of the further formats, kept as its own file.
    enum class Art { Leer, Bitmap, Symbol, Metafile, Foto };

    Bild();
    static Bild ausRaster(const QImage &bild, Art art);
    static Bild ausMetafile(const QByteArray &daten, std::shared_ptr<const ::Metafile> metafile);
    static Bild ausFoto(const QImage &bild, const QByteArray &datei);

    Art art() const { return m_art; }
    bool leer() const { return m_art == Art::Leer; }
    QSize groesse() const;

    // The picture stretched to groesse (aspect ratio not kept).
    QImage zeichnen(const QSize &groesse) const;

    // The same, kept for the sizes asked for last, so that the window and the
    // video stream each stretch a picture once, however often they show it.
    // Copies of a picture share what is kept. neu: it had to be drawn now.
    QImage gezeichnet(const QSize &groesse, bool *neu = nullptr) const;
    // Keeps a stretched picture made elsewhere (on a loader's thread).
    void merken(const QImage &gezeichnet) const;
    // The picture at groesse if it is kept (genau), else the largest size
    // kept, to stretch until the right one is drawn; null when none is kept.
    QImage vorraetig(const QSize &groesse, bool *genau) const;

    // Bitmap as BMP, icon as ICO, metafile and the further formats as their
    // own bytes. fehler in German.
    // inhalt: what dateiInhalt() gave, when the caller has it already.
    bool speichern(const QString &pfad, QString *fehler, const QByteArray &inhalt = {}) const;
    // What speichern writes; empty when there is nothing to write.
    QByteArray dateiInhalt() const;

private:
    struct Vorrat;

    Art m_art = Art::Leer;
    std::shared_ptr<Vorrat> m_vorrat;
    QImage m_raster;
    QByteArray m_daten;
    std::shared_ptr<const ::Metafile> m_metafile;
};

struct Ladeergebnis
{
    Bild bild;
    QString fehler; // German; empty when the picture loaded
    bool ok() const { return fehler.isEmpty(); }
};

// The largest picture file the loader reads, of any kind.
qint64 groessteBilddatei();

// How pictures are read beyond the plain bitmaps, icons and metafiles.
struct Ladeart
{
    bool weitereFormate = false;
    // The largest size the picture is shown at: a JPEG far larger is decoded
    // at a half, a quarter or an eighth of its size, never below this.
    QSize ziel;
    // The most its decoded pixels may take, at 4 bytes each (a JPEG's at the
    // size it is decoded at), and so the largest bitmap file.
    qint64 grenze = bildgrenze::bytes;
};

// The further formats' file patterns ("*.png;*.jpg;…"), of those Qt can read here.
QString weitereMuster();
// Their names, for people ("PNG", "JPEG", …), in the same order.
QStringList weitereFormate();
// The patterns given (a chooser's own), and with the further formats theirs.
QString bildMuster(const QString &muster, bool weitereFormate);

// Where a picture of size bild lies in box with its proportions kept: as
// large as fits, centred.
QRect einpassen(const QRect &box, const QSize &bild);

// Bitmap and icon by their content, whatever the name's ending; an icon with
// several images gives its largest. Sizes beyond the image reader's
// allocation limit are refused before anything is decoded.
Ladeergebnis bilddatei_laden(const QString &pfad, const Ladeart &art = {});
// The same from an open device; pfad names the picture in messages.
Ladeergebnis bild_aus(QIODevice &datei, const QString &pfad, const Ladeart &art = {});
