#pragma once
// The key-assignment sheet as a window, druck_form, made from the sheet's
// table. It is never shown: it is only rendered onto a page.

#include <QPicture>
#include <QWidget>

class DruckForm : public QWidget
{
    Q_OBJECT
public:
    explicit DruckForm(QWidget *eltern = nullptr);

    // The window's client area recorded for a page, 96 units to the inch
    // (15 twips each), as drucker::drucken prints it.
    QPicture aufnahme();
};
