/*
 * Looks for a module's library in three folders and hands out its table once the Kopf matches. The
 * first file found decides: if it cannot be loaded or is of another build, the search ends with
 * that reason, and later folders are not tried.
 */
#include "modul.h"


#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace modul {

Geladen laden(const QString &datei, const char *eingang, const QString &was, const QString &ohne, const Kopf &erwartet)
{
    // Not QCoreApplication::applicationDirPath(): the benchmarks load the
    // encoder without an application.
    const QString hier = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QStringList gesucht;
    // For a program in /opt/x/bin: that folder, the module folder under /opt/x, then /opt/x
    // itself.
    for (const QString &ordner : {hier, hier + QStringLiteral("/../" FLIMMRIX_MODULORDNER), hier + QStringLiteral("/..")}) {
        const QString pfad = QDir::cleanPath(ordner + u'/' + datei);
        gesucht << QDir::toNativeSeparators(pfad);
        if (!QFileInfo::exists(pfad))
            continue;
        // Never unloaded: what it made may live until the program ends.
        QLibrary bibliothek(pfad);
        using Eingang = const Kopf *(*)();
        // resolve loads the library first, so null means either that loading failed or that the
        // entry is missing; errorString tells which.
        const auto e = reinterpret_cast<Eingang>(bibliothek.resolve(eingang));
        if (!e)
            return {nullptr, QStringLiteral("%1 „%2“ lässt sich nicht laden: %3")
                                 .arg(was, QDir::toNativeSeparators(pfad), bibliothek.errorString())};
        const Kopf *t = e();
        // Checked while only the Kopf has been read. The version shown may equal the program's own
        // when just a size or the interface number differs.
        if (!t->passt(erwartet))
            return {nullptr, QStringLiteral("%1 „%2“ gehört zu einer anderen Ausgabe des Programms (%3).")
                                 .arg(was, QDir::toNativeSeparators(pfad), QString::fromLatin1(t->version))};
        return {t, {}};
    }
    return {nullptr, QStringLiteral("%1 „%2“ fehlt (gesucht: %3); %4")
                         .arg(was, datei, gesucht.join(QStringLiteral(", ")), ohne)};
}

} // namespace modul
