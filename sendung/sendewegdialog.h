#pragma once
// "Sendeweg …": where the air picture goes as a video stream and in what
// form, field by field; before anything starts it shows the transport
// stream's rate and what is left for the video, or in German why the fields
// make no stream.

#include "sendung/sendewegwahl.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;

class SendewegDialog : public QDialog
{
    Q_OBJECT
public:
    SendewegDialog(const Sendewegwahl &wahl, QWidget *eltern);
    Sendewegwahl wahl() const;
    // What the dialog says of the fields: the rates, or why not.
    QString urteil() const;

private:
    void anpassen();

    QFormLayout *m_formular;
    QComboBox *m_art;
    QLineEdit *m_ziel;
    QComboBox *m_norm;
    QLineEdit *m_symbolrate;
    QLineEdit *m_bandbreite;
    QComboBox *m_konstellation;
    QComboBox *m_fec;
    QComboBox *m_schutz;
    QCheckBox *m_kurz;
    QCheckBox *m_piloten;
    QLineEdit *m_rate;
    QLineEdit *m_marge;
    QComboBox *m_codec;
    QLineEdit *m_format;
    QComboBox *m_seiten;
    QComboBox *m_ton;
    QComboBox *m_kennton;
    QLineEdit *m_wpm;
    QLineEdit *m_hz;
    QCheckBox *m_allein;
    QLabel *m_urteil;
    QDialogButtonBox *m_knoepfe;
};
