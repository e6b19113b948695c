#include "ticker_befehle.h"

#include "mainwindow/form1.h"
#include "ticker/tickerzeile.h"

#include <QAction>
#include <QTimer>

TickerBefehle::TickerBefehle(Form1 &form) : QObject(&form), m_form(form)
{
    const Menue &m = m_form.menue;
    connect(m_form.Timer1, &QTimer::timeout, this, &TickerBefehle::tick);
    connect(m.s_langsam, &QAction::triggered, this, [this] { geschwindigkeit(langsam); });
    connect(m.s_mittel, &QAction::triggered, this, [this] { geschwindigkeit(mittel); });
    connect(m.s_schnell, &QAction::triggered, this, [this] { geschwindigkeit(schnell); });
    connect(m.Text_stop, &QAction::triggered, this, &TickerBefehle::text_stop);
    connect(m.Text_go, &QAction::triggered, this, &TickerBefehle::text_go);
}

void TickerBefehle::tick()
{
    if (const auto anzeige = m_form.z.ticker.text_schritt())
        m_form.Text1->zeige(*anzeige);
}

void TickerBefehle::geschwindigkeit(int intervallMs)
{
    m_form.Timer1->setInterval(intervallMs);
    const Menue &m = m_form.menue;
    m.s_langsam->setChecked(intervallMs == langsam);
    m.s_mittel->setChecked(intervallMs == mittel);
    m.s_schnell->setChecked(intervallMs == schnell);
}

void TickerBefehle::text_stop()
{
    m_form.z.ticker.text_laeuft = false;
    m_form.menue.Text_stop->setChecked(true);
    m_form.menue.Text_go->setChecked(false);
}

void TickerBefehle::text_go()
{
    m_form.z.ticker.text_laeuft = true;
    m_form.menue.Text_go->setChecked(true);
    m_form.menue.Text_stop->setChecked(false);
}
