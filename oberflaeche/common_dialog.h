#pragma once
// The one colour and font chooser of the main window. Between uses it holds
// the current colour and font that the commands read and write; closing a
// dialog without choosing leaves them as they were.

#include "text/schrift.h"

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
    // The same for a password: what is typed is not shown.
    virtual std::optional<QString> passwort(QWidget *eltern, const QString &titel, const QString &frage) = 0;
    // A file to save a PDF document as; nothing when cancelled.
    virtual std::optional<QString> speicherort(QWidget *eltern, const QString &titel, const QString &vorschlag) = 0;
};

// QColorDialog, QFontDialog and QInputDialog. The flags value 2 opens the
// colour dialog with its section for defining custom colours (Qt's own
// dialog, never a native one that may lack it) and makes the font dialog
// list the fonts a printer can take: the scalable ones.
class QtDialoganzeige : public Dialoganzeige
{
public:
    static constexpr qint32 vollerFarbdialog = 2;
    static constexpr qint32 druckerschriften = 2;

    std::optional<qint32> farbe(QWidget *eltern, qint32 flags) override;
    std::optional<Schrift> schrift(QWidget *eltern, const Schrift &aktuell, qint32 flags) override;
    std::optional<QString> eingabe(QWidget *eltern, const QString &titel, const QString &frage) override;
    std::optional<QString> passwort(QWidget *eltern, const QString &titel, const QString &frage) override;
    std::optional<QString> speicherort(QWidget *eltern, const QString &titel, const QString &vorschlag) override;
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

    // false when the dialog was closed without a choice.
    bool ShowColor();
    void ShowFont();

    Schrift schrift() const { return {FontName, FontSize, FontBold, FontItalic}; }
    void setzeSchrift(const Schrift &s);

private:
    Dialoganzeige &m_anzeige;
    QWidget *m_eltern;
};

// "Text Farbe ändern" and "Call Farbe ändern": the colour dialog with the
// flags value 2; the control's background and the record's field take the
// colour chosen. Closed without a choice it changes nothing: a cancel must
// not repaint the air picture with a colour chosen for something else.
void hintergrundWaehlen(CommonDialog &chooser, QWidget *steuerelement, qint32 &feld);
