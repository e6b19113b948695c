#pragma once
// The information windows and the printed key-assignment sheet: "Programm-Info"
// (F1) and "User-Info" (F2) shown modally, "Tastenbelegung ausdrucken"
// (Ctrl+P) printed on the default printer without any window appearing. With
// no printer set up the sheet may be saved as a PDF file instead.

#include <QObject>

class Hauptfenster;
class QAction;

class InfoFenster : public QObject
{
    Q_OBJECT
public:
    struct Aktionen
    {
        QAction *tasten_druck;
        QAction *p_info;
        QAction *p_info02;
    };

    InfoFenster(Hauptfenster &fenster, const Aktionen &aktionen, QObject *eltern);

    void programm_info();
    void user_info();
    void tastenbelegung_ausdrucken();

private:
    // On the default printer, or into the PDF file pdf.
    void drucken(const QString &pdf = QString());

    Hauptfenster &m_fenster;
};
