#pragma once
// "Kennung …": how often the station identifies itself (never, or every 1
// to 60 minutes), for how many seconds, and the locator beneath the call
// sign; a locator that is none is named before anything is kept.

#include "einstellungen/seitendatei.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class KennungDialog : public QDialog
{
    Q_OBJECT
public:
    KennungDialog(const seitendatei::Daten::Kennung &e, QWidget *eltern);
    seitendatei::Daten::Kennung einstellung() const;

private:
    void pruefen();

    QSpinBox *m_minuten;
    QSpinBox *m_sekunden;
    QLineEdit *m_locator;
    QLabel *m_urteil;
    QDialogButtonBox *m_knoepfe;
};
