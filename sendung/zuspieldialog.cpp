/*
 * Lets the operator edit a set of Zuspielangaben. The constructor fills the fields from the given
 * values, and angaben() reads them back in the same units. urteil() judges that reading, and
 * anpassen() shows the verdict and lets OK through only when there is no objection. This happens
 * once at the end of the constructor and again whenever the address text changes.
 */
#include "zuspieldialog.h"

#include "oberflaeche/steuerelemente.h"

#include "zuspielung/zuspielweg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range is set before the value, since a new QSpinBox ends at 99 and would cut 500 down to
// that. Values outside von to bis are clamped. The text null stands in for the lowest value, so it
// means "off" only where von is 0.
QSpinBox *zahlfeld(int von, int bis, int wert, const QString &einheit, const QString &null = {})
{
    auto *f = new QSpinBox;
    f->setRange(von, bis);
    f->setValue(wert);
    f->setSuffix(einheit);
    if (!null.isEmpty())
        f->setSpecialValueText(null);
    return f;
}

} // namespace

ZuspielDialog::ZuspielDialog(const Zuspielangaben &a, QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("zuspielDialog"));
    steuerelemente::schlichterDialog(this);
    setWindowTitle(QStringLiteral("Zuspielung"));
    m_adresse = new QLineEdit(a.adresse);
    m_adresse->setObjectName(QStringLiteral("adresse"));
    // Also shortens an address already in the field, so a longer one is shown and read back cut to
    // this length.
    m_adresse->setMaxLength(Zuspielangaben::laengsteAdresse);
    m_adresse->setPlaceholderText(QStringLiteral("udp://239.1.2.3:5000, rtmp://…, /dev/video0, eine Datei; leer: keine"));
    m_adresse->setMinimumWidth(420);
    m_dienst = new QLineEdit(a.dienst);
    m_dienst->setObjectName(QStringLiteral("dienst"));
    m_dienst->setMaxLength(Zuspielangaben::laengsterDienst);
    m_dienst->setPlaceholderText(QStringLiteral("Nummer oder Name; leer: das erste"));
    m_halten = zahlfeld(0, Zuspielangaben::haltenBis, a.haltenMs, QStringLiteral(" ms"));
    m_abfall = zahlfeld(Zuspielangaben::abfallVon, Zuspielangaben::abfallBis, a.abfallMs, QStringLiteral(" ms"));
    // Kept in milliseconds but shown in whole seconds: 5000 appears as 5 and angaben() makes it
    // 5000 again. The limit is divided in the same way.
    m_standbild = zahlfeld(0, Zuspielangaben::standbildBis / 1000, a.standbildMs / 1000, QStringLiteral(" s"),
                           QStringLiteral("aus"));
    m_zeitlimit = zahlfeld(0, Zuspielangaben::zeitlimitBis, a.zeitlimitMin, QStringLiteral(" min"), QStringLiteral("aus"));
    m_laufschrift = new QCheckBox(QStringLiteral("Laufschrift über der Zuspielung"));
    m_laufschrift->setChecked(a.laufschrift);
    m_uhr = new QCheckBox(QStringLiteral("Uhr über der Zuspielung (wie eingestellt)"));
    m_uhr->setChecked(a.uhr);

    auto *formular = new QFormLayout;
    formular->addRow(QStringLiteral("&Adresse:"), m_adresse);
    formular->addRow(QStringLiteral("&Programm:"), m_dienst);
    formular->addRow(QStringLiteral("&Haltezeit:"), m_halten);
    // The shortcut is B because A already belongs to the address.
    formular->addRow(QStringLiteral("A&bfallzeit:"), m_abfall);
    formular->addRow(QStringLiteral("&Standbild verloren nach:"), m_standbild);
    formular->addRow(QStringLiteral("&Zeitlimit:"), m_zeitlimit);
    formular->addRow(QString(), m_laufschrift);
    formular->addRow(QString(), m_uhr);
    m_urteil = new QLabel;
    m_urteil->setObjectName(QStringLiteral("urteil"));
    m_urteil->setWordWrap(true);
    m_knoepfe = steuerelemente::uebernehmenAbbrechen(this);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(formular);
    spalte->addWidget(m_urteil);
    spalte->addWidget(m_knoepfe);
    connect(m_adresse, &QLineEdit::textChanged, this, &ZuspielDialog::anpassen);
    // Filling the field above came before the connection, so the first address is judged here. It
    // has to follow the creation of the label and the buttons, which anpassen() uses.
    anpassen();
}

Zuspielangaben ZuspielDialog::angaben() const
{
    Zuspielangaben a;
    a.adresse = m_adresse->text().trimmed();
    a.dienst = m_dienst->text().trimmed();
    a.haltenMs = m_halten->value();
    a.abfallMs = m_abfall->value();
    a.standbildMs = m_standbild->value() * 1000;
    a.zeitlimitMin = m_zeitlimit->value();
    a.laufschrift = m_laufschrift->isChecked();
    a.uhr = m_uhr->isChecked();
    return a;
}

// Empty means the entry can be accepted. An empty address is settled first, as it stands for no
// feed at all, and the programme field is then not looked at.
QString ZuspielDialog::urteil() const
{
    const Zuspielangaben a = angaben();
    if (a.adresse.isEmpty())
        return {};
    if (!a.imRahmen())
        return QStringLiteral("Adresse oder Programm enthalten Steuerzeichen.");
    return zuspielweg::pruefen(a.adresse).fehler;
}

void ZuspielDialog::anpassen()
{
    const QString warum = urteil();
    // Three cases: an objection is shown as it is, an empty address gets a note on what stays on
    // air, and an accepted address leaves the label blank.
    m_urteil->setText(warum.isEmpty() ? (m_adresse->text().trimmed().isEmpty() ? QStringLiteral("Keine Zuspielung: das Testbild bleibt auf Sendung.")
                                                                              : QString())
                                      : warum);
    // OK stays enabled for an empty address, which is how the operator takes the feed away.
    m_knoepfe->button(QDialogButtonBox::Ok)->setEnabled(warum.isEmpty());
}
