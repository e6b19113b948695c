#include "autostart.h"

#include "dateien/ganzschreiben.h"
#include "dateien/regulaer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace autostart {

QString datei(const QString &konfigOrdner)
{
    return QDir(konfigOrdner).filePath(QStringLiteral("autostart/flimmrix.desktop"));
}

QString execArgument(const QString &argument)
{
    static const QString reserviert = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    QString a = argument;
    a.replace(u'%', QStringLiteral("%%"));
    bool quoten = a.isEmpty();
    for (const QChar c : a)
        quoten = quoten || reserviert.contains(c);
    if (!quoten)
        return a;
    QString q;
    for (const QChar c : a) {
        // Inside quotes these four take a backslash; the string rule of the
        // file doubles every backslash once more, and writes a tab as \t.
        if (c == u'\t') {
            q += QStringLiteral("\\t");
            continue;
        }
        if (c == u'"' || c == u'`' || c == u'$')
            q += QStringLiteral("\\\\");
        else if (c == u'\\')
            q += QStringLiteral("\\\\\\");
        q += c;
    }
    return u'"' + q + u'"';
}

QByteArray eintrag(const QString &programm, const QString &station)
{
    // A line break or another control character cannot stand in an entry
    // (a tab can, escaped).
    for (const QString &pfad : {programm, station})
        for (const QChar c : pfad)
            if (c.unicode() < 0x20 && c != u'\t')
                return {};
    // GLib looks for the program under its name as written, %% and all, and
    // refuses an entry it cannot find; through env it finds the program and
    // hands on its path with %% made %.
    const QString aufruf = programm.contains(u'%') ? QStringLiteral("env ") + execArgument(programm)
                                                    : execArgument(programm);
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=ATV-Flimmrix\n"
                          "Comment=Testbild der ATV-Station beim Anmelden starten\n"
                          "Exec=%1 --station %2\n"
                          "Icon=flimmrix\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(aufruf, execArgument(station))
        .toUtf8();
}

bool an(const QString &datei)
{
    return QFileInfo(datei).isFile();
}

bool setzen(const QString &datei, bool ein, const QString &programm, const QString &station, QString *fehler)
{
    const QString anzeige = QDir::toNativeSeparators(datei);
    if (!ein) {
        if (!QFileInfo::exists(datei) || QFile::remove(datei))
            return true;
        *fehler = QStringLiteral("Der Eintrag „%1“ lässt sich nicht entfernen.").arg(anzeige);
        return false;
    }
    const QByteArray text = eintrag(programm, station);
    if (text.isEmpty()) {
        *fehler = QStringLiteral("Der Pfad des Programms oder des Stationsordners enthält einen Zeilenumbruch oder "
                                 "ein anderes Steuerzeichen; ein Autostart-Eintrag kann ihn nicht aufnehmen.");
        return false;
    }
    if (!QDir().mkpath(QFileInfo(datei).absolutePath()) || !regulaer::ersetzbar(datei)) {
        *fehler = QStringLiteral("Der Eintrag „%1“ lässt sich nicht anlegen.").arg(anzeige);
        return false;
    }
    const QString warum = ganzschreiben::datei(datei, text);
    if (warum.isEmpty())
        return true;
    *fehler = QStringLiteral("Der Eintrag „%1“ lässt sich nicht schreiben.\n%2").arg(anzeige, warum);
    return false;
}

} // namespace autostart
