#pragma once
// A folder's matching files read beside the window's thread: whoever asks
// gets the list as it was last read at once, and a new reading is begun when
// the folder changed since (its modification time, as Ordnerblick looks at
// it), at most once a second, so that a folder of many thousand files that
// changes all the time never holds up the ticker. What is kept of the list
// is chosen on the same thread (auswahl), for checks that look at every
// file. neu() says that another list is there.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Ordnerleser : public QObject
{
    Q_OBJECT
public:
    struct Liste
    {
        QStringList dateien;
        int weitere = 0; // matching files beyond those kept
        bool operator==(const Liste &o) const { return dateien == o.dateien && weitere == o.weitere; }
    };
    // From the folder's matching files, sorted, what is to be kept.
    using Auswahl = std::function<Liste(const QString &ordner, const QStringList &dateien)>;

    Ordnerleser(QString muster, Auswahl auswahl, QObject *eltern = nullptr);
    ~Ordnerleser() override;

    // The list as last read (empty before the first reading is in).
    const Liste &dateien(const QString &ordner);

signals:
    void neu();

private:
    struct Lauf;
    void lesen(const QString &ordner);

    QString m_muster;
    Auswahl m_auswahl;
    std::unique_ptr<Lauf> m_lauf;
    Liste m_liste;
};
