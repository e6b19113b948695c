/*
 * Keeps a form and its verdict in step with a Sendewegwahl. The constructor fills the fields from
 * the given choice and connects them; from then on a change in a field runs anpassen(), which
 * reads the whole form back through wahl(), shows the rows that matter and tests the result. The
 * test goes through Sendewegwahl::argumente() and aufrufLesen(), so the form is judged as an
 * argument list. The caller reads wahl() for the outcome; nothing is started or stored here.
 */
#include "sendewegdialog.h"

#include "aufruf/aufruf.h"
#include "oberflaeche/steuerelemente.h"
#include "video/dvb.h"
#include "video/sendeweg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Art = Sendewegwahl::Art;
using Norm = Sendewegwahl::Norm;

// Each entry shows text and carries wert as its item data. The dialog compares and stores the data
// alone, so a label can be reworded freely, while a changed wert must also change in wahl(),
// anpassen() and Sendewegwahl.
QComboBox *auswahl(const QList<std::pair<QString, QString>> &eintraege)
{
    auto *c = new QComboBox;
    for (const auto &[text, wert] : eintraege)
        c->addItem(text, wert);
    return c;
}

QComboBox *auswahl(const QStringList &werte)
{
    QList<std::pair<QString, QString>> e;
    for (const QString &w : werte)
        e.append({w, w});
    return auswahl(e);
}

// A value the box does not have leaves the selection as it was; in a freshly filled box that is
// the first entry. A codec not in the list thus ends up as "h264".
void waehle(QComboBox *c, const QString &wert)
{
    const int i = c->findData(wert);
    if (i >= 0)
        c->setCurrentIndex(i);
}

// An empty box has no current data and gives an empty string.
QString wert(const QComboBox *c)
{
    return c->currentData().toString();
}


} // namespace

// The order matters: boxes are filled and set first, the signals connected after that, so that
// anpassen() does not run on a half-built form.
SendewegDialog::SendewegDialog(const Sendewegwahl &w, QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("sendewegDialog"));
    setWindowTitle(QStringLiteral("Sendeweg"));
    // Nothing here takes the main window, and with it the air picture, off
    // the screen: no minimise or maximise.
    steuerelemente::schlichterDialog(this);
    m_art = auswahl({{QStringLiteral("Kein Video"), QStringLiteral("aus")},
                     {QStringLiteral("DVB-Transportstrom zum Modulator"), QStringLiteral("ts")},
                     {QStringLiteral("Streaming-Server (RTMP)"), QStringLiteral("rtmp")},
                     {QStringLiteral("YUV4MPEG2, unkodiert"), QStringLiteral("y4m")}});
    m_ziel = new QLineEdit(w.ziel);
    m_norm = auswahl({{QStringLiteral("DVB-S2"), QStringLiteral("s2")},
                      {QStringLiteral("DVB-S"), QStringLiteral("s")},
                      {QStringLiteral("DVB-T"), QStringLiteral("t")},
                      {QStringLiteral("feste Rate"), QStringLiteral("rate")}});
    m_symbolrate = new QLineEdit(w.symbolrate);
    m_bandbreite = new QLineEdit(w.bandbreite);
    // Still empty: its entries depend on the norm and come from konstellationen() below.
    m_konstellation = new QComboBox;
    m_fec = auswahl(dvb::alleRaten());
    m_schutz = auswahl(dvb::schutzintervalle());
    m_kurz = new QCheckBox(QStringLiteral("kurze Rahmen"));
    m_piloten = new QCheckBox(QStringLiteral("Piloten"));
    m_rate = new QLineEdit(w.rate);
    m_marge = new QLineEdit(w.marge);
    // A placeholder is not text: an untouched field still reads as empty, and argumente() then
    // leaves --ts-marge out.
    m_marge->setPlaceholderText(QString::number(sendeweg::margeVorgabe));
    m_codec = auswahl({{QStringLiteral("H.264"), QStringLiteral("h264")},
                       {QStringLiteral("H.265"), QStringLiteral("h265")},
                       {QStringLiteral("MPEG-2"), QStringLiteral("mpeg2")}});
    m_format = new QLineEdit(w.format);
    // The first entry carries QString() as its value, for which argumente() writes no
    // --seitenverhaeltnis.
    m_seiten = auswahl({{QStringLiteral("wie das Sendebild"), QString()},
                        {QStringLiteral("4:3"), QStringLiteral("4:3")},
                        {QStringLiteral("16:9"), QStringLiteral("16:9")}});
    m_ton = auswahl({{QStringLiteral("kein Ton"), QStringLiteral("kein")},
                     {QStringLiteral("Stille"), QStringLiteral("stille")},
                     {QStringLiteral("1-kHz-Prüfton"), QStringLiteral("1khz")}});
    m_kennton = auswahl({{QStringLiteral("keine"), QStringLiteral("aus")},
                         {QStringLiteral("gemorst"), QStringLiteral("morse")},
                         {QStringLiteral("gesprochen (espeak-ng)"), QStringLiteral("sprache")}});
    m_wpm = new QLineEdit(w.wpm);
    m_hz = new QLineEdit(w.hz);
    m_allein = new QCheckBox(QStringLiteral("allein: der Ton schweigt, solange sie klingt"));
    m_allein->setChecked(w.allein);
    m_urteil = new QLabel;
    m_urteil->setObjectName(QStringLiteral("urteil"));
    m_urteil->setWordWrap(true);
    m_urteil->setMinimumWidth(420);

    // Indexed by the enumerator's number, so the order must be that of Art's declaration; wahl()
    // maps the same strings back. A new Art needs an entry here, in the box and in wahl().
    const char *arten[] = {"aus", "ts", "rtmp", "y4m"};
    waehle(m_art, QLatin1String(arten[int(w.art)]));
    // The same tie, here to the order in Norm.
    const char *normen[] = {"s2", "s", "t", "rate"};
    waehle(m_norm, QLatin1String(normen[int(w.norm)]));
    waehle(m_fec, w.fec);
    waehle(m_schutz, w.schutz);
    m_kurz->setChecked(w.kurz);
    m_piloten->setChecked(w.piloten);
    waehle(m_codec, w.codec);
    waehle(m_seiten, w.seiten);
    waehle(m_ton, w.ton);
    waehle(m_kennton, w.kennton);

    // Both boxes share one form row. Its field is a layout and not a widget, which is why
    // anpassen() reaches this row by its index.
    auto *rahmen = new QHBoxLayout;
    rahmen->addWidget(m_kurz);
    rahmen->addWidget(m_piloten);
    rahmen->addStretch();
    m_formular = new QFormLayout;
    m_formular->addRow(QStringLiteral("Sendeweg:"), m_art);
    m_formular->addRow(QStringLiteral("Ziel:"), m_ziel);
    m_formular->addRow(QStringLiteral("Norm:"), m_norm);
    m_formular->addRow(QStringLiteral("Symbolrate (kS/s):"), m_symbolrate);
    m_formular->addRow(QStringLiteral("Bandbreite (kHz):"), m_bandbreite);
    m_formular->addRow(QStringLiteral("Konstellation:"), m_konstellation);
    m_formular->addRow(QStringLiteral("FEC:"), m_fec);
    m_formular->addRow(QStringLiteral("Schutzintervall:"), m_schutz);
    m_formular->addRow(QStringLiteral("Rahmen:"), rahmen);
    m_formular->addRow(QStringLiteral("Rate (bit/s):"), m_rate);
    m_formular->addRow(QStringLiteral("Marge unter der Kanalrate (ppm):"), m_marge);
    m_formular->addRow(QStringLiteral("Codec:"), m_codec);
    m_formular->addRow(QStringLiteral("Format:"), m_format);
    m_formular->addRow(QStringLiteral("Seitenverhältnis:"), m_seiten);
    m_formular->addRow(QStringLiteral("Ton:"), m_ton);
    m_formular->addRow(QStringLiteral("Kennung im Ton:"), m_kennton);
    m_formular->addRow(QStringLiteral("Wörter je Minute:"), m_wpm);
    m_formular->addRow(QStringLiteral("Tonhöhe (Hz):"), m_hz);
    m_formular->addRow(QString(), m_allein);

    m_knoepfe = steuerelemente::uebernehmenAbbrechen(this);

    auto *spalte = new QVBoxLayout(this);
    // As large as the rows the choice shows, no larger.
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    spalte->addLayout(m_formular);
    spalte->addWidget(m_urteil);
    spalte->addWidget(m_knoepfe);

    // The constellations the norm has, the one chosen kept where it can be.
    const auto konstellationen = [this](const QString &behalten) {
        // The DVB-T list for "t", the S2 list for the other norms; for "s" and "rate" the row is
        // hidden, so its content does not show.
        const QStringList liste = wert(m_norm) == QLatin1String("t") ? dvb::tKonstellationen() : dvb::s2Konstellationen();
        // clear() and the first addItem() change the current index; unblocked, each would run
        // anpassen() on a box that is being refilled.
        const QSignalBlocker ruhe(m_konstellation);
        m_konstellation->clear();
        for (const QString &k : liste)
            m_konstellation->addItem(k.toUpper(), k);
        // When the new list lacks the old value, the first entry stays selected.
        waehle(m_konstellation, behalten);
    };
    konstellationen(w.konstellation);
    // Connected before the loop below, since Qt calls slots in the order of their connection: on a
    // change of norm the constellations are refilled first, and anpassen() then reads one that
    // belongs to the new norm. The argument is read before the box is cleared.
    connect(m_norm, &QComboBox::currentIndexChanged, this, [this, konstellationen] {
        konstellationen(wert(m_konstellation));
    });
    for (QComboBox *c : {m_art, m_norm, m_konstellation, m_fec, m_schutz, m_codec, m_seiten, m_ton, m_kennton})
        connect(c, &QComboBox::currentIndexChanged, this, &SendewegDialog::anpassen);
    for (QLineEdit *e : {m_ziel, m_symbolrate, m_bandbreite, m_rate, m_marge, m_format, m_wpm, m_hz})
        connect(e, &QLineEdit::textChanged, this, &SendewegDialog::anpassen);
    for (QCheckBox *c : {m_kurz, m_piloten, m_allein})
        connect(c, &QCheckBox::toggled, this, &SendewegDialog::anpassen);
    // Nothing has changed since the connections were made, so the first layout and verdict need a
    // direct call.
    anpassen();
}

// Hidden fields are read as well, so what was entered for one norm is still there after switching
// to another and back. Leaving out what does not apply is argumente()'s part.
Sendewegwahl SendewegDialog::wahl() const
{
    Sendewegwahl w;
    const QString art = wert(m_art);
    // Anything but the three named values counts as Aus; the norm below falls back to S2 in the
    // same way.
    w.art = art == QLatin1String("ts") ? Art::Ts : art == QLatin1String("rtmp") ? Art::Rtmp : art == QLatin1String("y4m") ? Art::Y4m : Art::Aus;
    w.ziel = m_ziel->text().trimmed();
    const QString norm = wert(m_norm);
    w.norm = norm == QLatin1String("s") ? Norm::S : norm == QLatin1String("t") ? Norm::T : norm == QLatin1String("rate") ? Norm::Rate : Norm::S2;
    w.symbolrate = m_symbolrate->text().trimmed();
    w.bandbreite = m_bandbreite->text().trimmed();
    w.konstellation = wert(m_konstellation);
    w.fec = wert(m_fec);
    w.schutz = wert(m_schutz);
    w.kurz = m_kurz->isChecked();
    w.piloten = m_piloten->isChecked();
    w.rate = m_rate->text().trimmed();
    w.marge = m_marge->text().trimmed();
    w.codec = wert(m_codec);
    w.format = m_format->text().trimmed();
    w.seiten = wert(m_seiten);
    w.ton = wert(m_ton);
    w.kennton = wert(m_kennton);
    w.wpm = m_wpm->text().trimmed();
    w.hz = m_hz->text().trimmed();
    w.allein = m_allein->isChecked();
    return w;
}

QString SendewegDialog::urteil() const
{
    return m_urteil->text();
}

// Two steps on one snapshot w: which rows show, then whether the fields make a stream. Runs on
// every keystroke in a text field.
void SendewegDialog::anpassen()
{
    const Sendewegwahl w = wahl();
    const bool ts = w.art == Art::Ts;
    // Covers both ways that have a codec and sound; Y4m is video but not kodiert, so it shows
    // neither the codec nor the sound rows.
    const bool kodiert = ts || w.art == Art::Rtmp;
    const bool video = w.art != Art::Aus;
    const auto zeile = [this](QWidget *feld, bool sichtbar) { m_formular->setRowVisible(feld, sichtbar); };
    zeile(m_ziel, video);
    zeile(m_norm, ts);
    zeile(m_symbolrate, ts && (w.norm == Norm::S || w.norm == Norm::S2));
    zeile(m_bandbreite, ts && w.norm == Norm::T);
    zeile(m_konstellation, ts && (w.norm == Norm::S2 || w.norm == Norm::T));
    zeile(m_fec, ts && w.norm != Norm::Rate);
    zeile(m_schutz, ts && w.norm == Norm::T);
    // Row 8, counted from 0 in the order of the addRow calls: Sendeweg is 0, FEC 6,
    // Schutzintervall 7, Rahmen 8. A row added or removed above it shifts this number.
    m_formular->setRowVisible(8, ts && w.norm == Norm::S2);
    zeile(m_rate, ts && w.norm == Norm::Rate);
    zeile(m_marge, ts && w.norm != Norm::Rate);
    zeile(m_codec, kodiert);
    zeile(m_format, video);
    zeile(m_seiten, video);
    zeile(m_ton, kodiert);
    // The identification is laid into the sound, so without sound its rows go too; speed and pitch
    // show for "morse" alone.
    const bool mitTon = kodiert && w.ton != QLatin1String("kein");
    zeile(m_kennton, mitTon);
    zeile(m_wpm, mitTon && w.kennton == QLatin1String("morse"));
    zeile(m_hz, mitTon && w.kennton == QLatin1String("morse"));
    zeile(m_allein, mitTon && w.kennton != QLatin1String("aus"));
    m_ziel->setPlaceholderText(w.art == Art::Rtmp ? QStringLiteral("rtmp://server/live/schluessel")
                               : ts               ? QStringLiteral("udp://192.168.1.50:1234")
                                                  : QStringLiteral("/pfad/zur/datei.y4m oder eine benannte Pipe"));

    bool gut = true;
    QString text;
    // No video is a valid choice: gut stays true and the dialog can be accepted with an empty
    // target.
    if (!video) {
        text = QStringLiteral("Kein Video: ein laufendes endet.");
    } else if (w.ziel.isEmpty()) {
        gut = false;
        text = QStringLiteral("Bitte ein Ziel angeben.");
    } else {
        // Errors of form come back in a.fehler and go to the label word for word.
        const Aufruf a = aufrufLesen(w.argumente());
        QString grund = a.fehler;
        std::optional<sendeweg::Raten> r;
        // Asked only when the arguments could be read, and for coded streams alone. raten()
        // reports through grund too, so one check covers both; the texts below use r-> on the
        // understanding that an empty grund means r has a value.
        if (grund.isEmpty() && kodiert)
            r = sendeweg::raten(a.weg, &grund);
        gut = grund.isEmpty();
        if (!gut)
            text = grund;
        else if (ts)
            text = QStringLiteral("Transportstrom %1, davon Video %2%3.")
                       .arg(sendeweg::rateText(r->ts), sendeweg::rateText(r->video),
                            r->audio ? QStringLiteral(" und Ton %1").arg(sendeweg::rateText(r->audio)) : QString());
        else if (kodiert)
            text = QStringLiteral("Video %1%2.").arg(sendeweg::rateText(r->video),
                                                     r->audio ? QStringLiteral(", Ton %1").arg(sendeweg::rateText(r->audio)) : QString());
        else
            text = QStringLiteral("Unkodiert, %1 Bytes je Bild.").arg(a.weg.format.bytes());
    }
    m_urteil->setText(text);
    // Disabled while the verdict is a reason against the fields, so such a choice cannot be
    // confirmed with this button.
    m_knoepfe->button(QDialogButtonBox::Ok)->setEnabled(gut);
}
