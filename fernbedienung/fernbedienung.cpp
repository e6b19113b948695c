/*
 * Carries out the commands of the remote page and supplies the state, the choices and the preview
 * picture it shows. The server's callbacks lead into ausfuehren, which works through menu actions
 * and the window's parts and answers with an empty text for success or a German reason. Some
 * answers wait: that for a chosen picture rests in m_bildAntwort until Bildweg reports the picture
 * dealt with or overtaken. While a command runs, m_befehlLaeuft makes fehlschlag collect messages
 * in m_fehlschlag for the answer. File names, video targets and input addresses from the page are
 * held against the station folder before use.
 */
#include "fernbedienung.h"

#include "bildio/bild.h"
#include "bildio/bildablage.h"
#include "aufruf/aufruf.h"
#include "bildio/bildweg.h"
#include "gemeinsam/config_satz.h"
#include "gemeinsam/takte.h"
#include "gemeinsam/hauptfenster.h"
#include "menue/menue.h"
#include "sendung/sendebild.h"
#include "sendung/sendeplansteuerung.h"
#include "sendung/zuspielsteuerung.h"
#include "zuspielung/zuspielweg.h"
#include "bildwahl/bild_regeln.h"
#include "bildwahl/bild_wechsel.h"
#include "sendebild/sendemaler.h"
#include "ticker/text_auswahl.h"
#include "ticker/textbearbeitung.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScopedValueRollback>

#include <utility>

namespace {

const QString textMuster = QStringLiteral("*.txt");
// The page lists at most this many files of each kind.
constexpr int hoechstensDateien = 500;
constexpr int vorschauBreite = 480;

// "*.jpg;*.bmp" gives two patterns; empty parts, as after a closing semicolon, are dropped.
QStringList musterListe(const QString &muster)
{
    return muster.split(u';', Qt::SkipEmptyParts);
}

} // namespace

Fernbedienung::Fernbedienung(const Teile &teile, QObject *eltern)
    : QObject(eltern), m_teile(teile),
      m_server(Fernserver::neu({[this](const protokoll::Befehl &b, Fernserver::Antwort a) { ausfuehren(b, std::move(a)); },
                                [this] { return zustand(); },
                                [this] { return vorschau(); },
                                [this] { return m_teile.fenster.zustand().stations_ordner; },
                                &Fernbedienung::werte})),
      m_bilder(liste(bildwechsel::muster)),
      m_texte(liste(textMuster))
{
    // Bildweg reports pictures of every origin. Only those asked for from afar may settle the
    // waiting answer, so one put on by the picture change leaves it waiting. An empty fehler
    // passes on as success.
    connect(&teile.weg, &Bildweg::erledigt, this, [this](const QString &, const QString &fehler, Bildweg::Anlass anlass) {
        if (anlass == Bildweg::Anlass::Fern)
            bildAntworten(fehler);
    });
    // Without this an overtaken remote choice would leave the page waiting, as its picture is
    // dropped and not reported as dealt with.
    connect(&teile.weg, &Bildweg::verworfen, this, [this](const QString &, Bildweg::Anlass anlass) {
        if (anlass == Bildweg::Anlass::Fern)
            bildAntworten(QStringLiteral("Ein anderes Bild wurde gewählt, bevor dieses geladen war."));
    });
    // The input on air or off, or its state changed: the page hears at once.
    connect(&teile.zuspielung, &Zuspielsteuerung::geaendert, this, [this] { m_server->zustandSenden(); });
    verbindeMenue();
}

void Fernbedienung::bildAntworten(const QString &fehler)
{
    // Emptied before the call, so that an answer goes out once at most and the callback finds the
    // place free. With nobody waiting this does nothing.
    if (const Fernserver::Antwort antwort = std::exchange(m_bildAntwort, nullptr))
        antwort(fehler);
}

// Returns patterns and folder reader together, so a name is checked by the same patterns its list
// was made with. The wider list is built when first needed and then kept, also when the further
// formats are switched off again.
const Fernbedienung::Dateiliste &Fernbedienung::bilder()
{
    if (!m_teile.fenster.zustand().weitereBildformate)
        return m_bilder;
    if (!m_alleBilder)
        m_alleBilder = liste(bildMuster(bildwechsel::muster, true));
    return *m_alleBilder;
}

Fernbedienung::Dateiliste Fernbedienung::liste(const QString &muster)
{
    const QStringList teile = musterListe(muster);
    // The filter holds its own copy of the patterns, since it is called after this function has
    // returned. It applies the same stationsdatei test that a command's file name must pass later,
    // so the page offers no name that rule turns down.
    auto *leser = new Ordnerleser(
        muster,
        [teile](const QString &ordner, const QStringList &alle) {
            Ordnerleser::Liste l;
            for (const QString &name : alle) {
                if (l.dateien.size() >= hoechstensDateien)
                    break;
                if (protokoll::stationsdatei(ordner, name, teile))
                    l.dateien << name;
            }
            // Counts the names that are not in the list, whether past the limit or turned down by
            // the filter: 620 names with 500 listed give 120.
            l.weitere = int(std::max<qsizetype>(0, alle.size() - l.dateien.size()));
            return l;
        },
        this);
    // A list that changed is news for the page.
    connect(leser, &Ordnerleser::neu, this, [this] { m_server->zustandSenden(); });
    return {teile, leser};
}

QJsonObject Fernbedienung::werte()
{
    // feld becomes the key of the value, so each table speaks in its own unit: an entry for the
    // ticker reads {"ms": …, "name": …}, one for the picture change {"sekunden": …, "name": …}.
    const auto wahlen = [](const auto &tafel, const char *feld) {
        QJsonArray a;
        for (const takte::Wahl &w : tafel)
            a.append(QJsonObject{{QLatin1String(feld), w.wert}, {QStringLiteral("name"), QString::fromUtf8(w.name)}});
        return a;
    };
    // The station data, named as the command names them, as long as the
    // record keeps them.
    QJsonObject laengen;
    // Takes the widths from the record's own field table, so the page's limits follow when a field
    // changes its width. Fields other than these three are passed over.
    for (const ConfigFeld &f : config_felder)
        for (const char *feld : {"rufzeichen", "vorname", "qth"})
            if (qstrcmp(f.name, feld) == 0)
                laengen.insert(QLatin1String(f.name), f.breite);
    QJsonArray vorrang;
    for (const VorrangWahl &w : vorrangWahl)
        vorrang.append(QJsonObject{{QStringLiteral("wahl"), QLatin1String(w.name)}, {QStringLiteral("name"), QString::fromUtf8(w.text)}});
    return {{QStringLiteral("tempo"), wahlen(takte::laufschriftWahl, "ms")},
            {QStringLiteral("vorrang"), vorrang},
            {QStringLiteral("bildwechsel"), wahlen(takte::bildwechselWahl, "sekunden")},
            {QStringLiteral("station"), laengen},
            {QStringLiteral("name"), protokoll::laengsterName}};
}

QJsonObject Fernbedienung::zuspielung() const
{
    const Zuspielsteuerung &z = m_teile.zuspielung;
    const Zuspiellage l = z.lage();
    QString vorrang;
    // Turns the value back into the name the page uses; it stays empty when no row of the table
    // matches.
    for (const VorrangWahl &w : vorrangWahl)
        if (w.wert == z.vorrang())
            vorrang = QLatin1String(w.name);
    // A time that was never set is an invalid QDateTime, whose toString gives an empty text, so
    // "seit" is then empty.
    return {{QStringLiteral("adresse"), z.angaben().adresse},
            {QStringLiteral("dienst"), z.angaben().dienst},
            {QStringLiteral("vorrang"), vorrang},
            {QStringLiteral("live"), z.live()},
            {QStringLiteral("seit"), z.seit().toString(Qt::ISODate)},
            {QStringLiteral("format"), l.format},
            {QStringLiteral("fehler"), l.fehler},
            {QStringLiteral("zustand"), z.zustand()}};
}

QByteArray Fernbedienung::zustand()
{
    const Zustand &z = m_teile.fenster.zustand();
    const Menue &m = m_teile.menue;
    // The speed is read from the menu marks; with neither slow nor fast marked it counts as
    // medium.
    int tempo = takte::mittel;
    if (m.laufschrift.s_langsam->isChecked())
        tempo = takte::langsam;
    else if (m.laufschrift.s_schnell->isChecked())
        tempo = takte::schnell;
    // this-> is needed because the new variable bilder already hides the method of that name
    // within its own initialiser.
    const Ordnerleser::Liste &bilder = this->bilder().leser->dateien(z.stations_ordner);
    const Ordnerleser::Liste &texte = m_texte.leser->dateien(z.stations_ordner);
    // Two entries are easily confused: "rufzeichen" inside "station" is the call sign's text from
    // the record, while the outer "rufzeichen" says whether it is switched on. "bild" comes from
    // Bildweg, not from the chosen bild_pfad.
    const QJsonObject o{
        {QStringLiteral("typ"), QStringLiteral("zustand")},
        {QStringLiteral("bild"), QFileInfo(m_teile.weg.pfad()).fileName()},
        {QStringLiteral("bilder"), QJsonArray::fromStringList(bilder.dateien)},
        {QStringLiteral("bilderWeitere"), bilder.weitere},
        {QStringLiteral("text"), z.text_name},
        {QStringLiteral("station"), QJsonObject{{QStringLiteral("rufzeichen"), ConfigSatz::gelesen(z.config_satz.rufzeichen)},
                                                {QStringLiteral("vorname"), ConfigSatz::gelesen(z.config_satz.vorname)},
                                                {QStringLiteral("qth"), ConfigSatz::gelesen(z.config_satz.qth)}}},
        {QStringLiteral("texte"), QJsonArray::fromStringList(texte.dateien)},
        {QStringLiteral("texteWeitere"), texte.weitere},
        {QStringLiteral("rufzeichen"), m.call.call_ein->isChecked()},
        {QStringLiteral("laufschrift"), m.laufschrift.Text_go->isChecked()},
        {QStringLiteral("tempo"), tempo},
        {QStringLiteral("bildwechsel"), m_teile.bildwechsel()},
        {QStringLiteral("sendung"), m_teile.sendung()},
        // The stream the operator chose, as its options.
        {QStringLiteral("sendeweg"), QJsonArray::fromStringList(m_teile.seite.sendeweg)},
        {QStringLiteral("zuspielung"), zuspielung()},
        // What the schedule holds ("nach Plan: … bis …", empty: nothing), and its broken lines.
        {QStringLiteral("plan"), m_teile.sendeplan.zustand()},
        {QStringLiteral("planFehler"), QJsonArray::fromStringList(m_teile.sendeplan.fehler())},
        {QStringLiteral("ungespeichert"), QJsonArray::fromStringList(m_teile.ungespeichert())},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray Fernbedienung::vorschau() const
{
    Sendebild &quelle = m_teile.sendebild();
    const double verhaeltnis = quelle.verhaeltnis();
    // The height follows the air picture's ratio at a fixed width of 480: a ratio of 1.5 gives
    // 320. A very tall picture, say 0.25 with 1920, is held at 960, and a ratio of 0 or less,
    // which cannot be divided by, gives 360.
    const int hoehe = verhaeltnis > 0 ? std::clamp(int(vorschauBreite / verhaeltnis), 1, 2 * vorschauBreite) : 360;
    QImage bild(vorschauBreite, hoehe, QImage::Format_RGB32);
    {
        // The enclosing block ends the painter before the image is saved below.
        QPainter p(&bild);
        // Its own drawer, which stretches the picture from a kept size and
        // asks for no size of its own.
        Sendemaler maler;
        maler.malen(p, quelle.stand(), bild.size(), Sendemaler::Teil::Alles);
    }
    QByteArray jpeg;
    QBuffer puffer(&jpeg);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG", 70);
    return jpeg;
}

void Fernbedienung::ausfuehren(const protokoll::Befehl &b, Fernserver::Antwort antwort)
{
    const Menue &m = m_teile.menue;
    const QString ordner = m_teile.fenster.zustand().stations_ordner;
    // Every note the command raises comes here (and so to the page).
    const QScopedValueRollback<bool> laeuft(m_befehlLaeuft, true);
    // Removes what an earlier command may have left, since the picture commands return without
    // taking it along.
    m_fehlschlag.clear();
    switch (b.art) {
    case protokoll::Art::Bild: {
        // stationsdatei gives the full path, or nothing when the name breaks the rule. In the
        // refusal the name is cut to 80 characters, so that a long one does not fill the message.
        const auto pfad = protokoll::stationsdatei(ordner, b.name, bilder().muster);
        if (!pfad)
            return antwort(QStringLiteral("Ein Bild „%1“ gibt es im Stationsordner nicht.").arg(b.name.left(80)));
        // Answered once the picture is on air or refused; a picture chosen
        // from afar before is overtaken (and answered so) by this one.
        m_teile.bilder.nehmen(*pfad);
        // Stored only after nehmen: if that call drops an earlier remote picture, its verworfen
        // must still find the earlier callback. Set before, the new command would be told that it
        // had been overtaken.
        m_bildAntwort = std::move(antwort);
        return;
    }
    case protokoll::Art::Text:
        // Here the path serves as a check alone; the text panel is given the plain name.
        if (!protokoll::stationsdatei(ordner, b.name, m_texte.muster))
            return antwort(QStringLiteral("Eine Textdatei „%1“ gibt es im Stationsordner nicht.").arg(b.name.left(80)));
        m_teile.texte.nehmen(b.name);
        break;
    // trigger() runs the menu entry as a click would, so the marks that zustand reads stay right.
    case protokoll::Art::Rufzeichen:
        (b.an ? m.call.call_ein : m.call.call_aus)->trigger();
        break;
    case protokoll::Art::Laufschrift:
        (b.an ? m.laufschrift.Text_go : m.laufschrift.Text_stop)->trigger();
        break;
    // Any number that is neither fast nor slow chooses medium.
    case protokoll::Art::Tempo:
        (b.zahl == takte::schnell  ? m.laufschrift.s_schnell
         : b.zahl == takte::langsam ? m.laufschrift.s_langsam
                                          : m.laufschrift.s_mittel)
            ->trigger();
        break;
    case protokoll::Art::Bildwechsel:
        if (b.zahl == 0)
            m.wechsel.auto_stop->trigger();
        else
            m_teile.wechsel.automatisch(b.zahl);
        break;
    case protokoll::Art::Video:
        return antwort(m_teile.videoNeu());
    case protokoll::Art::Sendeweg:
        // The target is checked before sendeweg sees the options. The answer is then handed on,
        // because sendeweg reports through a callback.
        if (const QString warum = fernesZiel(b.argumente, ordner); !warum.isEmpty())
            return antwort(warum);
        return m_teile.sendeweg(b.argumente, [antwort = std::move(antwort)](const QString &warum) { antwort(warum); });
    case protokoll::Art::Zuspielung: {
        // Starts from the side file's settings and replaces address and service; further fields
        // stay as the station chose them.
        Zuspielangaben a = m_teile.seite.zuspielung;
        a.adresse = b.adresse;
        a.dienst = b.dienst;
        // The check may replace a.adresse by the full path of a station file, so waehlen must get
        // a only after it.
        if (const QString warum = fernesZuspiel(a.adresse, ordner); !warum.isEmpty())
            return antwort(warum);
        return antwort(m_teile.zuspielung.waehlen(a));
    }
    case protokoll::Art::Vorrang:
        m_teile.zuspielung.vorrangWaehlen(Vorrang(b.zahl));
        return antwort({});
    case protokoll::Art::Stationsdaten:
        return antwort(m_teile.stationsdaten({b.rufzeichen, b.vorname, b.qth}));
    case protokoll::Art::Speichern:
        return antwort(m_teile.speichern());
    case protokoll::Art::Zeilen:
        return antwort(zeilen(b));
    case protokoll::Art::BildSenden:
        return bildEmpfangen(b, std::move(antwort));
    case protokoll::Art::Sendeplan:
        return antwort(sendeplan(b));
    // These two ask for no action here and end in the general answer below, which is empty and so
    // means success.
    case protokoll::Art::Anmelden:
    case protokoll::Art::Zustand:
        break;
    }
    // Hands over the failures collected on the way, and an empty text when there were none. Taking
    // them out leaves nothing for the next command.
    antwort(std::exchange(m_fehlschlag, {}));
}

bool Fernbedienung::fehlschlag(const QString &text)
{
    // The result tells the caller who delivers the text: true means the running command's answer
    // will, false means the caller has to report it another way.
    if (!m_befehlLaeuft)
        return false;
    // One command can fail in several places; each reason gets a line of its own.
    m_fehlschlag = m_fehlschlag.isEmpty() ? text : m_fehlschlag + u'\n' + text;
    return true;
}

Fernserver::Bescheid Fernbedienung::zeilen(const protokoll::Befehl &b)
{
    const Zustand &z = m_teile.fenster.zustand();
    if (z.text_name.isEmpty())
        return QStringLiteral("Es ist keine Textdatei geladen.");
    // The rule "text" chooses by: a file of the station folder, no link out of it.
    const auto pfad = protokoll::stationsdatei(z.stations_ordner, z.text_name, m_texte.muster);
    if (!pfad)
        return QStringLiteral("Die Textdatei „%1“ ist nicht im Stationsordner (ein Verweis nach draußen?); "
                              "von fern wird sie weder gelesen noch geändert.")
            .arg(z.text_name);
    const auto alsJson = [&z](const textbearbeitung::Stand &s) {
        return QJsonObject{{QStringLiteral("zeilen"),
                            QJsonObject{{QStringLiteral("name"), z.text_name},
                                        {QStringLiteral("zeilen"), QJsonArray::fromStringList(s.zeilen)},
                                        {QStringLiteral("stand"), s.stand},
                                        {QStringLiteral("zeichensatz"), s.utf8 ? QStringLiteral("UTF-8")
                                                                                : QStringLiteral("Windows-1252")}}}};
    };
    // Without lines the command only reads; with lines it writes. An empty list of lines still
    // counts as writing, since the test is for presence, not content.
    if (!b.zeilen) {
        const textbearbeitung::Stand s = textbearbeitung::lesen(*pfad);
        return {s.fehler, s.fehler.isEmpty() ? alsJson(s) : QJsonObject()};
    }
    // The page received "stand" together with the lines and returns it in b.stand, by which a file
    // changed in between can be told.
    const textbearbeitung::Ergebnis e = textbearbeitung::schreiben(*pfad, *b.zeilen, b.stand);
    // A refusal because the file changed brings the file's lines as they are.
    return {e.fehler, e.ok || e.geaendert ? alsJson(e.neu) : QJsonObject()};
}

Fernserver::Bescheid Fernbedienung::sendeplan(const protokoll::Befehl &b)
{
    Sendeplansteuerung &plan = m_teile.sendeplan;
    // A new plan is written and taken up first, then both cases go on to read the file. The page
    // so gets what is on disk, not an echo of what it sent.
    if (b.plan) {
        if (const QString warum = sendeplan::dateiSchreiben(plan.pfad(), *b.plan); !warum.isEmpty())
            return warum;
        plan.neuLesen();
    }
    const sendeplan::Gelesen g = sendeplan::dateiLesen(plan.pfad());
    if (!g.fehler.isEmpty())
        return g.fehler;
    // Broken lines are no refusal: the reason stays empty and they are listed beside the text, so
    // a plan can be kept and mended later.
    const QStringList fehler = sendeplan::gruende(sendeplan::lesen(g.text));
    return {{},
            QJsonObject{{QStringLiteral("sendeplan"), QJsonObject{{QStringLiteral("text"), g.text},
                                                                  {QStringLiteral("fehler"), QJsonArray::fromStringList(fehler)}}}}};
}

void Fernbedienung::bildEmpfangen(const protokoll::Befehl &b, Fernserver::Antwort antwort)
{
    const QString ordner = m_teile.fenster.zustand().stations_ordner;
    const QStringList &muster = bilder().muster;
    if (!protokoll::schlichterName(b.name, muster))
        return antwort(QStringLiteral("„%1“ ist kein Name, unter dem ein Bild in den Stationsordner kommt "
                                      "(ohne Ordner, nicht mit „.“ am Anfang, auf %2).")
                           .arg(b.name.left(80), muster.join(QStringLiteral(", "))));
    // The shift by 20 turns bytes into MiB, as 33554432 into 32.
    if (b.bytes > bildablage::groessteDatei)
        return antwort(QStringLiteral("Das Bild ist größer als %1 MiB.").arg(bildablage::groessteDatei >> 20));
    const QFileInfo vorhanden(QDir(ordner).filePath(b.name));
    // An existing name passes only if replacing is wanted and stationsdatei accepts the file. Both
    // refusals carry "vorhanden", so the page can tell this case from other errors.
    if (vorhanden.exists() && !(b.ersetzen && protokoll::stationsdatei(ordner, b.name, muster)))
        return antwort({b.ersetzen ? QStringLiteral("„%1“ im Stationsordner lässt sich nicht ersetzen.").arg(b.name)
                                   : QStringLiteral("„%1“ gibt es im Stationsordner schon.").arg(b.name),
                        QJsonObject{{QStringLiteral("vorhanden"), true}}});
    // Asked without bytes, the command is a mere enquiry that ends here. When the bytes come, the
    // checks above run again, as the folder may have changed meanwhile.
    if (b.datei.isEmpty())
        return antwort({}); // name and size taken: the bytes may come

    // Checked and put in its place beside the window's thread, read as the
    // outputs need it; then shown, as a picture chosen from afar is, or left
    // to the change.
    const Ladeart art = m_teile.weg.ladeart();
    // The work gets copies of folder, command and reading mode, taken here, so it touches no
    // member of this object while it runs beside the window's thread.
    hintergrund::ausfuehren(
        this, [ordner, b, art] { return bildablage::ablegen(ordner, b.name, b.datei, b.ersetzen, art); },
        [this, zeigen = b.zeigen, antwort = std::move(antwort)](const bildablage::Ergebnis &e) {
            if (!e.fehler.isEmpty() || !zeigen)
                return antwort(e.fehler);
            // ausfuehren has long returned and its guard has reset the flag, so it is raised again
            // for what nehmen sets off.
            const QScopedValueRollback<bool> laeuft(m_befehlLaeuft, true);
            m_teile.bilder.nehmen(e.pfad);
            // Copied, not moved, because captures are const in a lambda that is not mutable. As in
            // ausfuehren, it is stored after nehmen.
            m_bildAntwort = antwort;
        });
}

QString Fernbedienung::fernesZiel(const QStringList &argumente, const QString &ordner) const
{
    // From afar a stream goes into the network, into the station folder, or
    // where the station's own operator sent it: a file elsewhere would let
    // whoever knows the password overwrite any file the station may write.
    const Aufruf a = aufrufLesen(argumente);
    // An empty result means no objection from here. Options that cannot be read pass as well, for
    // the reason given in the comment beside the return.
    if (!a.fehler.isEmpty() || !a.video || a.weg.imNetz())
        return {}; // said, or checked, where the stream is chosen
    const Aufruf gemerkt = aufrufLesen(m_teile.seite.sendeweg);
    // The operator's own target is allowed wherever it lies, but only on an exact match of the
    // text.
    if (gemerkt.video && gemerkt.weg.ziel == a.weg.ziel)
        return {};
    const QFileInfo ziel(a.weg.ziel);
    const QString zuhause = QFileInfo(ordner).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so for a new file the folder is
    // resolved instead. For an existing one the link itself is followed: /st/a.ts pointing to
    // /home/x.ts counts as /home and is refused for the station folder /st.
    const QString wohin = ziel.exists() ? QFileInfo(ziel.canonicalFilePath()).absolutePath()
                                        : QFileInfo(ziel.absolutePath()).canonicalFilePath();
    // The test for an empty zuhause is needed, since two folders that cannot be resolved would
    // otherwise compare equal. Subfolders do not count: /st/sub/a.ts gives /st/sub, not /st.
    if (!ziel.isAbsolute() || zuhause.isEmpty() || wohin != zuhause)
        return QStringLiteral("Von fern geht ein Video nur ins Netz (udp://, srt://, rtmp://), in eine Datei des "
                              "Stationsordners oder an das Ziel, das an der Station gewählt ist.");
    return {};
}

// adresse goes in and out: on success it may come back as a full path, on refusal it is unchanged.
QString Fernbedienung::fernesZuspiel(QString &adresse, const QString &ordner) const
{
    // From afar a file is one of the station folder (a plain name means one
    // there), or the one the station's operator chose: the rest of the
    // station's files are none of the remote's business.
    if (adresse.isEmpty() || adresse == m_teile.seite.zuspielung.adresse)
        return {};
    const zuspielweg::Geprueft g = zuspielweg::pruefen(QFileInfo(adresse).isRelative() && !adresse.contains(QLatin1String("://"))
                                                           ? QDir(ordner).filePath(adresse)
                                                           : adresse);
    if (!g.quelle)
        return g.fehler;
    if (g.quelle->art != zuspielweg::Art::Datei)
        return {};
    const QString zuhause = QFileInfo(ordner).canonicalFilePath();
    // Links are followed before the folders are compared, so a link in the station folder counts
    // by where it leads.
    if (zuhause.isEmpty() || QFileInfo(QFileInfo(g.quelle->url).canonicalFilePath()).absolutePath() != zuhause)
        return QStringLiteral("Von fern kommt eine Zuspielung aus dem Netz, von einem Aufnahmegerät oder aus einer Datei "
                              "des Stationsordners.");
    // Makes the plain name a full path, so that opening it does not depend on the program's
    // working directory.
    adresse = g.quelle->url;
    return {};
}

// Takes the place of a message box while a command runs: the text goes to the page, and the parent
// widget is not needed.
void Fernbedienung::hinweis(QWidget *, const QString &text)
{
    m_server->melden(text);
}

bool Fernbedienung::frage(QWidget *, const QString &)
{
    // Nothing a remote command does asks; should it, the answer is no.
    return false;
}
