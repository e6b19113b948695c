/*
 * Keeps the call sign's label in step with the shared Zustand. The menu actions and the right
 * mouse button change the running values (call_an, call_x, call_y) and their counterparts in
 * config_satz together, so the record can be saved as it stands. Text and position flow the other
 * way in zeigen and textAendern, which read them from Zustand; whoever changes call_text there has
 * to call one of the two for the label to follow.
 */
#include "call_overlay.h"

#include "gemeinsam/hauptfenster.h"
#include "oberflaeche/common_dialog.h"
#include "oberflaeche/rufzeichenschild.h"
#include "oberflaeche/steuerelemente.h"
#include "text/runden.h"
#include "text/twips.h"

#include <QAction>
#include <QLabel>

#include <algorithm>

CallOverlay::CallOverlay(Hauptfenster &fenster, const Aktionen &aktionen, QObject *eltern)
    : QObject(eltern), m_fenster(fenster), m_aktionen(aktionen)
{
    setObjectName(QStringLiteral("callOverlay"));
    Label1 = new Rufzeichenschild(QStringLiteral(" Call "));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(steuerelemente::schrift(QStringLiteral("Courier New"), 24, true, true));
    steuerelemente::hintergrund(Label1, design_farben::callHintergrund);
    // Presses over the label reach the picture below, so the label can be
    // picked up where it sits.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label1->hide();
    m_fenster.einsetzen(Label1, Hauptfenster::Platz::Darueber);

    connect(aktionen.call_ein, &QAction::triggered, this, &CallOverlay::rufzeichen_einblenden);
    connect(aktionen.call_aus, &QAction::triggered, this, &CallOverlay::rufzeichen_ausblenden);
    connect(aktionen.farbe_Call, &QAction::triggered, this, &CallOverlay::call_farbe_aendern);
}

void CallOverlay::zeigen()
{
    const Zustand &z = m_fenster.zustand();
    Label1->setText(z.call_text);
    // The label's size follows its text, so it is fitted after each change of text; raise then
    // puts it above its sibling widgets.
    Label1->adjustSize();
    steuerelemente::verschiebe(Label1, z.call_x, z.call_y);
    Label1->show();
    Label1->raise();
}

void CallOverlay::textAendern()
{
    // Without show and raise, unlike zeigen: a label switched off stays hidden and merely has the
    // new text ready.
    const Zustand &z = m_fenster.zustand();
    Label1->setText(z.call_text);
    Label1->adjustSize();
    steuerelemente::verschiebe(Label1, z.call_x, z.call_y);
}

void CallOverlay::nach_dem_start()
{
    // Goes past rufzeichen_einblenden on purpose of effect: neither its test for a loaded text
    // applies, nor are call_an and call_sichtbar written.
    zeigen();
    m_aktionen.call_ein->setChecked(true);
    m_aktionen.call_aus->setChecked(false);
}

void CallOverlay::rufzeichen_einblenden()
{
    Zustand &z = m_fenster.zustand();
    if (!z.ticker.text_geladen) {
        // A checkable action has flipped its mark before triggered arrives, so a refused switch-on
        // must take the mark back.
        m_aktionen.call_ein->setChecked(false);
        return;
    }
    z.call_an = config_codec::wahr;
    z.config_satz.call_sichtbar = config_codec::wahr;
    zeigen();
    m_aktionen.call_aus->setChecked(false);
    m_aktionen.call_ein->setChecked(true);
}

void CallOverlay::rufzeichen_ausblenden()
{
    Zustand &z = m_fenster.zustand();
    Label1->hide();
    z.call_an = config_codec::falsch;
    z.config_satz.call_sichtbar = config_codec::falsch;
    m_aktionen.call_aus->setChecked(true);
    m_aktionen.call_ein->setChecked(false);
}

void CallOverlay::call_farbe_aendern()
{
    hintergrundWaehlen(m_fenster.CommonDialog1(), Label1, m_fenster.zustand().config_satz.farbe_call);
}

void CallOverlay::setzeSchrift(const QFont &schrift)
{
    // Font and size change here, the top left corner stays; the record is left alone.
    Label1->setFont(schrift);
    Label1->adjustSize();
}

void CallOverlay::setzeFarbe(qint32 farbwert)
{
    // Colours the label only; farbe_call in the record is not written here.
    steuerelemente::hintergrund(Label1, farbwert);
}

void CallOverlay::mausDruck(Qt::MouseButton knopf, const QPointF &innen)
{
    if (knopf == Qt::RightButton)
        platzieren(innen);
}

void CallOverlay::mausZug(Qt::MouseButtons knoepfe, const QPointF &innen)
{
    // knoepfe holds all buttons down during the move: with left and right held together the
    // comparison fails and the label stays put.
    if (knoepfe == Qt::RightButton)
        platzieren(innen);
}

void CallOverlay::platzieren(const QPointF &innen)
{
    Zustand &z = m_fenster.zustand();
    // The record keeps positions in 16 bits; beyond that the label stops at
    // the edge of that range rather than jumping to the other side.
    z.call_y = float(std::clamp(twips::ausPixel(innen.y()), -32768.0, 32767.0));
    z.call_x = runden::auf16Bit(twips::ausPixel(innen.x()));
    steuerelemente::verschiebe(Label1, z.call_x, z.call_y);
    // call_y may carry a fraction, while the record takes a whole 16-bit number; call_x was
    // already brought to 16 bits above.
    z.config_satz.call_top = runden::auf16Bit(z.call_y);
    z.config_satz.call_left = z.call_x;
}
