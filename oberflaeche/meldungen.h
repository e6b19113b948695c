#pragma once
// How the program tells the operator something. Nothing here may hold up the
// picture on air: notes appear without blocking the handler that raised them.
// Tests put a recorder in its place.

#include <QPointer>
#include <QString>

#include <functional>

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

// Notes that cover nothing, for when nobody may have to answer a box (a
// station starting unattended): each goes where notiz puts it; a question
// is answered "Nein", which changes nothing.
class Notizen : public Meldungen
{
public:
    explicit Notizen(std::function<void(const QString &)> notiz) : m_notiz(std::move(notiz)) {}
    void hinweis(QWidget *, const QString &text) override { m_notiz(text); }
    bool frage(QWidget *, const QString &text) override
    {
        m_notiz(text);
        return false;
    }

private:
    std::function<void(const QString &)> m_notiz;
};
