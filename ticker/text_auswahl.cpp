/*
 * Lets the operator pick another ticker text from a panel over the main window. Opening it pauses
 * the picture change and refills the list; double click, OK and Enter all lead to nehmen, which
 * stores the name, has the window load the text and closes the panel. Closing goes through
 * schliessen, which resumes the picture change, so hiding Frame2 directly would leave it paused.
 */
#include "text_auswahl.h"

#include "dateien/dateiliste.h"
#include "gemeinsam/hauptfenster.h"
#include "oberflaeche/steuerelemente.h"
#include "ticker/ticker_schritt.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

TextAuswahl::TextAuswahl(Hauptfenster &fenster, QAction *waehleText, QObject *eltern)
    : QObject(eltern), m_fenster(fenster)
{
    setObjectName(QStringLiteral("textAuswahl"));
    connect(waehleText, &QAction::triggered, this, &TextAuswahl::textdatei_laden);
}

void TextAuswahl::bauen()
{
    using namespace steuerelemente;
    Frame2 = panel("Frame2", QStringLiteral("Bitte eine Textdatei wählen."), 0x008080FF, 4212, 3012);
    File2 = liste(Frame2, "File2", QStringLiteral("Textdateien"), 360, 360, 2172, 2352, 0x00C0FFC0);
    File2->installEventFilter(this);
    abbruch_Textdatei = knopf(Frame2, "abbruch_Textdatei", QStringLiteral("Abbrechen"), 2760, 1560, 1212, 372);
    ok_textdatei = knopf(Frame2, "ok_textdatei", QStringLiteral("OK"), 2760, 2280, 1212, 372);
    m_fenster.einsetzen(Frame2, Hauptfenster::Platz::Auswahl);

    connect(File2, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *eintrag) { nehmen(eintrag->text()); });
    connect(ok_textdatei, &QPushButton::clicked, this, [this] { nehmen(gewaehlterName()); });
    connect(abbruch_Textdatei, &QPushButton::clicked, this, &TextAuswahl::schliessen);
}

void TextAuswahl::textdatei_laden()
{
    // Frame2 doubles as the sign that the panel exists; File2 is valid only after bauen.
    if (!Frame2)
        bauen();
    Zustand &z = m_fenster.zustand();
    z.wechsel_pause();
    File2->clear();
    File2->addItems(dateiliste::dateien(z.stations_ordner, QStringLiteral("*.txt")));
    Frame2->show();
    Frame2->raise();
    File2->setFocus();
}

// Asks for the selected entry, not the current one, so a row that merely has the keyboard cursor
// does not count. Nothing selected gives an empty name.
QString TextAuswahl::gewaehlterName() const
{
    const QList<QListWidgetItem *> gewaehlt = File2->selectedItems();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.first()->text();
}

void TextAuswahl::neuer_text(const QString &name)
{
    Zustand &z = m_fenster.zustand();
    z.text_name = ConfigSatz::ohneLeerzeichen(name);
    // With nothing chosen the ticker keeps its lines; the empty name is what
    // the next settings write stores.
    if (z.text_name.isEmpty())
        return;
    ticker::vor_dem_laden(z.ticker);
    m_fenster.text_laden();
    if (z.call_an == config_codec::wahr)
        m_fenster.call_zeigen();
}

void TextAuswahl::nehmen(const QString &name)
{
    neuer_text(name);
    // nehmen may be called while the panel is closed or was never built; then there is no pause to
    // end. isHidden tells whether the panel itself was hidden, whereas isVisible would also be
    // false when just the main window is not showing.
    if (Frame2 && !Frame2->isHidden())
        schliessen();
}

void TextAuswahl::schliessen()
{
    Frame2->hide();
    m_fenster.zustand().wechsel_weiter();
}

// Enter without a selection is swallowed and the panel stays open, while the OK button passes the
// empty name on and closes it.
bool TextAuswahl::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == File2 && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            const QString name = gewaehlterName();
            if (!name.isEmpty())
                nehmen(name);
            return true;
        }
    }
    return QObject::eventFilter(objekt, e);
}
