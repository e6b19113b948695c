#pragma once
// The call sign over the picture: switched on and off from the menu, placed
// with the right mouse button anywhere over the picture, its background
// colour picked with the shared chooser. Position, switch and colour go into
// the settings record at once. Owns the label Label1.

#include <QObject>
#include <QPointF>

class Hauptfenster;
class QAction;
class QFont;
class QLabel;

class CallOverlay : public QObject
{
    Q_OBJECT
public:
    struct Aktionen
    {
        QAction *call_ein;
        QAction *call_aus;
        QAction *farbe_Call;
    };

    CallOverlay(Hauptfenster &fenster, const Aktionen &aktionen, QObject *eltern);

    void zeigen();
    // The call sign's text changed: the label takes it where it is, shown or not.
    void textAendern();
    // After every start the call sign is shown, whatever the record says,
    // and the two menu marks say so.
    void nach_dem_start();

    void rufzeichen_einblenden();
    void rufzeichen_ausblenden();
    void call_farbe_aendern();

    void setzeSchrift(const QFont &schrift);
    void setzeFarbe(qint32 farbwert);

    // The picture box's mouse: the right button alone places the call sign.
    // innen: pointer position in pixels from the box's inside corner.
    void mausDruck(Qt::MouseButton knopf, const QPointF &innen);
    void mausZug(Qt::MouseButtons knoepfe, const QPointF &innen);

private:
    void platzieren(const QPointF &innen);

    Hauptfenster &m_fenster;
    Aktionen m_aktionen;
    QLabel *Label1;
};
