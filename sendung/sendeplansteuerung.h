#pragma once
// The schedule as the main window follows it: sendeplan.txt of the station
// folder read whenever it changed (a saved change holds at once), the clock
// looked at on every full second, and what the rule that holds sets laid
// over the operator's own settings, for this run only (the record and the
// side file keep the operator's). A line that cannot be read is said with
// its number and skipped.

#include "dateien/hintergrund.h"
#include "sendeplan/ablauf.h"
#include "sendeplan/plandatei.h"
#include "sendeplan/schaltung.h"
#include "ticker/textwache.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <functional>

class QTimer;

class Sendeplansteuerung : public QObject
{
    Q_OBJECT
public:
    struct Teile
    {
        QString ordner; // the station folder
        std::array<sendeplan::Schaltung::Feld, sendeplan::felder> felder;
        // A note that covers nothing (caption, stderr, the remote page).
        std::function<void(const QString &)> notiz;
        // The clock (local time); the system's unless a test gives one.
        std::function<QDateTime()> uhr = [] { return QDateTime::currentDateTime(); };
    };
    Sendeplansteuerung(Teile teile, QObject *eltern);

    // Reads the file and follows the clock from now on.
    void starten();
    // The file read again now (after the editor saved it).
    void neuLesen();

    // "nach Plan: Abendrunde bis 22:00"; empty while no rule holds.
    QString zustand() const;
    // The reasons of the lines that do not hold, as last read.
    const QStringList &fehler() const { return m_fehler; }
    // The operator's own value of a field a rule may hold.
    QString eigener(sendeplan::Was w) const { return m_schaltung.eigener(w); }
    QString pfad() const;

signals:
    // What holds changed, or the file's lines were read anew.
    void geaendert();

private:
    void ticken();
    void uebernehmen(const sendeplan::Gelesen &g, const Textwache::Stand &stand);

    Teile m_teile;
    sendeplan::Ablauf m_ablauf;
    sendeplan::Schaltung m_schaltung;
    Textwache m_wache;
    hintergrund::Auftraege m_lesen{this};
    bool m_liestGerade = false;
    QTimer *m_takt;
    QStringList m_fehler;
};
