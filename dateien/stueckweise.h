#pragma once
// A file that arrives in pieces (a picture sent from afar): each piece goes
// to disk as it comes, into a hidden file of the folder it is meant for, so
// that nothing of it is gathered in memory; once all have come it is synced,
// ready to be renamed into its place. Removed when dropped, unless renamed
// away before.

#include <QString>
#include <QTemporaryFile>

class Stueckweise
{
public:
    explicit Stueckweise(const QString &ordner);

    // Empty, or the German reason it cannot be written (then nothing more is).
    QString fehler() const { return m_fehler; }
    // The next piece; false once it could not be written.
    bool anhaengen(const QByteArray &stueck);
    // All came: on the disk for good, closed; false when that failed.
    bool abschliessen();
    QString pfad() const { return m_datei.fileName(); }

private:
    QTemporaryFile m_datei;
    QString m_fehler;
};
