#pragma once
// The side file beside the settings record: what the 322-byte record cannot
// hold, in a small INI file of its own ("flimmrix.ini") in the station
// folder, written atomically whenever one of its values changes, so that a
// station comes back on air as it was after a power cut. A missing or broken
// file, or a value out of range, means the defaults, never an error; the
// record itself stays exactly as it is.
//
//   [Sendung]
//   Flaeche=1920x1030   the window's client area when the settings were last
//                       saved: without a screen, the air picture is laid out
//                       at this size, so that call sign and ticker stand where
//                       the operator put them
//   Bildwechsel=30      the automatic picture change runs, every 1, 10, 30 or
//                       60 seconds (0: stopped)
//   Sendeschirm=2       the air screen is shown on screen 2 (0: not shown)
//   Laufschrift=100     the ticker's interval: 100, 300 or 600 ms
//   Sendeweg=["--ts","udp://192.168.1.50:1234","--dvb","s2,333,2/3,qpsk"]
//                       the video stream, as the options that start it (a
//                       JSON list, one line); none: no stream
//   Fernsteuerung=1     the remote control runs (0: off)
//   FernsteuerungOrt=127.0.0.1:8088
//                       where it listens
//   FernsteuerungPasswort=pbkdf2-sha256$…
//                       its password, only as a salted key
//   WeitereBildformate=1
//                       PNG, JPEG and the like are pictures too (0: BMP, WMF,
//                       ICO only)
//   SeitenverhaeltnisBehalten=1
//                       pictures keep their proportions (0: stretched)
//   Randfarbe=#000000   beside a picture that keeps them
//   Uhr=1               the clock is shown (UhrDatum=1 with the date,
//                       UhrUtc=1 in UTC), at UhrOrt=1500,1500 (twips from
//                       the client area's corner), UhrFarbe=#FFFFFF on
//                       UhrGrund=#000000, in UhrSchrift=Courier New,24,1,0
//                       (face, points, bold, italic)
//   Zuspielung=udp://239.1.2.3:5000
//                       the live input (none: no input), its programme
//                       ZuspielungDienst=… (service id or name), the switch's
//                       times ZuspielungHalten=2000, ZuspielungAbfall=1000,
//                       ZuspielungStandbild=0 (ms), ZuspielungZeitlimit=0
//                       (minutes), over it ZuspielungLaufschrift=0 and
//                       ZuspielungUhr=1; Vorrang=1 (0: test card always,
//                       2: the input whenever it sends)
//
// The password fails closed: a line that looks like its key but is not one
// (another spelling of the key, a value of another shape, the key twice)
// means the remote control does not start, with the reason; such lines are
// written back as they were (in a section of their own, where they fail
// closed again) until a new password replaces them. A file that
// holds a key or a streaming server's address (with its stream key) is made
// readable by its owner alone whenever it is written or read.

#include <QSize>
#include <QString>
#include <QStringList>

#include "kennung/kennung.h"
#include "zuspielung/zuspielangaben.h"

#include <optional>

namespace seitendatei {

inline const QString name = QStringLiteral("flimmrix.ini");

struct Daten
{
    std::optional<QSize> flaeche; // 100 x 100 to 8192 x 8192
    int bildwechsel = 0;
    int sendeschirm = 0;          // counted from 1, up to hoechsterSchirm
    static constexpr int hoechsterSchirm = 16;
    int laufschrift = 0;          // 0: the start's own speed
    QStringList sendeweg;         // empty: no video stream
    bool fernsteuerung = false;
    QString fernOrt;              // empty: 127.0.0.1 and the usual port
    QString fernPasswort;         // empty: none
    // Why the password cannot be trusted (German); empty when it can. The
    // lines that made it so, kept as they were.
    QString fernPasswortFehler;
    QStringList fernPasswortZeilen;
    bool weitereBildformate = false;
    bool seitenverhaeltnis = false;
    quint32 randfarbe = 0x000000; // 0xRRGGBB
    struct Uhr
    {
        bool an = false, datum = false, utc = false;
        int links = 1500, oben = 1500; // twips
        quint32 farbe = 0xFFFFFF, grund = 0x000000;
        QString schrift = QStringLiteral("Courier New");
        int punkte = 24; // kleinstePunkte to groesstePunkte
        static constexpr int kleinstePunkte = 4, groesstePunkte = 200;
        bool fett = true, kursiv = false;
        bool operator==(const Uhr &o) const
        {
            return an == o.an && datum == o.datum && utc == o.utc && links == o.links && oben == o.oben
                   && farbe == o.farbe && grund == o.grund && schrift == o.schrift && punkte == o.punkte
                   && fett == o.fett && kursiv == o.kursiv;
        }
    } uhr;
    Zuspielangaben zuspielung;
    Vorrang vorrang = Vorrang::WennGueltig;
    // The identification: every minuten (0: never), for sekunden; the
    // locator beneath the call sign when set.
    struct Kennung
    {
        int minuten = 0;
        int sekunden = kennung::sekundenVorgabe;
        QString locator;
        bool operator==(const Kennung &o) const
        {
            return minuten == o.minuten && sekunden == o.sekunden && locator == o.locator;
        }
    } kennung;

    // Whether the file holds a secret: the remote's key, or a streaming
    // server's address with its stream key. Such a file is its owner's alone.
    bool geheim() const
    {
        return !fernPasswort.isEmpty() || !fernPasswortZeilen.isEmpty() || sendeweg.contains(QStringLiteral("--rtmp"))
               || zuspielung.adresse.startsWith(QLatin1String("rtmp"), Qt::CaseInsensitive);
    }

    // A new password (empty: none) in place of whatever was there.
    void passwortSetzen(const QString &form)
    {
        fernPasswort = form;
        fernPasswortFehler.clear();
        fernPasswortZeilen.clear();
    }

    bool operator==(const Daten &o) const
    {
        return flaeche == o.flaeche && bildwechsel == o.bildwechsel && sendeschirm == o.sendeschirm
               && laufschrift == o.laufschrift && sendeweg == o.sendeweg && fernsteuerung == o.fernsteuerung && fernOrt == o.fernOrt
               && fernPasswort == o.fernPasswort && fernPasswortFehler == o.fernPasswortFehler
               && fernPasswortZeilen == o.fernPasswortZeilen && weitereBildformate == o.weitereBildformate
               && seitenverhaeltnis == o.seitenverhaeltnis && randfarbe == o.randfarbe && uhr == o.uhr
               && zuspielung == o.zuspielung && vorrang == o.vorrang && kennung == o.kennung;
    }
};

// Read from the file's text; what is out of range is left at its default.
Daten aus(const QByteArray &text);
QByteArray text(const Daten &d);

// The side file of ordner; the defaults when there is none or it is broken.
Daten lesen(const QString &ordner);
// Writes it whole or not at all; empty when written, else why not (German):
// the file on disk is then as it was.
QString schreiben(const QString &ordner, const Daten &d);

} // namespace seitendatei
