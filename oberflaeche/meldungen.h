#pragma once
// How the program tells the operator something. Nothing here may hold up the
// picture on air: notes appear without blocking the handler that raised them.
// Tests put a recorder in its place.

#include <QPointer>
#include <QString>

class QMessageBox;

class QWidget;

class Meldungen
{
public:
    virtual ~Meldungen() = default;
    virtual void hinweis(QWidget *eltern, const QString &text) = 0;
    // A yes/no question; waits for the answer. true for "Ja".
    virtual bool frage(QWidget *eltern, const QString &text) = 0;
};

// Notes that come while one is still open join it, so a start with several
// problems shows one box, not a stack of them.
class Meldungsfenster : public Meldungen
{
public:
    void hinweis(QWidget *eltern, const QString &text) override;
    bool frage(QWidget *eltern, const QString &text) override;

private:
    QPointer<QMessageBox> m_offen;
};
