#pragma once
// The one colour and font chooser of the main window. Between uses it holds
// the current colour and font that the commands read and write; closing a
// dialog without choosing leaves them as they were.

#include "platform/schrift.h"

#include <QtGlobal>

#include <optional>

class QWidget;

// Shows the actual dialogs. Tests put scripted answers in its place.
class Dialoganzeige
{
public:
    virtual ~Dialoganzeige() = default;
    // Nothing when the operator closes the dialog without choosing.
    virtual std::optional<qint32> farbe(QWidget *eltern, qint32 flags) = 0;
    virtual std::optional<Schrift> schrift(QWidget *eltern, const Schrift &aktuell, qint32 flags) = 0;
    // The input box: a title, a prompt whose lines are separated by carriage
    // returns, and the text typed; nothing when it was cancelled.
    virtual std::optional<QString> eingabe(QWidget *eltern, const QString &titel, const QString &frage) = 0;
};

// QColorDialog, QFontDialog and QInputDialog.
class QtDialoganzeige : public Dialoganzeige
{
public:
    std::optional<qint32> farbe(QWidget *eltern, qint32 flags) override;
    std::optional<Schrift> schrift(QWidget *eltern, const Schrift &aktuell, qint32 flags) override;
    std::optional<QString> eingabe(QWidget *eltern, const QString &titel, const QString &frage) override;
};

class CommonDialog
{
public:
    CommonDialog(Dialoganzeige &anzeige, QWidget *eltern) : m_anzeige(anzeige), m_eltern(eltern) {}

    qint32 Flags = 0;
    // Before any choice: white, so a ticker line set without a choice stays
    // readable under its black text.
    qint32 Color = 0x00FFFFFF;
    QString FontName;
    float FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;

    void ShowColor();
    void ShowFont();

    Schrift schrift() const { return {FontName, FontSize, FontBold, FontItalic}; }
    void setzeSchrift(const Schrift &s);

private:
    Dialoganzeige &m_anzeige;
    QWidget *m_eltern;
};
