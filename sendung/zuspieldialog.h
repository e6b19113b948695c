#pragma once
// "Zuspielung …": where the live input comes from, which programme of it,
// the switch's times and what stays over its picture; a field that makes no
// input is named in German before anything starts.

#include "zuspielung/zuspielangaben.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class ZuspielDialog : public QDialog
{
    Q_OBJECT
public:
    ZuspielDialog(const Zuspielangaben &angaben, QWidget *eltern);
    Zuspielangaben angaben() const;
    // Why the fields make no input; empty when they do (an empty address:
    // no input at all).
    QString urteil() const;

private:
    void anpassen();

    QLineEdit *m_adresse;
    QLineEdit *m_dienst;
    QSpinBox *m_halten;
    QSpinBox *m_abfall;
    QSpinBox *m_standbild;
    QSpinBox *m_zeitlimit;
    QCheckBox *m_laufschrift;
    QCheckBox *m_uhr;
    QLabel *m_urteil;
    QDialogButtonBox *m_knoepfe;
};
