#pragma once
// A secondary window that only its own button closes: no close box, Escape
// does nothing, and the window manager's close request is refused. It is
// placed by the dialog placement rule when it is shown, and its button has
// the focus then.

#include <QDialog>

class QPushButton;

class NurOkDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NurOkDialog(QWidget *eltern = nullptr);

protected:
    // The button that closes the window; it takes the focus when the window opens.
    void setzeKnopf(QPushButton *knopf);

    void reject() override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QPushButton *m_knopf = nullptr;
};
