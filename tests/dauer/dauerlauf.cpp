// The program on air for a long time, worked as an operator works it: the
// ticker at "Schrift schnell", the automatic picture change at its 1 s test
// interval over a folder of bitmaps, icons and metafiles (some of them
// broken), the text chooser and the picture chooser opened and left again
// and again, and "Einstellungen speichern" every minute, the file read back
// after each save. Prints resident memory at the start, after a minute and
// at the end, the share of a processor core, the longest ticker interval and
// how many pictures changed. Fails when the ticker stutters, when memory
// keeps growing, when a saved file does not read back as the record in the
// program, or when no picture changed.
//
//   dauerlauf STATIONSORDNER SEKUNDEN
// Run under X with a window manager; the folder is filled here.

#include "../wmf_bauer.h"

#include "bench/messen.h"
#include "bildio/bildweg.h"
#include "fenster/form1.h"
#include "start/station.h"
#include "oberflaeche/meldungen.h"
#include "einstellungen/config_codec.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Notes go to stderr and are counted: nothing may cover the picture.
class Mitschrift : public Meldungen
{
public:
    int hinweise = 0;
    void hinweis(QWidget *, const QString &text) override
    {
        ++hinweise;
        std::fprintf(stderr, "Hinweis: %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
    }
    bool frage(QWidget *, const QString &text) override
    {
        std::fprintf(stderr, "Frage: %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
        return false;
    }
};

// At "Schrift schnell" a step is due every 100 ms; half a step more is
// where a stutter starts to show.
constexpr double grenzeTickerMs = 150;
// Growth from the first minute to the end; what the caches hold is in by then.
constexpr double grenzeZuwachsMiB = 8;

double residentMiB()
{
    return messen::residentKiB() / 1024.0;
}

void schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
}

// The station's pictures: large and small bitmaps, icons, metafiles, and a
// few that cannot be shown.
void bilderAnlegen(const QString &ordner)
{
    const QDir d(ordner);
    for (int i = 0; i < 4; ++i) {
        QImage bild(1920, 1080, QImage::Format_RGB32);
        bild.fill(QColor::fromHsv(i * 80, 200, 200));
        bild.save(d.filePath(QStringLiteral("karte%1.bmp").arg(i)), "BMP");
    }
    for (int i = 0; i < 2; ++i) {
        QImage symbol(64, 64, QImage::Format_ARGB32);
        symbol.fill(QColor::fromHsv(40 + i * 120, 255, 255));
        symbol.save(d.filePath(QStringLiteral("zeichen%1.ico").arg(i)), "ICO");
    }
    for (int i = 0; i < 2; ++i) {
        WmfBauer b(QRect(0, 0, 1000, 800));
        b.fenster(0, 0, 1000, 800).pinsel(0, qRgb(200, 40 * i, 90)).stift(0, 20, qRgb(0, 0, 0));
        b.rechteck(100, 100, 900, 700).ellipse(200, 150, 800, 650);
        schreibe(d.filePath(QStringLiteral("zeichnung%1.wmf").arg(i)), b.fertig());
    }
    QFile karte(d.filePath(QStringLiteral("karte0.bmp")));
    karte.open(QIODevice::ReadOnly);
    schreibe(d.filePath(QStringLiteral("halb.bmp")), karte.read(karte.size() / 2));
    schreibe(d.filePath(QStringLiteral("leer.bmp")), QByteArray());
    schreibe(d.filePath(QStringLiteral("notiz.bmp")), "Dies ist kein Bild.\r\n");
    schreibe(d.filePath(QStringLiteral("kaputt.wmf")), QByteArray("\xD7\xCD\xC6\x9A\0\0", 6));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: dauerlauf STATIONSORDNER SEKUNDEN\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    const double sekunden = std::atof(argv[2]);
    bilderAnlegen(ordner);
    schreibe(QDir(ordner).filePath(QStringLiteral("zwei.txt")), "Zweiter Text\r\nmit zwei Zeilen\r\n");

    Mitschrift meldungen;
    QRandomGenerator zufall(2026);
    std::vector<qint64> ticks;
    int wechsel = 0;
    int speicherungen = 0;
    int falschGespeichert = 0;
    double speicherStart = 0, speicherMinute = 0, speicherEnde = 0;
    double cpuStart = 0;
    QElapsedTimer uhr;
    Form1 *fenster = nullptr;
    const auto aktion = [&fenster](const char *name) { return fenster->findChild<QAction *>(QLatin1String(name)); };
    const auto knopf = [&fenster](const char *name) { return fenster->findChild<QPushButton *>(QLatin1String(name)); };
    const auto liste = [&fenster](const char *name) { return fenster->findChild<QListWidget *>(QLatin1String(name)); };
    // Takes a random entry of the list and leaves by "OK", or leaves by "Abbrechen".
    const auto verlassen = [&](const char *listenname, const char *ok, const char *abbruch, bool nehmen) {
        QListWidget *l = liste(listenname);
        if (nehmen && l && l->count() > 0) {
            l->setCurrentRow(zufall.bounded(l->count()));
            knopf(ok)->click();
        }
        if (knopf(abbruch) && knopf(abbruch)->isVisible())
            knopf(abbruch)->click();
    };
    const auto wechselStarten = [&] {
        aktion("auto_go")->trigger();
        knopf("auto_start")->click();
    };

    station::Einbau einbau;
    einbau.ordner = ordner;
    einbau.meldungen = &meldungen;
    einbau.gestartet = [&](Form1 &form) {
        fenster = &form;
        QObject::connect(form.findChild<Bildweg *>(), &Bildweg::erledigt, &form,
                         [&](const QString &, const QString &fehler, Bildweg::Anlass) {
                             wechsel += fehler.isEmpty();
                         });

        QTimer::singleShot(2000, &form, [&] {
            aktion("s_schnell")->trigger();
            wechselStarten();
            QObject::connect(form.findChild<QTimer *>(QStringLiteral("Timer1")), &QTimer::timeout, &form,
                             [&] { ticks.push_back(uhr.nsecsElapsed()); });
            speicherStart = residentMiB();
            cpuStart = messen::prozesszeitS();
            uhr.start();

            auto *text = new QTimer(&form);
            QObject::connect(text, &QTimer::timeout, &form, [&, nehmen = false]() mutable {
                aktion("waehleText")->trigger();
                nehmen = !nehmen;
                QTimer::singleShot(700, &form, [&, nehmen] { verlassen("File2", "ok_textdatei", "abbruch_Textdatei", nehmen); });
            });
            text->start(9000);

            auto *bild = new QTimer(&form);
            QObject::connect(bild, &QTimer::timeout, &form, [&, nehmen = false]() mutable {
                aktion("auto_stop")->trigger();
                aktion("ladBildneu")->trigger();
                nehmen = !nehmen;
                QTimer::singleShot(700, &form, [&, nehmen] {
                    verlassen("File1", "OK_Befehl", "abbruch_befehl", nehmen);
                    wechselStarten();
                });
            });
            bild->start(13000);

            auto *speichern = new QTimer(&form);
            QObject::connect(speichern, &QTimer::timeout, &form, [&] {
                aktion("configspeichern")->trigger();
                ++speicherungen;
                QFile datei(QDir(ordner).filePath(QStringLiteral("flimmrix.cfg")));
                const QByteArray gelesen = datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
                if (gelesen != config_codec::kodieren(form.zustand().config_satz))
                    ++falschGespeichert;
            });
            speichern->start(60000);

            QTimer::singleShot(60000, &form, [&] { speicherMinute = residentMiB(); });
            QTimer::singleShot(int(sekunden * 1000), &app, [&] {
                speicherEnde = residentMiB();
                app.quit();
            });
        });
    };
    const int status = station::ausfuehren(app, {}, einbau);

    const double cpu = messen::prozesszeitS() - cpuStart;
    const double wand = uhr.nsecsElapsed() / 1e9;
    double laengster = 0;
    for (size_t i = 1; i < ticks.size(); ++i)
        laengster = std::max(laengster, (ticks[i] - ticks[i - 1]) / 1e6);
    std::printf("Dauerlauf %.0f s: %d Bildwechsel, %zu Laufschrift-Schritte, %d Hinweise\n", wand, wechsel,
                ticks.size(), meldungen.hinweise);
    std::printf("Speicher: Anfang %.1f MiB, nach 1 Minute %.1f MiB, Ende %.1f MiB\n", speicherStart, speicherMinute,
                speicherEnde);
    std::printf("Rechenzeit: %.2f s, %.2f %% eines Kerns\n", cpu, 100 * cpu / wand);
    std::printf("Längster Abstand der Laufschrift: %.1f ms\n", laengster);
    std::printf("Einstellungen gespeichert: %d, davon falsch zurückgelesen: %d\n", speicherungen, falschGespeichert);

    // What an operator would notice: a stutter of the ticker, memory that
    // keeps growing, settings that do not read back, pictures that stop.
    bool gut = true;
    const auto pruefe = [&gut](bool bedingung, const char *text) {
        if (!bedingung) {
            std::printf("FEHLER: %s\n", text);
            gut = false;
        }
    };
    pruefe(status == 0, "das Programm endete nicht mit 0");
    pruefe(!ticks.empty() && laengster <= grenzeTickerMs, "die Laufschrift stockte (Abstand über 150 ms)");
    // A run shorter than a minute and a half says nothing about growth.
    if (speicherMinute > 0 && wand >= 90)
        pruefe(speicherEnde - speicherMinute <= grenzeZuwachsMiB, "der Speicher wuchs nach der ersten Minute um mehr als 8 MiB");
    pruefe(falschGespeichert == 0, "gespeicherte Einstellungen lasen sich anders zurück");
    pruefe(wechsel > 0, "kein Bild wurde gewechselt");
    return gut ? 0 : 1;
}
