/*
 * Points file descriptor 2 at a temporary file until the text is read or the object dies.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

// Everything written to stderr while it lives.
class Fehlerausgabe
{
public:
    Fehlerausgabe()
    {
        m_datei.open();
        // Text buffered earlier still goes to the old stderr.
        std::fflush(stderr);
        m_alt = dup(2);
        dup2(m_datei.handle(), 2);
    }
    ~Fehlerausgabe() { zurueck(); }
    QString text()
    {
        zurueck();
        // Opened afresh to read from the start, since writes through descriptor 2 moved m_datei's
        // offset.
        QFile f(m_datei.fileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    void zurueck()
    {
        // Already restored, as when the destructor follows text().
        if (m_alt < 0)
            return;
        std::fflush(stderr);
        dup2(m_alt, 2);
        close(m_alt);
        m_alt = -1;
    }
    QTemporaryFile m_datei;
    int m_alt = -1;
};
