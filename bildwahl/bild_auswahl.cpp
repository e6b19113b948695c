#include "bild_auswahl.h"

#include "bildio/bild.h"
#include "bildwahl/bild_regeln.h"
#include "dateien/dateiliste.h"
#include "gemeinsam/hauptfenster.h"
#include "oberflaeche/meldungen.h"
#include "oberflaeche/steuerelemente.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include <algorithm>

namespace {

constexpr qint32 listenFarbe = 0x00C0FFC0;

QString laufwerkVon(const QString &ordner)
{
    const QString wurzel = QStorageInfo(ordner).rootPath();
    return wurzel.isEmpty() ? QDir::rootPath() : wurzel;
}

const QString titel = QStringLiteral("Bitte ein Bild wählen, Format:  *.BMP  *.WMF  *.ICO");

} // namespace

BildAuswahl::BildAuswahl(Hauptfenster &fenster, const Aktionen &aktionen, QObject *eltern)
    : QObject(eltern), m_fenster(fenster), m_aktionen(aktionen), m_ordner(QDir::rootPath())
{
    setObjectName(QStringLiteral("bildAuswahl"));
    connect(aktionen.ladBildneu, &QAction::triggered, this, &BildAuswahl::neues_bild_laden);
    connect(aktionen.saveInFLX, &QAction::triggered, this, &BildAuswahl::bild_speichern);
}

void BildAuswahl::bauen()
{
    using namespace steuerelemente;
    Frame1 = panel("Frame1", titel, 0x008080FF, 5172, 4092);

    Drive1 = new QComboBox(Frame1);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Laufwerke"));
    platziere(Drive1, 120, 360, 2412, 288);
    hintergrund(Drive1, listenFarbe);

    Dir1 = liste(Frame1, "Dir1", QStringLiteral("Ordner"), 120, 840, 2415, 2730, listenFarbe);
    File1 = liste(Frame1, "File1", QStringLiteral("Bilder"), 2640, 360, 2412, 3120, listenFarbe);
    File1->installEventFilter(this);
    abbruch = knopf(Frame1, "abbruch_befehl", QStringLiteral("Abbrechen"), 360, 3600, 1332, 372);
    OK_Befehl = knopf(Frame1, "OK_Befehl", QStringLiteral("OK"), 3480, 3600, 1332, 372);
    m_fenster.einsetzen(Frame1, Hauptfenster::Platz::Auswahl);

    connect(Drive1, &QComboBox::activated, this, &BildAuswahl::laufwerkGewaehlt);
    connect(Dir1, &QListWidget::itemActivated, this, &BildAuswahl::ordnerGewaehlt);
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] {
        vorDemNehmen();
        bild_laden();
        nachDemNehmen();
    });
    connect(OK_Befehl, &QPushButton::clicked, this, &BildAuswahl::ok_befehl);
    connect(abbruch, &QPushButton::clicked, this, &BildAuswahl::abbruch_befehl);
}

void BildAuswahl::aufStationsordner()
{
    setzeOrdner(m_fenster.zustand().stations_ordner);
}

void BildAuswahl::setzeOrdner(const QString &ordner)
{
    const QString neu = QDir::cleanPath(QDir(m_fenster.zustand().stations_ordner).absoluteFilePath(ordner));
    // The picture change sets the same folder every second: the lists stay.
    if (neu == m_ordner)
        return;
    m_ordner = neu;
    m_ordnerJeLaufwerk.insert(laufwerkVon(m_ordner), m_ordner);
    if (!Frame1)
        return;
    File1->clear(); // another folder: nothing is selected there yet
    fuelleLaufwerke();
    fuelleOrdner();
    fuelleDateien();
}

void BildAuswahl::fuelleLaufwerke()
{
    QStringList wurzeln;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            wurzeln << v.rootPath();
    wurzeln.removeDuplicates();
    std::sort(wurzeln.begin(), wurzeln.end(), [](const QString &a, const QString &b) {
        const bool wurzelA = a == QDir::rootPath();
        const bool wurzelB = b == QDir::rootPath();
        return wurzelA != wurzelB ? wurzelA : a < b;
    });
    const QString hier = laufwerkVon(m_ordner);
    if (!wurzeln.contains(hier))
        wurzeln.prepend(hier);
    const QSignalBlocker still(Drive1);
    Drive1->clear();
    for (const QString &w : wurzeln)
        Drive1->addItem(QDir::toNativeSeparators(w), w);
    Drive1->setCurrentIndex(int(wurzeln.indexOf(hier)));
}

void BildAuswahl::fuelleOrdner()
{
    // The way down from the drive's root to the folder, then its own folders
    // one step further in.
    QStringList weg;
    for (QDir d(m_ordner);; ) {
        weg.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    Dir1->clear();
    int tiefe = 0;
    for (const QString &pfad : weg) {
        const QString name = QDir(pfad).isRoot() ? QDir::toNativeSeparators(pfad) : QFileInfo(pfad).fileName();
        auto *eintrag = new QListWidgetItem(QString(2 * tiefe++, u' ') + name, Dir1);
        eintrag->setData(Qt::UserRole, pfad);
    }
    Dir1->setCurrentRow(Dir1->count() - 1);
    for (const QString &name : dateiliste::ordner(m_ordner)) {
        auto *eintrag = new QListWidgetItem(QString(2 * tiefe, u' ') + name, Dir1);
        eintrag->setData(Qt::UserRole, QDir(m_ordner).filePath(name));
    }
}

void BildAuswahl::fuelleDateien()
{
    // Read again, the list keeps the entry that was selected, if it is still there.
    const QString gewaehlt = gewaehlterName();
    File1->clear();
    File1->addItems(dateiliste::dateien(m_ordner, bildMuster(bildwechsel::muster, m_fenster.zustand().weitereBildformate)));
    const QList<QListWidgetItem *> wieder = File1->findItems(gewaehlt, Qt::MatchExactly);
    if (!gewaehlt.isEmpty() && !wieder.isEmpty())
        File1->setCurrentItem(wieder.first());
}

void BildAuswahl::laufwerkGewaehlt(int index)
{
    const QString wurzel = Drive1->itemData(index).toString();
    setzeOrdner(m_ordnerJeLaufwerk.value(wurzel, wurzel));
}

void BildAuswahl::ordnerGewaehlt(QListWidgetItem *eintrag)
{
    setzeOrdner(eintrag->data(Qt::UserRole).toString());
}

void BildAuswahl::neues_bild_laden()
{
    if (!Frame1)
        bauen();
    // The caption names what the list shows: the three formats, and the
    // further ones when the station takes them (shorter, so that the panel's
    // width holds them all).
    Frame1->setTitle(m_fenster.zustand().weitereBildformate
                         ? QStringLiteral("Bild wählen: BMP WMF ICO ") + weitereFormate().join(u' ')
                         : titel);
    fuelleLaufwerke();
    fuelleOrdner();
    fuelleDateien();
    Frame1->show();
    Frame1->raise();
    File1->setFocus();
    m_fenster.zustand().wechsel_pause();
    m_aktionen.saveInFLX->setEnabled(false);
}

QString BildAuswahl::gewaehlterName() const
{
    const QList<QListWidgetItem *> gewaehlt = File1 ? File1->selectedItems() : QList<QListWidgetItem *>();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.first()->text();
}

QString BildAuswahl::vollerPfad() const
{
    return QDir(m_ordner).filePath(gewaehlterName());
}

void BildAuswahl::bild_laden()
{
    Zustand &z = m_fenster.zustand();
    z.bild_pfad = vollerPfad();
    m_fenster.bild_zeigen(z.bild_pfad);
    Frame1->hide();
}

void BildAuswahl::vorDemNehmen()
{
    m_aktionen.saveInFLX->setEnabled(false);
}

void BildAuswahl::nachDemNehmen()
{
    Zustand &z = m_fenster.zustand();
    z.wechsel_weiter();
    m_aktionen.saveInFLX->setEnabled(bildwechsel::anderer_ordner(m_ordner, z.stations_ordner));
}

void BildAuswahl::ok_befehl()
{
    vorDemNehmen();
    Zustand &z = m_fenster.zustand();
    // With nothing chosen the panel stays open and no picture is chosen:
    // "Stop Automat" and the next start then show none.
    z.bild_pfad = ConfigSatz::ohneLeerzeichen(gewaehlterName());
    if (!z.bild_pfad.isEmpty())
        bild_laden();
    nachDemNehmen();
}

void BildAuswahl::nehmen(const QString &pfad)
{
    vorDemNehmen();
    Zustand &z = m_fenster.zustand();
    z.bild_pfad = pfad;
    m_fenster.bild_zeigen(pfad);
    // The panel paused the picture change; it goes on as after a choice there.
    if (Frame1 && !Frame1->isHidden()) {
        Frame1->hide();
        z.wechsel_weiter();
    }
}

void BildAuswahl::abbruch_befehl()
{
    Frame1->hide();
    m_fenster.zustand().wechsel_weiter();
    m_aktionen.saveInFLX->setEnabled(false);
}

bool BildAuswahl::eventFilter(QObject *objekt, QEvent *e)
{
    // A character typed in the list: Enter takes the selected picture; any
    // character lets a paused picture change go on. The list itself still
    // moves its selection as it does.
    if (objekt == File1 && e->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(e);
        if (!taste->text().isEmpty()) {
            vorDemNehmen();
            const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
            if (enter && !gewaehlterName().isEmpty())
                bild_laden();
            nachDemNehmen();
        }
    }
    return QObject::eventFilter(objekt, e);
}

void BildAuswahl::bild_speichern()
{
    const Zustand &z = m_fenster.zustand();
    const QString name = gewaehlterName();
    if (name.isEmpty()) {
        m_fenster.hinweis(QStringLiteral("In der Bilderliste ist kein Bild gewählt; "
                                         "unter seinem Namen würde die Kopie gespeichert."));
        return;
    }
    const Bild bild = m_fenster.gezeigtes_bild();
    if (bild.leer()) {
        m_fenster.hinweis(QStringLiteral("Es wird kein Bild gezeigt, das gespeichert werden könnte."));
        return;
    }
    const QString ziel = QDir(z.stations_ordner).filePath(name);
    const QFileInfo quelle(vollerPfad());
    // Reached through a link the station folder may be the picture's own
    // folder: the picture is there already.
    const bool schonDa = quelle.exists() && quelle.canonicalFilePath() == QFileInfo(ziel).canonicalFilePath();
    // Another file of that name (one picked by a typed letter, not the one
    // shown) is replaced only when the operator says so.
    const QByteArray inhalt = schonDa ? QByteArray() : bild.dateiInhalt();
    if (!schonDa && bildwechsel::waereErsetzt(ziel, inhalt)
        && !m_fenster.meldungen().frage(m_fenster.fenster(),
                                         QStringLiteral("Im Stationsordner gibt es schon eine andere Datei „%1“.\n"
                                                        "Soll sie durch das gezeigte Bild ersetzt werden?")
                                             .arg(name)))
        return;
    QString fehler;
    if (!schonDa && !bild.speichern(ziel, &fehler, inhalt)) {
        // Left enabled, so that the copy can be tried again once the folder is writable.
        m_fenster.hinweis(fehler);
        return;
    }
    m_aktionen.saveInFLX->setEnabled(false);
}

void BildAuswahl::setzeLadbar(bool ja)
{
    m_aktionen.ladBildneu->setEnabled(ja);
}

void BildAuswahl::speichernSperren()
{
    m_aktionen.saveInFLX->setEnabled(false);
}
