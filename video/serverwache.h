#pragma once
// A streaming server sends a publisher little besides acknowledgements of
// what it got; FFmpeg keeps every message a server announces whole in
// memory, as large and on as many channels as the server says. So what the
// connection to it receives is bounded: a base and a share of what was
// sent; beyond it the connection is to end, and its memory with it. The
// connection is FFmpeg's: found among the process's TCP connections to the
// server's port that were not there before it was opened.

#include <QElapsedTimer>
#include <QList>
#include <QString>

class Serverwache
{
public:
    static constexpr qint64 grundMenge = 16 * 1024 * 1024;
    static constexpr qint64 anteil = 4096;

    // Before the connection to port is opened.
    void beginnen(quint16 port);
    // Whether the connection received more than it may (asked from FFmpeg's
    // interrupt callback, often: cheap once the connection is found).
    bool zuViel();
    // Why, in German, once zuViel said so.
    const QString &grund() const { return m_grund; }

private:
    quint16 m_port = 0;
    int m_leitung = -1;
    QList<int> m_vorher;
    QElapsedTimer m_suche;
    QString m_grund;
};
