#include "bild.h"

#include "bildio/bildumfang.h"
#include "dateien/ganzschreiben.h"
#include "dateien/regulaer.h"
#include "wmf/bildgrenze.h"
#include "wmf/bmp_kopf.h"
#include "wmf/dib_umfang.h"
#include "wmf/grossbild.h"
#include "wmf/metafile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

QString anzeigename(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// No bitmap within a pixel limit needs more than the limit and its headers.
qint64 groessteRasterdatei(qint64 grenze)
{
    return grenze + 1024 * 1024;
}

bool passtInsLimit(const QSize &s, qint64 grenze)
{
    // A size not known here is checked by the reader while decoding, against the program's limit.
    return !s.isValid() || bildgrenze::passt(s.width(), s.height(), grenze);
}

Ladeergebnis fehler(const QString &text)
{
    return {Bild(), text};
}

QString beschaedigt(const QString &pfad)
{
    return QStringLiteral("Die Bilddatei „%1“ ist beschädigt oder zu groß und kann nicht angezeigt werden.")
        .arg(anzeigename(pfad));
}

QString zuGross(const QString &pfad, qint64 breite, qint64 hoehe)
{
    return QStringLiteral("Das Bild „%1“ ist mit %2 × %3 Bildpunkten zu groß zum Anzeigen.")
        .arg(anzeigename(pfad))
        .arg(breite)
        .arg(hoehe);
}

QString keinBild(const QString &pfad, const Ladeart &art = {})
{
    if (art.weitereFormate)
        return QStringLiteral("„%1“ ist kein Bild in einem der Formate BMP, WMF, ICO, %2.")
            .arg(anzeigename(pfad), weitereMuster().remove(QStringLiteral("*.")).toUpper().replace(u';', QStringLiteral(", ")));
    return QStringLiteral("„%1“ ist kein Bild im Format BMP, WMF oder ICO.").arg(anzeigename(pfad));
}

QString unvollstaendig(const QString &pfad)
{
    return QStringLiteral("Die Bilddatei „%1“ ist unvollständig: es fehlen Bildpunkte, die ihr Kopf "
                          "verspricht (abgeschnitten oder noch nicht fertig kopiert).")
        .arg(anzeigename(pfad));
}

// The further formats by their first bytes, with their file endings.
struct Weiteres
{
    const char *art;
    QByteArrayView anfang;
    const char *muster;
};
const Weiteres weitere[] = {
    {"png", QByteArrayView("\x89PNG\r\n\x1a\n", 8), "*.png"},
    {"jpeg", QByteArrayView("\xFF\xD8\xFF", 3), "*.jpg;*.jpeg"},
    {"gif", QByteArrayView("GIF8", 4), "*.gif"},
    {"webp", QByteArrayView("RIFF", 4), "*.webp"},
    {"tiff", QByteArrayView("II*\0", 4), "*.tif;*.tiff"},
    {"tiff", QByteArrayView("MM\0*", 4), ""},
};

bool lesbar(const char *art)
{
    static const QList<QByteArray> formate = QImageReader::supportedImageFormats();
    return formate.contains(QByteArray(art));
}

// A further format from its whole file in memory. A JPEG far larger than
// the output is decoded smaller straight away; its orientation is applied.
Ladeergebnis fotoLaden(const QString &pfad, const QByteArray &bytes, const Ladeart &art)
{
    const Weiteres *w = nullptr;
    for (const Weiteres &k : weitere)
        if (bytes.startsWith(k.anfang) && (qstrcmp(k.art, "webp") != 0 || bytes.mid(8, 4) == "WEBP"))
            w = &k;
    if (!w || !lesbar(w->art))
        return fehler(keinBild(pfad, art));
    const QByteArray format(w->art);
    if ((format == "png" && !bildumfang::pngGanz(bytes)) || (format == "jpeg" && !bildumfang::jpegGanz(bytes)))
        return fehler(unvollstaendig(pfad));
    if (format == "jpeg")
        if (const qsizetype n = bildumfang::jpegDurchgaenge(bytes); n > bildumfang::jpegDurchgaengeGrenze)
            return fehler(QStringLiteral("Die Bilddatei „%1“ ist in %2 Durchgängen gespeichert (mehr als %3 schreibt kein "
                                         "Bildprogramm) und wird nicht angezeigt.")
                              .arg(anzeigename(pfad))
                              .arg(n)
                              .arg(bildumfang::jpegDurchgaengeGrenze));
    QImageReader::setAllocationLimit(bildgrenze::mebibytes);
    QByteArray kopie = bytes;
    QBuffer quelle(&kopie);
    quelle.open(QIODevice::ReadOnly);
    QImageReader leser(&quelle, format);
    leser.setAutoTransform(true);
    const QSize s = leser.size();
    if (!s.isValid())
        return fehler(beschaedigt(pfad));
    if (!bildgrenze::passt(s.width(), s.height()))
        return fehler(zuGross(pfad, s.width(), s.height()));
    QSize dekodiert = s;
    if (format == "jpeg" && art.ziel.isValid()) {
        QSize ziel = art.ziel;
        if (leser.transformation() & QImageIOHandler::TransformationRotate90)
            ziel.transpose();
        for (int teiler : {8, 4, 2})
            if (s.width() / teiler >= ziel.width() && s.height() / teiler >= ziel.height()) {
                dekodiert = QSize((s.width() + teiler - 1) / teiler, (s.height() + teiler - 1) / teiler);
                leser.setScaledSize(dekodiert);
                break;
            }
    }
    if (!bildgrenze::passt(dekodiert.width(), dekodiert.height(), art.grenze))
        return fehler(zuGross(pfad, s.width(), s.height()));
    QImage bild = leser.read();
    if (bild.isNull())
        return fehler(beschaedigt(pfad));
    if (bild.hasAlphaChannel()) {
        // Transparent parts on black, as a studio keys a logo.
        QImage flach(bild.size(), QImage::Format_RGB32);
        flach.fill(Qt::black);
        QPainter(&flach).drawImage(0, 0, bild);
        bild = flach;
    }
    // Kept no larger than the largest output needs: a camera's picture
    // would otherwise hold tens of megabytes for as long as it is on air.
    if (art.ziel.isValid() && bild.width() > art.ziel.width() && bild.height() > art.ziel.height()) {
        const QSize passend = bild.size().scaled(art.ziel, Qt::KeepAspectRatioByExpanding);
        if (passend.width() < bild.width())
            bild = bild.scaled(passend, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return {Bild::ausFoto(bild, bytes), {}};
}

// Bitmaps and icons from their whole file in memory: what the headers
// promise is measured before the reader sees it.
Ladeergebnis rasterLaden(const QString &pfad, QByteArray bytes, qint64 grenze)
{
    QImageReader::setAllocationLimit(bildgrenze::mebibytes);
    // Only bitmaps and icons, told by their first bytes: a text that happens
    // to begin like another format's file (a GIF, PBM or XPM heading) is no
    // picture here either, and no other format's reader is ever loaded
    // (asking every installed one costs a start tens of milliseconds).
    const QByteArray kopf = bytes.left(4);
    const QByteArray art = kopf.startsWith("BM")                        ? QByteArray("bmp")
                           : kopf == QByteArray::fromRawData("\0\0\1\0", 4) ? QByteArray("ico")
                           : kopf == QByteArray::fromRawData("\0\0\2\0", 4) ? QByteArray("cur")
                                                                          : QByteArray();
    const bool symbol = art == "ico" || art == "cur";
    if (art.isEmpty())
        return fehler(keinBild(pfad));
    // (Further formats are told apart before: see bild_aus.)
    if (!symbol) {
        // Measured before anything is decoded: a header that cannot be a
        // picture, a size beyond the limit, then pixels that are not all there.
        const auto k = dib::kopf(QByteArrayView(bytes).sliced(std::min<qsizetype>(bytes.size(), 14)));
        if (!k || k->breite <= 0 || k->hoehe == 0)
            return fehler(beschaedigt(pfad));
        if (!bildgrenze::passt(k->breite, std::abs(k->hoehe), grenze))
            return fehler(zuGross(pfad, k->breite, std::abs(k->hoehe)));
        if (!bildumfang::bmpGanz(bytes))
            return fehler(unvollstaendig(pfad));
        if (bmp_kopf::brauchtV4Kopf(bytes))
            bytes = bmp_kopf::mitV4Kopf(bytes);
    }
    QBuffer quelle(&bytes);
    quelle.open(QIODevice::ReadOnly);
    QImageReader leser(&quelle, art);
    leser.setAutoTransform(false);
    if (!leser.canRead())
        return fehler(keinBild(pfad));

    // An icon holds several images; the largest gives the sharpest picture.
    std::vector<std::pair<qint64, int>> kandidaten;
    const int anzahl = symbol ? std::clamp(leser.imageCount(), 1, 256) : 1;
    for (int i = 0; i < anzahl; ++i) {
        if (symbol && !leser.jumpToImage(i))
            break;
        const QSize s = leser.size();
        kandidaten.push_back({s.isValid() ? qint64(s.width()) * s.height() : 0, i});
    }
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });

    QString letzterFehler;
    for (const auto &[flaeche, index] : kandidaten) {
        if (symbol && !bildumfang::icoBildGanz(bytes, index)) {
            letzterFehler = QStringLiteral("Die Symboldatei „%1“ ist unvollständig: ihrem Bild fehlen Bildpunkte "
                                           "(abgeschnitten oder noch nicht fertig kopiert).")
                                .arg(anzeigename(pfad));
            continue;
        }
        if (symbol)
            leser.jumpToImage(index);
        // An icon's image is measured by its own header (an image in PNG
        // form by its IHDR), which its directory entry may belie.
        const QSize echt = symbol ? bildumfang::icoBildGroesse(bytes, index) : QSize();
        const QSize s = echt.isValid() ? echt : leser.size();
        if (!passtInsLimit(s, grenze)) {
            letzterFehler = zuGross(pfad, s.width(), s.height());
            continue;
        }
        const QImage bild = symbol ? leser.read() : dib::lesen(leser, *dib::kopf(QByteArrayView(bytes).sliced(14)));
        if (!bild.isNull())
            return {Bild::ausRaster(bild, symbol ? Bild::Art::Symbol : Bild::Art::Bitmap), {}};
        letzterFehler = beschaedigt(pfad);
    }
    return fehler(letzterFehler.isEmpty() ? keinBild(pfad) : letzterFehler);
}

} // namespace

// The stretched pictures kept, newest first: three sizes are enough for the
// window, the stream and the air screen.
struct Bild::Vorrat
{
    std::mutex schutz;
    std::vector<QImage> bilder;
    // The window's, the stream's and the air screen's, and one on its way.
    static constexpr size_t groesste = 4;

    void merken(const QImage &bild)
    {
        std::lock_guard<std::mutex> sperre(schutz);
        bilder.erase(std::remove_if(bilder.begin(), bilder.end(),
                                    [&](const QImage &b) { return b.size() == bild.size(); }),
                     bilder.end());
        bilder.insert(bilder.begin(), bild);
        if (bilder.size() > groesste)
            bilder.pop_back();
    }
};

Bild::Bild() : m_vorrat(std::make_shared<Vorrat>())
{
}

QImage Bild::gezeichnet(const QSize &groesse, bool *neu) const
{
    bool genau = false;
    if (const QImage vorhanden = vorraetig(groesse, &genau); genau) {
        if (neu)
            *neu = false;
        return vorhanden;
    }
    const QImage bild = zeichnen(groesse);
    if (!bild.isNull())
        m_vorrat->merken(bild);
    if (neu)
        *neu = true;
    return bild;
}

QImage Bild::vorraetig(const QSize &groesse, bool *genau) const
{
    std::lock_guard<std::mutex> sperre(m_vorrat->schutz);
    QImage groesstes;
    for (const QImage &b : m_vorrat->bilder) {
        if (b.size() == groesse) {
            *genau = true;
            return b;
        }
        if (qint64(b.width()) * b.height() > qint64(groesstes.width()) * groesstes.height())
            groesstes = b;
    }
    *genau = false;
    return groesstes;
}

void Bild::merken(const QImage &gezeichnet) const
{
    if (!gezeichnet.isNull())
        m_vorrat->merken(gezeichnet);
}

Bild Bild::ausRaster(const QImage &bild, Art art)
{
    Bild b;
    b.m_art = art;
    b.m_raster = bild;
    return b;
}

Bild Bild::ausFoto(const QImage &bild, const QByteArray &datei)
{
    Bild b;
    b.m_art = Art::Foto;
    b.m_raster = bild;
    b.m_daten = datei;
    return b;
}

Bild Bild::ausMetafile(const QByteArray &daten, std::shared_ptr<const ::Metafile> metafile)
{
    Bild b;
    b.m_art = Art::Metafile;
    b.m_daten = daten;
    b.m_metafile = std::move(metafile);
    return b;
}

QSize Bild::groesse() const
{
    return m_metafile ? m_metafile->natuerlicheGroesse() : m_raster.size();
}

QImage Bild::zeichnen(const QSize &groesse) const
{
    if (groesse.isEmpty())
        return {};
    if (m_metafile) {
        // Played at the target's own size: lines and text stay sharp. White
        // paper beneath, as the drawing programs that made them assume.
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        if (bild.isNull())
            return {};
        bild.fill(Qt::white);
        QPainter maler(&bild);
        m_metafile->abspielen(maler, QRectF(QPointF(0, 0), QSizeF(groesse)), &bild);
        return bild;
    }
    if (m_raster.isNull())
        return {};
    return m_raster.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray Bild::dateiInhalt() const
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    switch (m_art) {
    case Art::Bitmap:
        return m_raster.save(&puffer, "BMP") ? bytes : QByteArray();
    case Art::Symbol:
        return m_raster.save(&puffer, "ICO") ? bytes : QByteArray();
    case Art::Metafile:
    case Art::Foto:
        return m_daten;
    case Art::Leer:
        break;
    }
    return {};
}

bool Bild::speichern(const QString &pfad, QString *fehler, const QByteArray &inhalt) const
{
    const QByteArray bytes = inhalt.isEmpty() ? dateiInhalt() : inhalt;
    const QString warum = bytes.isEmpty() ? QStringLiteral("Es ist kein Bild geladen.") : ganzschreiben::datei(pfad, bytes);
    if (!warum.isEmpty() && fehler)
        *fehler = QStringLiteral("Das Bild konnte nicht als „%1“ gespeichert werden.\n%2").arg(anzeigename(pfad), warum);
    return warum.isEmpty();
}

qint64 groessteBilddatei()
{
    return std::max(groessteRasterdatei(bildgrenze::bytes), wmf::maxDateigroesse);
}

QString weitereMuster()
{
    QStringList muster;
    for (const Weiteres &w : weitere)
        if (*w.muster && lesbar(w.art))
            muster << QString::fromLatin1(w.muster);
    return muster.join(u';');
}

QStringList weitereFormate()
{
    QStringList namen;
    for (const Weiteres &w : weitere)
        if (*w.muster && lesbar(w.art) && !namen.contains(QString::fromLatin1(w.art).toUpper()))
            namen << QString::fromLatin1(w.art).toUpper();
    return namen;
}

QString bildMuster(const QString &muster, bool weitereFormate)
{
    const QString dazu = weitereFormate ? weitereMuster() : QString();
    return dazu.isEmpty() ? muster : muster + u';' + dazu;
}

QRect einpassen(const QRect &box, const QSize &bild)
{
    if (bild.isEmpty() || box.isEmpty())
        return box;
    const QSize s = bild.scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.left() + (box.width() - s.width()) / 2, box.top() + (box.height() - s.height()) / 2, s.width(),
                 s.height());
}

Ladeergebnis bilddatei_laden(const QString &pfad, const Ladeart &art)
{
    QFile datei;
    switch (regulaer::oeffnen(datei, pfad)) {
    case regulaer::Oeffnung::Offen:
        return bild_aus(datei, pfad, art);
    case regulaer::Oeffnung::Fehlt:
        return fehler(QStringLiteral("Das Bild „%1“ ist nicht vorhanden.").arg(anzeigename(pfad)));
    case regulaer::Oeffnung::NichtLesbar:
        break;
    }
    return fehler(QStringLiteral("Das Bild „%1“ lässt sich nicht öffnen.").arg(anzeigename(pfad)));
}

Ladeergebnis bild_aus(QIODevice &datei, const QString &pfad, const Ladeart &art)
{
    if (datei.size() == 0)
        return fehler(QStringLiteral("Die Bilddatei „%1“ ist leer.").arg(anzeigename(pfad)));
    const QByteArray kopf = datei.peek(18);
    if (wmf::istMetafile(kopf)) {
        if (datei.size() > wmf::maxDateigroesse)
            return fehler(QStringLiteral("Die Metafile-Datei „%1“ ist zu groß zum Anzeigen.").arg(anzeigename(pfad)));
        const QByteArray daten = datei.readAll();
        QString grund;
        auto metafile = Metafile::laden(daten, &grund);
        if (!metafile)
            return fehler(QStringLiteral("Die Metafile-Datei „%1“ kann nicht angezeigt werden.\n%2")
                              .arg(anzeigename(pfad), grund));
        return {Bild::ausMetafile(daten, std::move(metafile)), {}};
    }
    // The whole file, read once: a picture is measured and decoded from what
    // was read, never from a file that may grow meanwhile. No bitmap within
    // the pixel limit needs more than the limit and its headers.
    const qint64 groesse = datei.size();
    if (groesse > groessteRasterdatei(art.grenze))
        return fehler(QStringLiteral("Die Bilddatei „%1“ ist zu groß zum Anzeigen.").arg(anzeigename(pfad)));
    // A bitmap is read into huge pages (wmf/grossbild.h): its bytes live no
    // longer than this load.
    if (kopf.startsWith("BM")) {
        const grossbild::Puffer puffer(groesse);
        const qint64 gelesen = datei.read(puffer.daten(), groesse);
        return rasterLaden(pfad, puffer.ansicht(std::max<qint64>(gelesen, 0)), art.grenze);
    }
    QByteArray bytes = datei.read(groesse);
    const bool symbol = bytes.startsWith(QByteArrayView("\0\0\1\0", 4)) || bytes.startsWith(QByteArrayView("\0\0\2\0", 4));
    if (art.weitereFormate && !symbol)
        return fotoLaden(pfad, bytes, art);
    return rasterLaden(pfad, std::move(bytes), art.grenze);
}
