/*
 * Sorts an address into a source for libavformat or a German reason against it, and works out the
 * wait between tries. Text checks come first, then the scheme table; only an address without a
 * scheme reaches the file system. Neither function keeps state between calls.
 */
#include "zuspielweg.h"

#include "zuspielung/zuspielangaben.h"

#include <QFileInfo>

#include <algorithm>

namespace zuspielweg {

Geprueft pruefen(const QString &adresse)
{
    // Trimmed first, so a line break at the end is dropped here instead of failing the control
    // character check.
    const QString a = adresse.trimmed();
    if (a.isEmpty())
        return {std::nullopt, QStringLiteral("Es ist keine Zuspielung angegeben.")};
    if (a.size() > Zuspielangaben::laengsteAdresse)
        return {std::nullopt, QStringLiteral("Die Adresse der Zuspielung ist länger als %1 Zeichen.")
                                  .arg(Zuspielangaben::laengsteAdresse)};
    for (const QChar c : a)
        if (c.category() == QChar::Other_Control)
            return {std::nullopt, QStringLiteral("Die Adresse der Zuspielung enthält Steuerzeichen.")};

    struct Schema
    {
        const char *vorne;
        Art art;
        const char *protokolle;
    };
    static const Schema schemata[] = {
        {"udp://", Art::Netz, "udp"},
        {"srt://", Art::Netz, "srt"},
        {"rtmp://", Art::Server, "rtmp,tcp"},
        {"rtmps://", Art::Server, "rtmps,tls,tcp"},
        {"http://", Art::Server, "http,tcp,hls"},
        {"https://", Art::Server, "https,http,tls,tcp,hls,crypto"},
    };
    for (const Schema &s : schemata)
        if (a.startsWith(QLatin1String(s.vorne), Qt::CaseInsensitive)) {
            if (a.size() <= int(qstrlen(s.vorne)))
                return {std::nullopt, QStringLiteral("In der Adresse „%1“ fehlt der Rechner.").arg(a)};
            return {Quelle{s.art, a, s.protokolle, nullptr}, {}};
        }
    if (a.contains(QLatin1String("://")))
        return {std::nullopt, QStringLiteral("„%1“ ist keine Zuspielung: erlaubt sind udp://, srt://, rtmp://, "
                                             "rtmps://, http://, https://, ein Aufnahmegerät /dev/videoN und eine Datei.")
                                  .arg(a.left(80))};

    QString pfad = a;
    if (pfad.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        pfad = pfad.mid(5);
    const QFileInfo info(pfad);
    if (pfad.startsWith(QLatin1String("/dev/"))) {
        if (!info.exists())
            return {std::nullopt, QStringLiteral("Das Aufnahmegerät %1 gibt es nicht.").arg(pfad)};
        // To QFileInfo a device node is neither a regular file nor a directory.
        if (info.isFile() || info.isDir())
            return {std::nullopt, QStringLiteral("%1 ist kein Aufnahmegerät.").arg(pfad)};
        return {Quelle{Art::Geraet, info.absoluteFilePath(), "file", "video4linux2"}, {}};
    }
    if (!info.exists())
        return {std::nullopt, QStringLiteral("Die Datei „%1“ gibt es nicht.").arg(pfad)};
    if (!info.isFile())
        return {std::nullopt, QStringLiteral("„%1“ ist keine Datei.").arg(pfad)};
    // The absolute path begins with a slash, so libavformat cannot take a colon in a relative file
    // name for a protocol.
    return {Quelle{Art::Datei, info.absoluteFilePath(), "file", nullptr}, {}};
}

int pauseMs(int versuch)
{
    // Keeps the shift below between 0 and 6, so a long row of failures cannot overflow the int.
    const int n = std::clamp(versuch, 1, 7);
    // Try 1 waits 1000 ms, try 6 waits 32000; try 7 would give 64000 and is cut to 60000.
    return std::min(laengstePauseMs, 1000 << (n - 1));
}

} // namespace zuspielweg
