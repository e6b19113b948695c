/*
 * Splits a command line into program and file names, checks that the program can be found, and
 * starts it detached, so it outlives this process. Each failure returns early with a German text
 * for the operator.
 */
#include "fremdprogramm.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace fremdprogramm {

Ergebnis starten(const QString &zeile, const QString &arbeitsOrdner)
{
    QStringList teile = QProcess::splitCommand(zeile);
    if (teile.isEmpty())
        return {false, QStringLiteral("Es ist kein Programm angegeben.")};
    QString programm = teile.takeFirst();
    const QDir ordner(arbeitsOrdner);
    QStringList argumente;
    // Every argument is taken as a file name: in /a, x.txt becomes /a/x.txt, while an absolute
    // path stays.
    for (const QString &t : teile)
        argumente << ordner.absoluteFilePath(t);

    if (programm.compare(QStringLiteral("Notepad.EXE"), Qt::CaseInsensitive) == 0) {
        programm = QStringLiteral("xdg-open");
        // Checked here because a successful start of xdg-open says nothing about whether it could
        // open the file.
        for (const QString &datei : argumente)
            if (!QFileInfo(datei).isFile())
                return {false, QStringLiteral("Die Datei „%1“ gibt es im Ordner „%2“ nicht.")
                                   .arg(QFileInfo(datei).fileName(), QDir::toNativeSeparators(arbeitsOrdner))};
    }

    if (QStandardPaths::findExecutable(programm).isEmpty())
        return {false, QStringLiteral("Der Texteditor kann nicht gestartet werden: das Programm „%1“ "
                                      "ist nicht installiert.")
                           .arg(programm)};
    if (!QProcess::startDetached(programm, argumente, arbeitsOrdner))
        return {false, QStringLiteral("Der Texteditor („%1“) ließ sich nicht starten.").arg(programm)};
    return {true, {}};
}

} // namespace fremdprogramm
