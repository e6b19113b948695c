#pragma once
// What the benchmarks and the soak measure of their own process: processor
// time and resident memory.

#include <QByteArray>
#include <QFile>

#include <ctime>

namespace messen {

// Processor time of the whole process so far, in seconds.
inline double prozesszeitS()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// A line of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); 0 where /proc
// does not tell.
inline long statusKiB(const QByteArray &feld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (zeile.startsWith(feld))
            return zeile.mid(feld.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Resident memory now, and at its peak so far, in KiB.
inline long residentKiB()
{
    return statusKiB("VmRSS:");
}
inline long spitzeKiB()
{
    return statusKiB("VmHWM:");
}

} // namespace messen
