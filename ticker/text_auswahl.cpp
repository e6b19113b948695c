#include "text_auswahl.h"

#include "mainwindow/form1.h"
#include "platform/dateiliste.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "settings/config_satz.h"

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

using steuerelemente::platziere;

TextAuswahl::TextAuswahl(Form1 &form)
    : QGroupBox(QStringLiteral("Bitte eine Textdatei wählen."), form.client), m_form(form)
{
    setObjectName(QStringLiteral("Frame2"));
    setFont(steuerelemente::schrift(QStringLiteral("MS Sans Serif"), 7.8, true));
    steuerelemente::hintergrund(this, 0x008080FF);
    resize(twips::zuPixel(4212), twips::zuPixel(3012));

    File2 = new QListWidget(this);
    File2->setObjectName(QStringLiteral("File2"));
    File2->setAccessibleName(QStringLiteral("Textdateien"));
    platziere(File2, 360, 360, 2172, 2352);
    steuerelemente::hintergrund(File2, 0x00C0FFC0);
    File2->installEventFilter(this);

    abbruch_Textdatei = new QPushButton(QStringLiteral("Abbrechen"), this);
    platziere(abbruch_Textdatei, 2760, 1560, 1212, 372);
    ok_textdatei = new QPushButton(QStringLiteral("OK"), this);
    platziere(ok_textdatei, 2760, 2280, 1212, 372);
    hide();

    connect(m_form.menue.waehleText, &QAction::triggered, this, &TextAuswahl::textdatei_laden);
    connect(File2, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *eintrag) { nehmen(eintrag->text()); });
    connect(ok_textdatei, &QPushButton::clicked, this, [this] { nehmen(gewaehlterName()); });
    connect(abbruch_Textdatei, &QPushButton::clicked, this, &TextAuswahl::schliessen);
}

void TextAuswahl::textdatei_laden()
{
    m_form.z.wechsel_pause();
    File2->clear();
    File2->addItems(dateiliste::dateien(m_form.z.arbeits_ordner, QStringLiteral("*.txt")));
    show();
    raise();
    File2->setFocus();
}

QString TextAuswahl::gewaehlterName() const
{
    const QList<QListWidgetItem *> gewaehlt = File2->selectedItems();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.first()->text();
}

void TextAuswahl::neuer_text(const QString &name)
{
    Zustand &z = m_form.z;
    z.text_name = ConfigSatz::ohneLeerzeichen(name);
    // With nothing chosen the ticker keeps its lines; the empty name is what
    // the next settings write stores.
    if (z.text_name.isEmpty())
        return;
    z.ticker.vor_dem_laden();
    m_form.text_laden();
    if (z.call_an == config_codec::wahr)
        m_form.call_zeigen();
}

void TextAuswahl::nehmen(const QString &name)
{
    neuer_text(name);
    schliessen();
}

void TextAuswahl::schliessen()
{
    hide();
    m_form.z.wechsel_weiter();
}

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
    return QGroupBox::eventFilter(objekt, e);
}
