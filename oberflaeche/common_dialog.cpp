/*
 * Runs the modal Qt dialogs and hands each answer back as an optional, so a cancel is nothing
 * rather than a default value. CommonDialog passes its Flags, and for a font its kept choice, to a
 * Dialoganzeige and overwrites its kept values only when an answer comes back. hintergrundWaehlen
 * goes through ShowColor and then copies the colour to the control and the caller's field.
 */
#include "common_dialog.h"

#include "oberflaeche/farbe.h"
#include "oberflaeche/steuerelemente.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>

std::optional<qint32> QtDialoganzeige::farbe(QWidget *eltern, qint32 flags)
{
    // No colour preselected: the dialog starts on white.
    QColorDialog dialog(Qt::white, eltern);
    dialog.setWindowTitle(QStringLiteral("Farbe"));
    dialog.setOption(QColorDialog::DontUseNativeDialog, (flags & vollerFarbdialog) != 0);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Red goes in the lowest byte: pure red gives 0x000000FF, pure blue 0x00FF0000.
    return farbe::alsWert(dialog.selectedColor());
}

std::optional<Schrift> QtDialoganzeige::schrift(QWidget *eltern, const Schrift &aktuell, qint32 flags)
{
    // A kept size of 0, as before the first choice, opens the dialog at 1 point.
    QFontDialog dialog(steuerelemente::alsQFont(aktuell), eltern);
    dialog.setWindowTitle(QStringLiteral("Schriftart"));
    dialog.setOption(QFontDialog::ScalableFonts, (flags & druckerschriften) != 0);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return steuerelemente::ausQFont(dialog.selectedFont());
}

namespace {

std::optional<QString> textFragen(QWidget *eltern, const QString &titel, const QString &frage, QLineEdit::EchoMode art)
{
    // Tells a confirmed empty text, which is returned, from a cancel.
    bool ok = false;
    QString zeilen = frage;
    // Each carriage return becomes one line break, so a CR LF pair shows as a blank line.
    zeilen.replace(u'\r', u'\n');
    const QString text = QInputDialog::getText(eltern, titel, zeilen, art, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> QtDialoganzeige::eingabe(QWidget *eltern, const QString &titel, const QString &frage)
{
    return textFragen(eltern, titel, frage, QLineEdit::Normal);
}

std::optional<QString> QtDialoganzeige::passwort(QWidget *eltern, const QString &titel, const QString &frage)
{
    return textFragen(eltern, titel, frage, QLineEdit::Password);
}

std::optional<QString> QtDialoganzeige::speicherort(QWidget *eltern, const QString &titel, const QString &vorschlag)
{
    const QString datei = QFileDialog::getSaveFileName(eltern, titel, vorschlag, QStringLiteral("PDF-Dateien (*.pdf)"));
    // A cancelled file dialog returns an empty name.
    if (datei.isEmpty())
        return std::nullopt;
    return datei;
}

bool CommonDialog::ShowColor()
{
    const auto c = m_anzeige.farbe(m_eltern, Flags);
    if (c)
        Color = *c;
    return c.has_value();
}

void CommonDialog::ShowFont()
{
    if (const auto s = m_anzeige.schrift(m_eltern, schrift(), Flags))
        setzeSchrift(*s);
}

void CommonDialog::setzeSchrift(const Schrift &s)
{
    FontName = s.name;
    FontSize = s.groesse;
    FontBold = s.fett;
    FontItalic = s.kursiv;
}

void hintergrundWaehlen(CommonDialog &chooser, QWidget *steuerelement, qint32 &feld)
{
    // Flags keeps the 2 afterwards, and a later ShowFont reads the same bit as scalable fonts
    // only.
    chooser.Flags = QtDialoganzeige::vollerFarbdialog;
    // Closed without a choice, the dialog changes nothing on air.
    if (!chooser.ShowColor())
        return;
    steuerelemente::hintergrund(steuerelement, chooser.Color);
    feld = chooser.Color;
}
