/*
 * Runs Qt's modal colour, font and text dialogs and turns a cancelled one into an empty optional.
 * CommonDialog reaches them through the Dialoganzeige reference and copies an answer into its
 * public fields only when there is one.
 */
#include "common_dialog.h"

#include "platform/farbe.h"
#include "platform/steuerelemente.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>

std::optional<qint32> QtDialoganzeige::farbe(QWidget *eltern, qint32 /*flags*/)
{
    // No colour preselected; the custom colours are always part of Qt's dialog.
    const QColor c = QColorDialog::getColor(Qt::white, eltern, QStringLiteral("Farbe"));
    if (!c.isValid())
        return std::nullopt;
    return farbe::alsWert(c);
}

std::optional<Schrift> QtDialoganzeige::schrift(QWidget *eltern, const Schrift &aktuell, qint32 /*flags*/)
{
    bool ok = false;
    // On cancel getFont hands back the initial font, so only ok tells a cancel from an unchanged
    // choice.
    const QFont f = QFontDialog::getFont(&ok, steuerelemente::alsQFont(aktuell), eltern,
                                         QStringLiteral("Schriftart"));
    if (!ok)
        return std::nullopt;
    return steuerelemente::ausQFont(f);
}

std::optional<QString> QtDialoganzeige::eingabe(QWidget *eltern, const QString &titel, const QString &frage)
{
    bool ok = false;
    QString zeilen = frage;
    // A prompt "A\rB" is shown as two lines; a "\r\n" pair would give an empty line between them.
    zeilen.replace(u'\r', u'\n');
    const QString text = QInputDialog::getText(eltern, titel, zeilen, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    // An empty text confirmed with OK is a set optional, unlike a cancel.
    return text;
}

void CommonDialog::ShowColor()
{
    if (const auto c = m_anzeige.farbe(m_eltern, Flags))
        Color = *c;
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
