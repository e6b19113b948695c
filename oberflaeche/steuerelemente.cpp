#include "steuerelemente.h"

#include "oberflaeche/farbe.h"
#include "text/twips.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QRawFont>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace steuerelemente {

void platziere(QWidget *w, double left, double top, double breite, double hoehe)
{
    w->setGeometry(twips::zuPixel(left), twips::zuPixel(top), twips::zuPixel(breite), twips::zuPixel(hoehe));
}

void verschiebe(QWidget *w, double left, double top)
{
    w->move(twips::zuPixel(left), twips::zuPixel(top));
}

void hintergrund(QWidget *w, qint32 farbwert)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe::alsQColor(farbwert));
    p.setColor(QPalette::Base, farbe::alsQColor(farbwert));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

namespace {

// The regular style of a family whose bold style lacks the German letters
// (EB Garamond's bold has no umlauts); empty when its bold style has them.
// Drawn bold from the regular style, the letters come in the family's own
// shapes instead of another font's.
QString regulaerStattFett(const QString &familie)
{
    static QHash<QString, QString> gemerkt;
    const auto bekannt = gemerkt.constFind(familie);
    if (bekannt != gemerkt.constEnd())
        return *bekannt;
    QFont fett(familie);
    fett.setBold(true);
    const QRawFont roh = QRawFont::fromFont(fett);
    bool vollstaendig = true;
    for (const QChar c : QStringLiteral("äöüÄÖÜß"))
        vollstaendig = vollstaendig && roh.supportsCharacter(c);
    const QString stil = vollstaendig ? QString() : QFontInfo(QFont(familie)).styleName();
    gemerkt.insert(familie, stil);
    return stil;
}

// "Garamond" is EB Garamond with lining figures, carried in the program and
// made known the first time it is asked for (not at every start).
const QString ziffernGaramond = QStringLiteral("Flimmrix Garamond");

void ziffernGaramondBereitstellen()
{
    static const bool bereit = [] {
        for (const char *stil : {"Regular", "Italic"})
            QFontDatabase::addApplicationFont(QStringLiteral(":/schriften/FlimmrixGaramond-%1.otf").arg(QLatin1String(stil)));
        return true;
    }();
    Q_UNUSED(bereit);
}

} // namespace

QFont schrift(const QString &name, double punkte, bool fett, bool kursiv, bool unterstrichen)
{
    // Asking for the stand-in of a missing face directly spares the font
    // lookup its slow search through every installed family.
    QFont f;
    const QStringList ersatz = QFont::substitutes(name);
    // (Qt keeps substitutes in lower case.)
    const bool ziffern = name.compare(ziffernGaramond, Qt::CaseInsensitive) == 0
                         || ersatz.value(0).compare(ziffernGaramond, Qt::CaseInsensitive) == 0;
    if (ziffern)
        ziffernGaramondBereitstellen();
    f.setFamily(!ersatz.isEmpty() && !QFontDatabase::hasFamily(name) ? ersatz.first() : name);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    f.setItalic(kursiv);
    f.setUnderline(unterstrichen);
    // That Garamond has no bold face of its own: Qt makes it bold from the
    // regular one, which has every letter.
    if (fett && !kursiv && !ziffern) {
        const QString stil = regulaerStattFett(f.family());
        if (!stil.isEmpty())
            f.setStyleName(stil);
    }
    return f;
}

QFont alsQFont(const Schrift &s)
{
    return schrift(s.name, s.groesse > 0 ? s.groesse : 1.0, s.fett, s.kursiv);
}

Schrift ausQFont(const QFont &f)
{
    return {f.family(), float(f.pointSizeF()), f.bold(), f.italic()};
}

QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, double left, double top,
                   double breite, double hoehe)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    platziere(k, left, top, breite, hoehe);
    return k;
}

QListWidget *liste(QWidget *eltern, const char *name, const QString &zugangsname, double left, double top,
                   double breite, double hoehe, qint32 farbwert)
{
    auto *l = new QListWidget(eltern);
    l->setObjectName(QLatin1String(name));
    l->setAccessibleName(zugangsname);
    platziere(l, left, top, breite, hoehe);
    hintergrund(l, farbwert);
    return l;
}

QGroupBox *panel(const char *name, const QString &titel, qint32 farbwert, double breite, double hoehe)
{
    auto *p = new QGroupBox(titel);
    p->setObjectName(QLatin1String(name));
    p->setFont(schrift(QStringLiteral("MS Sans Serif"), 7.8, true));
    hintergrund(p, farbwert);
    p->resize(twips::zuPixel(breite), twips::zuPixel(hoehe));
    p->hide();
    return p;
}

QPoint dialogPlatz(const QRect &schirm, const QSize &fenster)
{
    return {schirm.x() + (schirm.width() - fenster.width()) / 2, schirm.y() + (schirm.height() - fenster.height()) / 3};
}

void dialogPlatzieren(QWidget *fenster)
{
    QScreen *schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (schirm)
        fenster->move(dialogPlatz(schirm->geometry(), fenster->frameGeometry().size()));
}

void schriftersatzEinrichten()
{
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Garamond"), ziffernGaramond);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

} // namespace steuerelemente

QDialogButtonBox *steuerelemente::uebernehmenAbbrechen(QDialog *dialog)
{
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Übernehmen"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return knoepfe;
}

void steuerelemente::schlichterDialog(QWidget *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ohneMinimieren(dialog);
}

void steuerelemente::ohneMinimieren(QWidget *dialog)
{
    // Marked as a tool bar besides a dialog, the window keeps its title bar
    // and border and loses minimise and maximise. The mark only counts on
    // X11; elsewhere it is ignored.
    dialog->winId();
    if (QWindow *w = dialog->windowHandle()) {
        constexpr int werkzeugleiste = 0x000008; // the X11 window type "toolbar"
        w->setProperty("_q_xcb_wm_window_type", werkzeugleiste);
        // The mark is read when the flags change: changed there and back.
        const Qt::WindowFlags flags = w->flags();
        w->setFlags(flags | Qt::BypassGraphicsProxyWidget);
        w->setFlags(flags);
    }
}
