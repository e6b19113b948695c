/*
 * Turns the argument list into a filled Aufruf and builds the usage text, both from the static
 * table in angaben(). For each argument aufrufLesen looks up the row with finden and lets the
 * row's own function check the value and write it into the call. Rules that involve several
 * options wait until the loop has ended, so those options may come in either order. The first
 * problem ends the reading, and its German reason comes back in the field fehler. A new option
 * therefore needs a row in the table, plus a check after the loop if it depends on others.
 */
#include "aufruf.h"

#include "einstellungen/seitendatei.h"
#include "gemeinsam/takte.h"
#include "zuspielung/zuspielangaben.h"
#include "video/dvb.h"

#include <optional>

namespace {

// Which video streams an option belongs to.
enum Fuer { Immer = 0, Y4m = 1, Ts = 2, Rtmp = 4, Kodiert = Ts | Rtmp, Video = Y4m | Ts | Rtmp };

// One option: its names, the value it takes (none for a switch), its help
// text (lines joined by "\n"), and how it reads its value into the call; a
// German reason when it cannot. An option of a video stream is refused
// without one.
struct Angabe
{
    // Every spelling that finden accepts for this option, compared as a whole and
    // case-sensitively. A form such as "--ts=ZIEL" matches no row and ends as an unknown option.
    QStringList namen;
    QString wert;
    QString hilfe;
    // A plain function pointer, so the lambdas in the table can capture nothing and reach the call
    // through a alone. An empty return means the value was taken; anything else becomes the error
    // text and stops the reading.
    QString (*lesen)(Aufruf &a, const QString &wert);
    // A bit mask of the streams the option fits, tested only after all arguments are read. Immer
    // is 0, so such an option is left out of that test.
    int fuer = Immer;
};

// Shared by the three target options. A second target is refused whatever its kind, so "--ts A
// --ts B" fails just like "--ts A --y4m B". The target text is stored as given.
QString videoZiel(Aufruf &a, sendeweg::Art art, const QString &ziel)
{
    if (a.video)
        return QStringLiteral("Es geht nur ein Video je Lauf: „--y4m“, „--ts“ oder „--rtmp“.");
    // aufrufLesen compares this flag before and after the row's function to recognise a target
    // option, so it must be set here and not later.
    a.video = true;
    a.weg.art = art;
    a.weg.ziel = ziel;
    return QString();
}

// Writes pid only when the text could be read; otherwise the previous value stays and the reason
// goes back to the caller. Whether the three PIDs differ is checked in aufrufLesen, once all of
// them are known.
QString pidSetzen(int &pid, const QString &w)
{
    QString grund;
    const auto p = sendeweg::pidLesen(w, &grund);
    if (p)
        pid = *p;
    return grund;
}

// Digits only (a sign allowed), nothing around them.
std::optional<int> ganzeZahl(const QString &text)
{
    bool ok = false;
    const int zahl = text.toInt(&ok);
    // toInt skips white space around the number, so " 5" would pass without the comparison with
    // the trimmed text. "+5" does pass and gives 5; a caller that wants no sign has to refuse it
    // itself.
    return ok && text.trimmed() == text ? std::optional(zahl) : std::nullopt;
}

// The one table behind parsing, help and the list of names. The order of the rows is the order of
// the help text.
const QList<Angabe> &angaben()
{
    // Built on the first call and constant from then on, which is why finden may hand out pointers
    // into it. The texts put together with values from takte and dvb are also formed just that
    // once.
    static const QList<Angabe> tafel{
        {{QStringLiteral("--station")}, QStringLiteral("ORDNER"),
         QStringLiteral("der Stationsordner mit Einstellungen, Bildern und Texten\n"
                        "(sonst der Ordner des Programms, wenn er beschreibbar ist,\n"
                        "sonst $XDG_DATA_HOME/flimmrix, meist ~/.local/share/flimmrix)"),
         [](Aufruf &a, const QString &w) {
             a.station = w;
             return QString();
         }},
        {{QStringLiteral("--sendeschirm")}, QStringLiteral("N"),
         QStringLiteral("das Sendebild allein im Vollbild auf Bildschirm N (ab 1);\n"
                        "0: diesmal ohne Sendeschirm"),
         [](Aufruf &a, const QString &w) {
             const auto n = ganzeZahl(w);
             // 0 passes on purpose: it is stored like a screen number and means no screen for this
             // run, while an empty optional means the option was not given.
             if (!n || *n < 0 || *n > seitendatei::Daten::hoechsterSchirm)
                 return QStringLiteral("„--sendeschirm %1“ geht nicht: die Nummer eines Bildschirms, ab 1 (0: keiner).").arg(w);
             a.sendeschirm = *n;
             return QString();
         }},
        {{QStringLiteral("--bildwechsel")}, takte::aufzaehlung(takte::bildwechselOderAus, QStringLiteral("|"), QStringLiteral("|")),
         QStringLiteral("den automatischen Bildwechsel gleich beim Start einschalten\n(0: diesmal aus)"),
         [](Aufruf &a, const QString &w) {
             const auto s = ganzeZahl(w);
             // The check runs against the list that includes the value for off; the message names
             // the real intervals and the off value separately.
             if (!s || !takte::enthaelt(takte::bildwechselOderAus, *s))
                 return QStringLiteral("„--bildwechsel %1“ geht nicht: %2 Sekunden (%3: aus).")
                     .arg(w, takte::aufzaehlung(takte::bildwechsel), QString::number(takte::aus));
             a.bildwechsel = *s;
             return QString();
         }},
        {{QStringLiteral("--y4m")}, QStringLiteral("ZIEL"),
         QStringLiteral("das Sendebild als YUV4MPEG2-Video in eine Datei, eine\nbenannte Pipe oder mit - auf die Standardausgabe"),
         [](Aufruf &a, const QString &w) { return videoZiel(a, sendeweg::Art::Y4m, w); }},
        {{QStringLiteral("--ts")}, QStringLiteral("ZIEL"),
         QStringLiteral("das Sendebild als DVB-Transportstrom für einen Modulator:\n"
                        "udp://RECHNER:PORT, srt://RECHNER:PORT, eine Datei, eine\n"
                        "benannte Pipe oder - (braucht --dvb oder --ts-rate)"),
         [](Aufruf &a, const QString &w) { return videoZiel(a, sendeweg::Art::Ts, w); }},
        {{QStringLiteral("--rtmp")}, QStringLiteral("URL"),
         QStringLiteral("das Sendebild als H.264 mit AAC zu einem Streaming-Server,\n"
                        "etwa rtmp://server/live/SCHLÜSSEL (rtmps:// verschlüsselt);\n"
                        "ist er weg, wird neu verbunden"),
         [](Aufruf &a, const QString &w) { return videoZiel(a, sendeweg::Art::Rtmp, w); }},
        {{QStringLiteral("--format")}, QStringLiteral("BREITExHÖHE@BILDER"),
         QStringLiteral("Größe und Bildrate des Videos (Vorgabe 720x576@25)"),
         [](Aufruf &a, const QString &w) {
             QString grund;
             const auto f = y4m::formatLesen(w, &grund);
             if (!f)
                 return grund;
             // Copied field by field so that seiten keeps its value: "--seitenverhaeltnis 16:9
             // --format 720x576@25" gives the same result as the reverse order.
             a.weg.format.breite = f->breite;
             a.weg.format.hoehe = f->hoehe;
             a.weg.format.bilder = f->bilder;
             return QString();
         },
         Video},
        {{QStringLiteral("--seitenverhaeltnis")}, QStringLiteral("4:3|16:9"),
         QStringLiteral("die Form eines Rundfunk-SD-Videos (720x576, 720x480 oder\ndaraus verkleinert wie 704x576 oder 352x288)"),
         [](Aufruf &a, const QString &w) {
             QString grund;
             const auto s = y4m::seitenLesen(w, &grund);
             if (!s)
                 return grund;
             a.weg.format.seiten = *s;
             return QString();
         },
         Video},
        {{QStringLiteral("--codec")}, QStringLiteral("h264|h265|mpeg2"),
         QStringLiteral("der Video-Codec (Vorgabe h264)"),
         [](Aufruf &a, const QString &w) {
             QString grund;
             const auto c = sendeweg::codecLesen(w, &grund);
             if (c)
                 a.weg.codec = *c;
             return grund;
         },
         Kodiert},
        {{QStringLiteral("--ton")}, QStringLiteral("stille|1khz[,morse[=WPM[/HZ]]|,sprache][,allein]"),
         QStringLiteral("ein Ton auf eigener PID: Stille oder ein 1-kHz-Prüfton\n(MPEG-1 Layer II, zum Server AAC); Vorgabe: kein Ton;\n"
                        "darin bei jeder Kennung das Rufzeichen gemorst (Vorgabe 20 WPM, 800 Hz)\n"
                        "oder gesprochen, über dem Ton oder allein"),
         [](Aufruf &a, const QString &w) {
             QString grund;
             const auto t = sendeweg::tonwahlLesen(w, &grund);
             if (t) {
                 // Tone and identification come from one value and are replaced together, so a
                 // repeated --ton leaves nothing of the earlier choice.
                 a.weg.ton = t->ton;
                 a.weg.kennton = t->kennton;
             }
             return grund;
         },
         Kodiert},
        {{QStringLiteral("--dvb")}, QStringLiteral("NORM"),
         QStringLiteral("die Rate aus den Werten des Modulators (SR in kS/s):\n"
                        "s,SR,FEC                       DVB-S, QPSK\n"
                        "s2,SR,FEC,KONST[,kurz][,piloten]  DVB-S2: %1\n"
                        "t,BANDBREITE_KHZ,KONST,FEC,SCHUTZ DVB-T: %2; %3\n"
                        "etwa s2,333,2/3,qpsk oder t,2000,qpsk,1/2,1/4")
             .arg(dvb::s2Konstellationen().join(QStringLiteral(", ")), dvb::tKonstellationen().join(QStringLiteral(", ")),
                  dvb::schutzintervalle().join(QStringLiteral(", "))),
         [](Aufruf &a, const QString &w) {
             QString grund;
             const auto r = dvb::tsRate(w, &grund);
             if (!r)
                 return grund;
             // The text of the norm is kept beside the rate worked out from it. Both are written
             // only after dvb::tsRate has accepted the text, so a refused norm changes neither.
             a.weg.norm = w;
             a.weg.tsRate = *r;
             return QString();
         },
         Ts},
        {{QStringLiteral("--ts-rate")}, QStringLiteral("BIT/S"),
         QStringLiteral("die Rate des Transportstroms selbst, etwa 440310 oder 2500k"),
         [](Aufruf &a, const QString &w) {
             QString grund;
             const auto r = sendeweg::rateLesen(w, &grund);
             if (!r)
                 return grund;
             // A rate given directly stands for itself, so the norm of an earlier --dvb is dropped
             // from the call. aufrufLesen keeps its own copies of both texts and can still compare
             // them afterwards.
             a.weg.norm.clear();
             a.weg.tsRate = *r;
             return QString();
         },
         Ts},
        {{QStringLiteral("--ts-marge")}, QStringLiteral("PPM"),
         QStringLiteral("so viele Millionstel läuft der Strom unter der Rate aus --dvb (Vorgabe 100),\n"
                        "damit ein schneller Takt des Rechners den Modulator nie überfüllt"),
         [](Aufruf &a, const QString &w) {
             QString grund;
             const auto m = sendeweg::margeLesen(w, &grund);
             if (!m)
                 return grund;
             a.weg.margePpm = *m;
             return QString();
         },
         Ts},
        {{QStringLiteral("--anbieter")}, QStringLiteral("NAME"),
         QStringLiteral("der Anbietername im Transportstrom (Vorgabe ATV-Flimmrix)"),
         [](Aufruf &a, const QString &w) {
             // size() counts UTF-16 units, not bytes: an umlaut written as one character counts
             // once. Exactly 40 is still accepted.
             if (w.size() > 40)
                 return QStringLiteral("Der Anbietername ist zu lang: höchstens 40 Zeichen.");
             a.weg.anbieter = w;
             return QString();
         },
         Ts},
        {{QStringLiteral("--pmt-pid")}, QStringLiteral("PID"), QStringLiteral("die PID der PMT (Vorgabe 4095)"),
         [](Aufruf &a, const QString &w) { return pidSetzen(a.weg.pmtPid, w); }, Ts},
        {{QStringLiteral("--video-pid")}, QStringLiteral("PID"), QStringLiteral("die PID des Videos (Vorgabe 256)"),
         [](Aufruf &a, const QString &w) { return pidSetzen(a.weg.videoPid, w); }, Ts},
        {{QStringLiteral("--audio-pid")}, QStringLiteral("PID"), QStringLiteral("die PID des Tons (Vorgabe 257)"),
         [](Aufruf &a, const QString &w) { return pidSetzen(a.weg.audioPid, w); }, Ts},
        {{QStringLiteral("--dienst-id")}, QStringLiteral("N"), QStringLiteral("die Nummer des Dienstes (Vorgabe 1)"),
         [](Aufruf &a, const QString &w) {
             const auto n = ganzeZahl(w);
             // ganzeZahl lets a leading plus through, so "+5" is refused here by its first
             // character. A negative number already fails the lower bound.
             if (!n || *n < 1 || *n > 65535 || w.startsWith(u'+'))
                 return QStringLiteral("„--dienst-id %1“ geht nicht: 1 bis 65535.").arg(w);
             a.weg.dienst = *n;
             return QString();
         },
         Ts},
        {{QStringLiteral("--zuspielung")}, QStringLiteral("URL"),
         QStringLiteral("diesmal mit dieser Zuspielung: udp://, srt://, rtmp://, http(s)://\n"
                        "(HLS), ein Aufnahmegerät /dev/videoN oder eine Datei (in\n"
                        "Schleife); ihr Bild kommt auf Sendung, solange es gültig ist"),
         [](Aufruf &a, const QString &w) {
             if (w.size() > Zuspielangaben::laengsteAdresse)
                 return QStringLiteral("„--zuspielung“ ist länger als %1 Zeichen.").arg(Zuspielangaben::laengsteAdresse);
             a.zuspielung = w;
             return QString();
         }},
        {{QStringLiteral("--zuspielung-dienst")}, QStringLiteral("ID|NAME"),
         QStringLiteral("das Programm der Zuspielung mit dieser Dienstnummer oder\n"
                        "diesem Namen (sonst das erste)"),
         [](Aufruf &a, const QString &w) {
             if (w.size() > Zuspielangaben::laengsterDienst)
                 return QStringLiteral("„--zuspielung-dienst“ ist länger als %1 Zeichen.").arg(Zuspielangaben::laengsterDienst);
             a.zuspielDienst = w;
             return QString();
         }},
        {{QStringLiteral("--fernsteuerung")}, QStringLiteral("[ADRESSE:]PORT|aus"),
         QStringLiteral("die Fernsteuerung im Browser: http://ADRESSE:PORT/\n"
                        "(ohne Adresse nur von diesem Rechner, 127.0.0.1; aus: diesmal ohne)"),
         [](Aufruf &a, const QString &w) {
             // Compared before the address is parsed, and only in this exact lower-case spelling;
             // "AUS" goes on to zugang::lesen like any other text.
             if (w == QLatin1String("aus")) {
                 a.ohneFernsteuerung = true;
                 return QString();
             }
             QString grund;
             a.fernsteuerung = zugang::lesen(w, &grund);
             // The optional was assigned directly, so a value that cannot be read leaves it empty,
             // and that alone decides whether the reason is returned.
             return a.fernsteuerung ? QString() : grund;
         }},
        {{QStringLiteral("--fernsteuerung-passwort")}, QString(),
         QStringLiteral("setzt ihr Passwort (von der Standardeingabe) und endet"),
         [](Aufruf &a, const QString &) {
             a.fernPasswort = true;
             return QString();
         }},
        {{QStringLiteral("--rufzeichen")}, QStringLiteral("RUF"),
         QStringLiteral("ändert das Rufzeichen der Station (auch ohne Bildschirm;\n"
                        "fehlen die Einstellungen, werden sie wie beim ersten Start\n"
                        "angelegt) und endet"),
         [](Aufruf &a, const QString &w) {
             // Only stored here, as are first name and QTH. stationsdaten::fehler judges the three
             // together after the loop.
             a.stationsdaten.rufzeichen = w;
             return QString();
         }},
        {{QStringLiteral("--vorname")}, QStringLiteral("NAME"), QStringLiteral("ändert den Vornamen ebenso und endet"),
         [](Aufruf &a, const QString &w) {
             a.stationsdaten.vorname = w;
             return QString();
         }},
        {{QStringLiteral("--qth")}, QStringLiteral("ORT"), QStringLiteral("ändert das QTH ebenso und endet"),
         [](Aufruf &a, const QString &w) {
             a.stationsdaten.qth = w;
             return QString();
         }},
        {{QStringLiteral("--unbeaufsichtigt")}, QString(),
         QStringLiteral("niemand ist am Platz: kein Hinweisfenster beim Start, die\n"
                        "Hinweise stehen in der Titelzeile und auf der Standardfehlerausgabe"),
         [](Aufruf &a, const QString &) {
             a.unbeaufsichtigt = true;
             return QString();
         }},
        {{QStringLiteral("--help"), QStringLiteral("-h")}, QString(), QStringLiteral("diese Hilfe"),
         [](Aufruf &a, const QString &) {
             a.hilfe = true;
             return QString();
         }},
        {{QStringLiteral("--version")}, QString(), QStringLiteral("die Version"),
         [](Aufruf &a, const QString &) {
             a.version = true;
             return QString();
         }},
    };
    return tafel;
}

// Returns a pointer into the static table, valid for the rest of the run, or null for an unknown
// name. The search is linear, which is enough for a handful of arguments.
const Angabe *finden(const QString &name)
{
    for (const Angabe &a : angaben())
        if (a.namen.contains(name))
            return &a;
    return nullptr;
}

} // namespace

// Reads in two stages: the loop takes each option by itself, then the checks below look at the
// combination. On an error the result holds whatever was read up to that point, so a caller must
// look at fehler before using any other field.
Aufruf aufrufLesen(const QStringList &argumente)
{
    Aufruf a;
    // Captures a by reference and returns a copy of it, so that every check can leave with a
    // single return statement.
    const auto fehler = [&a](const QString &text) {
        a.fehler = text;
        return a;
    };
    // Each name is kept with its mask because the target may come later: in "--codec h265 --ts
    // ZIEL" the stream is still unknown when --codec is read.
    QList<std::pair<QString, int>> fuerVideo; // the options given that belong to a stream
    // Changing the station's data goes with the station folder alone.
    static const QStringList allein{QStringLiteral("--station"), QStringLiteral("--rufzeichen"), QStringLiteral("--vorname"),
                                    QStringLiteral("--qth")};
    // Ends up as the last option outside the list above, and serves as the example named in the
    // error message.
    QString andere;
    // Remembered apart from the value, because the format in the call cannot tell whether seiten
    // was chosen or is the default.
    bool seitenGegeben = false;
    // The rate from the modulator's settings and a rate of its own: one of
    // them; a margin only below the modulator's.
    QString norm, rate;
    bool margeGegeben = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString &name = argumente[i];
        const Angabe *angabe = finden(name);
        if (!angabe)
            return fehler(QStringLiteral("Unbekannte Angabe „%1“. „flimmrix --help“ nennt alle Angaben.").arg(name));
        QString wert;
        // An empty placeholder in the table marks a switch. Such a row consumes no further
        // argument and its function receives an empty string.
        if (!angabe->wert.isEmpty()) {
            // An empty argument counts as missing, for every option that takes a value. The next
            // argument is otherwise taken as it is, even with leading dashes: "--station --ts"
            // makes "--ts" the folder. This also lets "-" through as a target.
            if (i + 1 >= argumente.size() || argumente[i + 1].isEmpty())
                return fehler(QStringLiteral("Nach „%1“ fehlt der Wert.").arg(name));
            wert = argumente[++i];
        }
        // Taken before the row's function runs: a change from false to true shows that this very
        // option set the target. A second target never gets that far, since videoZiel refuses it.
        const bool zielVorher = a.video;
        if (const QString grund = angabe->lesen(a, wert); !grund.isEmpty())
            return fehler(grund);
        // --y4m, --ts or --rtmp: the stream's target.
        const bool ziel = !zielVorher && a.video;
        seitenGegeben = seitenGegeben || name == QLatin1String("--seitenverhaeltnis");
        if (name == QLatin1String("--dvb"))
            norm = wert;
        else if (name == QLatin1String("--ts-rate"))
            rate = wert;
        margeGegeben = margeGegeben || name == QLatin1String("--ts-marge");
        // The target options carry the mask Immer like the general ones, so ziel must keep them
        // out of keinVideo. Only the first general option is kept there.
        if (angabe->fuer)
            fuerVideo.append({name, angabe->fuer});
        else if (!ziel && a.keinVideo.isEmpty())
            a.keinVideo = name;
        // Every other option counts, switches included, so "--rufzeichen RUF --help" is refused as
        // well.
        if (!allein.contains(name))
            andere = name;
    }
    if (!a.stationsdaten.leer() && !andere.isEmpty())
        return fehler(QStringLiteral("„%1“ gilt nicht zusammen mit „--rufzeichen“, „--vorname“ oder „--qth“: "
                                     "die ändern die Stationsdaten und enden.").arg(andere));
    if (const QString warum = stationsdaten::fehler(a.stationsdaten); !warum.isEmpty())
        return fehler(warum);
    // Translates the kind of stream into its bit of Fuer, with 0 for no stream, so that one AND
    // with an option's mask answers whether they fit.
    const int art = !a.video ? 0 : a.weg.art == sendeweg::Art::Y4m ? Y4m : a.weg.art == sendeweg::Art::Ts ? Ts : Rtmp;
    for (const auto &[name, fuer] : fuerVideo) {
        if (!art)
            return fehler(QStringLiteral("„%1“ gilt nur zusammen mit „--y4m ZIEL“, „--ts ZIEL“ oder „--rtmp URL“.").arg(name));
        // With --y4m, art is 1. --codec has the mask Kodiert, 2 | 4 = 6, and 6 & 1 is 0, so it is
        // refused; --format has the mask 7 and passes.
        if (!(fuer & art))
            return fehler(QStringLiteral("„%1“ gilt nicht zusammen mit „%2“.")
                              .arg(name, art == Y4m ? QStringLiteral("--y4m") : art == Ts ? QStringLiteral("--ts") : QStringLiteral("--rtmp")));
    }
    // Both together are allowed as long as they give the same rate. The texts are read again here
    // because the later option has overwritten the earlier one's rate in the call.
    if (!norm.isEmpty() && !rate.isEmpty()) {
        QString egal;
        // The reason is discarded: both texts were already accepted in the loop.
        const qint64 vomModulator = dvb::tsRate(norm, &egal).value_or(0);
        if (sendeweg::rateLesen(rate, &egal).value_or(0) != vomModulator)
            return fehler(QStringLiteral("„--ts-rate %1“ widerspricht „--dvb %2“: mit diesen Werten nimmt der Modulator "
                                         "%3 bit/s. Bitte nur eines von beiden angeben.")
                              .arg(rate, norm)
                              .arg(vomModulator));
    }
    // Tests the local text and not a.weg.norm, which a later --ts-rate has emptied even though
    // --dvb was given.
    if (margeGegeben && norm.isEmpty())
        return fehler(QStringLiteral("„--ts-marge“ gilt nur zusammen mit „--dvb“: eine mit „--ts-rate“ gegebene Rate "
                                     "gilt, wie sie ist."));
    if (art == Ts && !a.weg.tsRate)
        return fehler(QStringLiteral("„--ts“ braucht die Rate: „--dvb NORM“ (aus den Werten des Modulators) oder „--ts-rate BIT/S“."));
    // Options left out take part with their defaults: going by the values in the help,
    // "--video-pid 257" alone collides with the sound's PID and is refused, even when no sound was
    // chosen.
    if (art == Ts && (a.weg.pmtPid == a.weg.videoPid || a.weg.pmtPid == a.weg.audioPid || a.weg.videoPid == a.weg.audioPid))
        return fehler(QStringLiteral("PMT, Video und Ton brauchen verschiedene PIDs."));
    // Must come after the checks on rate and PIDs, since it takes the complete stream settings.
    // Only success or failure matters here; a YUV4MPEG2 stream or no stream skips it.
    if (art & Kodiert) {
        QString grund;
        if (!sendeweg::raten(a.weg, &grund))
            return fehler(grund);
    }
    // Judged by the final format, so a --format that follows --seitenverhaeltnis counts too.
    if (seitenGegeben && !a.weg.format.rundfunkSd())
        return fehler(QStringLiteral("„--seitenverhaeltnis“ gilt nur für die Rundfunkformate (720x576, 720x480 und die "
                                     "daraus verkleinerten wie 704x576 oder 352x288); jedes andere Format hat "
                                     "quadratische Bildpunkte."));
    return a;
}

QString aufrufHilfe()
{
    QString text = QStringLiteral("Aufruf: flimmrix [ANGABEN]\n"
                                  "Zeigt das Testbild einer ATV-Station: Bild, Rufzeichen und Laufschrift.\n\n");
    // The column where the explanations start. "  --station ORDNER" is 18 characters long and gets
    // 14 spaces after it.
    constexpr int spalte = 32;
    for (const Angabe &a : angaben()) {
        QString links = QStringLiteral("  ") + a.namen.join(QStringLiteral(", "));
        if (!a.wert.isEmpty())
            links += u' ' + a.wert;
        const QStringList zeilen = a.hilfe.split(u'\n');
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const QString vorne = i == 0 ? links : QString();
            // The left part must be shorter than the column, so at least one space separates it
            // from the text. At 32 characters or more, as with --ton, it takes a line of its own
            // and the explanation begins on the next. Further help lines have an empty left part
            // and become pure indentation.
            text += (vorne.size() < spalte ? vorne.leftJustified(spalte) : vorne + u'\n' + QString(spalte, u' '))
                    + zeilen[i] + u'\n';
        }
    }
    text += QStringLiteral("\nWas eine Angabe ein- oder ausschaltet, gilt nur für diesen Lauf.\n"
                           "Ohne Bildschirm (QT_QPA_PLATFORM=offscreen) läuft das Programm als Videoquelle;\n"
                           "endet das Video, endet es mit Status 3; ohne Video und ohne Fernsteuerung\n"
                           "endet es gleich mit Status 5. Falsche Angaben: Status 2.\n"
                           "Mehr dazu: man flimmrix\n");
    return text;
}

// Joins the name lists of all rows in table order, so an option with two spellings gives two
// entries: "--help" is followed by "-h".
QStringList aufrufAngaben()
{
    QStringList namen;
    for (const Angabe &a : angaben())
        namen += a.namen;
    return namen;
}
