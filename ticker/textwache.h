#pragma once
// Watches the loaded ticker file, so that a text another program rewrites
// (a weather station, a repeater controller, a cron job) reaches the air on
// its own. The file system's notice marks it changed, armed again after an
// editor replaced the file by renaming; a cheap look at the file's state at
// the end of every pass catches what the notice missed.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

class Textwache : public QObject
{
    Q_OBJECT
public:
    explicit Textwache(QObject *eltern = nullptr);

    // Watches pfad from now on, as it is now (empty: nothing).
    void beobachten(const QString &pfad);
    // Whether the file differs from how it was when it was last taken.
    bool geaendert();

    // The file's state: time to the nanosecond, size, file number.
    struct Stand
    {
        qint64 sekunden = -1, nanosekunden = 0, groesse = -1, knoten = 0;
        bool operator==(const Stand &o) const
        {
            return sekunden == o.sekunden && nanosekunden == o.nanosekunden && groesse == o.groesse
                   && knoten == o.knoten;
        }
        bool operator!=(const Stand &o) const { return !(*this == o); }
    };
    static Stand standVon(const QString &pfad);

    // The file, in the state it had when it was read, is what the ticker runs
    // (a change after that read is still seen).
    void uebernommen(const Stand &gelesen);

private:
    void scharfMachen();

    QFileSystemWatcher m_waechter;
    QString m_pfad;
    Stand m_stand;
    bool m_gemeldet = false;
};
