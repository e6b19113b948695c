#pragma once
// The key-assignment sheet as a window, druck_form, made from the sheet's
// table. It is never shown: it is only rendered onto a page.

#include <QWidget>

class QPrinter;

class DruckForm : public QWidget
{
    Q_OBJECT
public:
    explicit DruckForm(QWidget *eltern = nullptr);

    // The window's client area onto the printer's first page, at its size in
    // inches (1440 twips to the inch). false with a German reason when the
    // printer or the file refused it.
    bool drucken(QPrinter &drucker, QString *fehler);
};
