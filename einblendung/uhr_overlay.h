#pragma once
// The clock over the picture, beside the call sign: shown from the menu
// "Sendung" → "Uhr", in local time or UTC, with or without the date; placed
// with Ctrl and the right mouse button; its colours and font through the
// program's dialogs. Everything about it lives in the side file, never in the
// settings record. Its box keeps the size of its widest text, so that only
// the box itself is repainted when the second changes, exactly on it.

#include "sendebild/sendestand.h"
#include "einstellungen/seitendatei.h"

#include <QObject>
#include <QPointF>

class Hauptfenster;
class QTimer;
class Rufzeichenschild;

class UhrOverlay : public QObject
{
    Q_OBJECT
public:
    UhrOverlay(Hauptfenster &fenster, QObject *eltern);

    // Shows it as the side file says (on or off, form, place, look).
    void setzen(const seitendatei::Daten::Uhr &uhr);
    const seitendatei::Daten::Uhr &einstellung() const { return m_uhr; }
    // Hidden whatever it is set to (over a live picture that shows it
    // without), or back as set.
    void verbergen(bool ja);

    // The clock as the outputs draw it (its text is the moment's).
    Sendestand::Uhr stand() const;

    // Ctrl and the right button over the picture place it: true when it
    // took the press (the clock is shown and Ctrl is held).
    bool mausDruck(Qt::MouseButton knopf, const QPointF &innen);
    bool mausZug(Qt::MouseButtons knoepfe, const QPointF &innen);

signals:
    // Its look, place or visibility changed.
    void geaendert();
    // The second changed: the clock's box alone is to be drawn anew.
    void sekunde();
    // Placed with the mouse (the side file keeps it).
    void verschoben(int links, int oben);

private:
    void ticken();
    bool platzieren(Qt::MouseButtons knoepfe, const QPointF &innen);

    Rufzeichenschild *m_schild;
    QTimer *m_takt;
    seitendatei::Daten::Uhr m_uhr;
    bool m_verborgen = false;
};
