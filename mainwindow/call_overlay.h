#pragma once
// The call sign over the picture: switched on and off from the menu, placed
// with the right mouse button anywhere over the picture, its background
// colour picked with the shared chooser. Position, switch and colour go into
// the settings record at once.

#include <QObject>
#include <QPointF>

class Form1;

class CallOverlay : public QObject
{
    Q_OBJECT
public:
    explicit CallOverlay(Form1 &form);

    void rufzeichen_einblenden();
    void rufzeichen_ausblenden();
    void call_farbe_aendern();

    // pos: pointer position over the picture box, in pixels from its inside corner.
    void platzieren(const QPointF &pos);

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    Form1 &m_form;
};
