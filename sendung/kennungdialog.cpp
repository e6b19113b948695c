/*
 * Shows the identification's settings in a form and hands them back through einstellung(). Every
 * change of the locator is judged at once, and OK can be pressed only while it is empty or valid.
 * The dialog stores nothing itself; whoever opened it reads the values.
 */
#include "kennungdialog.h"

#include "kennung/kennung.h"

#include "oberflaeche/steuerelemente.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

KennungDialog::KennungDialog(const seitendatei::Daten::Kennung &e, QWidget *eltern)
    : QDialog(eltern), m_minuten(new QSpinBox(this)), m_sekunden(new QSpinBox(this)), m_locator(new QLineEdit(e.locator, this)),
      m_urteil(new QLabel(this)), m_knoepfe(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("kennungDialog"));
    steuerelemente::schlichterDialog(this);
    setWindowTitle(QStringLiteral("Kennung"));
    m_minuten->setObjectName(QStringLiteral("kennungMinuten"));
    m_minuten->setRange(0, kennung::laengstensMinuten);
    // Shown in place of the lowest value, so 0 minutes reads "nie" without the suffix.
    m_minuten->setSpecialValueText(QStringLiteral("nie"));
    m_minuten->setSuffix(QStringLiteral(" min"));
    // Must follow setRange: a spin box clamps to the range it has at that moment, and its default
    // ends at 99.
    m_minuten->setValue(e.minuten);
    m_sekunden->setObjectName(QStringLiteral("kennungSekunden"));
    m_sekunden->setRange(kennung::kuerzestSekunden, kennung::laengstSekunden);
    m_sekunden->setSuffix(QStringLiteral(" s"));
    m_sekunden->setValue(e.sekunden);
    m_locator->setObjectName(QStringLiteral("kennungLocator"));
    // Spaces count towards the six characters, although they are trimmed before the locator is
    // judged.
    m_locator->setMaxLength(6);
    m_locator->setPlaceholderText(QStringLiteral("etwa JO31ab"));
    m_urteil->setWordWrap(true);
    auto *formular = new QFormLayout(this);
    formular->addRow(QStringLiteral("Kennung alle:"), m_minuten);
    formular->addRow(QStringLiteral("Kennbild für:"), m_sekunden);
    formular->addRow(QStringLiteral("Locator:"), m_locator);
    formular->addRow(new QLabel(QStringLiteral("Rufzeichen und QTH kommen aus den Stationsdaten; gemorst oder gesprochen\n"
                                               "wird die Kennung im Ton des Videos, wie „Sendeweg …“ ihn wählt."),
                                this));
    formular->addRow(m_urteil);
    formular->addRow(m_knoepfe);
    connect(m_locator, &QLineEdit::textChanged, this, &KennungDialog::pruefen);
    connect(m_knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The text given in the constructor came before the connection, so a locator that is already
    // wrong would otherwise leave OK enabled.
    pruefen();
}

// Trims the locator as pruefen does, so the text returned is the very one that was judged.
seitendatei::Daten::Kennung KennungDialog::einstellung() const
{
    return {m_minuten->value(), m_sekunden->value(), m_locator->text().trimmed()};
}

void KennungDialog::pruefen()
{
    const QString l = m_locator->text().trimmed();
    // An empty locator is allowed and means that none is given.
    const bool gut = l.isEmpty() || kennung::locatorGueltig(l);
    m_urteil->setText(gut ? QString() : QStringLiteral("„%1“ ist kein Locator (zwei Buchstaben A–R, zwei Ziffern, "
                                                       "wahlweise zwei Buchstaben A–X, etwa JO31ab).").arg(l));
    m_knoepfe->button(QDialogButtonBox::Ok)->setEnabled(gut);
}
