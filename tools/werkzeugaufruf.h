#pragma once
// The tools' command lines: --help (or -h) prints the usage to standard
// output and ends the tool before it writes anything; an option the tool
// does not know ends it with the usage on standard error. A lone "-" is an
// argument, not an option.

#include <QStringList>

#include <cstdio>
#include <optional>

// The exit status to end with, or nothing when the tool goes on.
inline std::optional<int> werkzeugAufruf(const QStringList &argumente, const char *aufruf,
                                         const QStringList &optionen = {})
{
    for (const QString &a : argumente) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::printf("%s\n", aufruf);
            return 0;
        }
        if (a.startsWith(u'-') && a != QLatin1String("-") && !optionen.contains(a)) {
            std::fprintf(stderr, "Unbekannte Angabe %s\n%s\n", qPrintable(a), aufruf);
            return 2;
        }
    }
    return std::nullopt;
}
