/*
 * Connects three menu actions to two modal dialogs and to the printed key-assignment sheet. The
 * dialogs live on the stack, and exec() returns once they are closed. The sheet goes to the
 * default printer if there is one; otherwise the operator may choose a file, and the same
 * drucken() writes a PDF.
 */
#include "info_fenster.h"

#include "gemeinsam/hauptfenster.h"
#include "info/druck_form.h"
#include "info/drucker.h"
#include "info/infoform.h"
#include "info/meldeform.h"
#include "oberflaeche/meldungen.h"

#include <QAction>
#include <QDir>

InfoFenster::InfoFenster(Hauptfenster &fenster, const Aktionen &aktionen, QObject *eltern)
    : QObject(eltern), m_fenster(fenster)
{
    setObjectName(QStringLiteral("infoFenster"));
    connect(aktionen.p_info, &QAction::triggered, this, &InfoFenster::programm_info);
    connect(aktionen.p_info02, &QAction::triggered, this, &InfoFenster::user_info);
    connect(aktionen.tasten_druck, &QAction::triggered, this, &InfoFenster::tastenbelegung_ausdrucken);
}

void InfoFenster::programm_info()
{
    Meldeform fenster(m_fenster.fenster());
    fenster.exec();
}

void InfoFenster::user_info()
{
    const Zustand &z = m_fenster.zustand();
    Infoform fenster(z.call_text, z.vorname_anzeige, z.qth_anzeige, m_fenster.fenster());
    fenster.exec();
}

void InfoFenster::tastenbelegung_ausdrucken()
{
    if (drucker::standardDa()) {
        drucken();
        return;
    }
    // standardDa() is also false when the printing module has no table; the question appears then
    // too, and drucken() later reports the reason.
    if (!m_fenster.meldungen().frage(m_fenster.fenster(),
                                     QStringLiteral("Es ist kein Drucker eingerichtet.\n\n"
                                                    "Soll die Tastenbelegung stattdessen als PDF-Datei "
                                                    "gespeichert werden?")))
        return;
    const std::optional<QString> ziel = m_fenster.speicherort(
        QStringLiteral("Tastenbelegung als PDF-Datei speichern"),
        QDir(m_fenster.zustand().stations_ordner).filePath(QStringLiteral("Tastenbelegung.pdf")));
    // An empty path must not get through: drucken() takes an empty pdf to mean the default
    // printer.
    if (!ziel || ziel->isEmpty())
        return;
    drucken(*ziel);
}

void InfoFenster::drucken(const QString &pdf)
{
    // The sheet is built anew for each print and dropped afterwards. Success is silent; only a
    // failure brings up a note.
    DruckForm blatt;
    QString fehler;
    if (!drucker::drucken(blatt.aufnahme(), QStringLiteral("Tastenbelegungen"), pdf, &fehler))
        m_fenster.hinweis(fehler);
}
