/*
 * Ties the menu's call sign entries and the right mouse button over the picture box to the call
 * sign label. Each completed action changes the label and the settings record together, so that
 * what is shown matches what gets saved. Nothing is written to disk here; that happens when Form1
 * writes its settings.
 */
#include "call_overlay.h"

#include "mainwindow/form1.h"
#include "platform/bildbox.h"
#include "platform/runden.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"

#include <QAction>

#include <algorithm>
#include <QLabel>
#include <QMouseEvent>

CallOverlay::CallOverlay(Form1 &form) : QObject(&form), m_form(form)
{
    // Needs the picture box and the menu, so Form1 builds both before it creates this object.
    m_form.Open->installEventFilter(this);
    connect(m_form.menue.call_ein, &QAction::triggered, this, &CallOverlay::rufzeichen_einblenden);
    connect(m_form.menue.call_aus, &QAction::triggered, this, &CallOverlay::rufzeichen_ausblenden);
    connect(m_form.menue.farbe_Call, &QAction::triggered, this, &CallOverlay::call_farbe_aendern);
}

void CallOverlay::rufzeichen_einblenden()
{
    Zustand &z = m_form.z;
    if (!z.ticker.text_geladen) {
        // Without a loaded text the request is refused, and the mark the click may have set is
        // taken back.
        m_form.menue.call_ein->setChecked(false);
        return;
    }
    z.call_an = config_codec::wahr;
    z.config_satz.call_sichtbar = config_codec::wahr;
    m_form.call_zeigen();
    m_form.menue.call_aus->setChecked(false);
    m_form.menue.call_ein->setChecked(true);
}

void CallOverlay::rufzeichen_ausblenden()
{
    Zustand &z = m_form.z;
    m_form.Label1->hide();
    z.call_an = config_codec::falsch;
    z.config_satz.call_sichtbar = config_codec::falsch;
    m_form.menue.call_aus->setChecked(true);
    m_form.menue.call_ein->setChecked(false);
}

void CallOverlay::call_farbe_aendern()
{
    m_form.CommonDialog1.Flags = 2;
    m_form.CommonDialog1.ShowColor();
    steuerelemente::hintergrund(m_form.Label1, m_form.CommonDialog1.Color);
    m_form.z.config_satz.farbe_call = m_form.CommonDialog1.Color;
}

void CallOverlay::platzieren(const QPointF &pos)
{
    Zustand &z = m_form.z;
    // The record keeps positions in 16 bits; beyond that the label stops at
    // the edge of that range rather than jumping to the other side.
    z.call_y = float(std::clamp(twips::ausPixel(pos.y()), -32768.0, 32767.0));
    z.call_x = runden::auf16Bit(twips::ausPixel(pos.x()));
    steuerelemente::verschiebe(m_form.Label1, z.call_x, z.call_y);
    // The label is placed with call_y's fraction, while the record takes a 16-bit whole number.
    z.config_satz.call_top = runden::auf16Bit(z.call_y);
    z.config_satz.call_left = z.call_x;
}

bool CallOverlay::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == m_form.Open) {
        const bool druck = e->type() == QEvent::MouseButtonPress;
        const bool zug = e->type() == QEvent::MouseMove;
        if (druck || zug) {
            const auto *maus = static_cast<QMouseEvent *>(e);
            // A press names the button that caused it; a move has none, so the held buttons are
            // read, and only the right one alone counts.
            const bool rechts = druck ? maus->button() == Qt::RightButton : maus->buttons() == Qt::RightButton;
            if (rechts)
                platzieren(maus->position() - QPointF(m_form.Open->contentsRect().topLeft()));
        }
    }
    // The event is not consumed, so the picture box still gets it.
    return QObject::eventFilter(objekt, e);
}
