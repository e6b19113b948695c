/*
 * Builds the whole menu bar in one pass and returns plain pointers to its menus, entries and
 * groups. One helper makes the entries, and the initial checks are set right after creation,
 * before a handler can be connected, so they trigger nothing. The entries have no effect until the
 * caller connects them through the returned struct.
 */
#include "menue.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

// The menu owns the new action, so the pointer is good only as long as the menu lives. The default
// empty key sequence leaves the entry without a shortcut.
QAction *eintrag(QMenu *menue, const QString &text, const QKeySequence &taste = {}, bool haekchen = false)
{
    QAction *a = menue->addAction(text);
    a->setShortcut(taste);
    if (haekchen) {
        a->setCheckable(true);
        a->setChecked(false);
    }
    return a;
}

// A QActionGroup is exclusive by default: checking one member unchecks the previous one, and
// picking the checked one again leaves it checked. The group belongs to eltern, the actions stay
// with their menus.
QActionGroup *gruppe(QObject *eltern, std::initializer_list<QAction *> eintraege)
{
    auto *g = new QActionGroup(eltern);
    for (QAction *a : eintraege)
        g->addAction(a);
    return g;
}

} // namespace

Menue baueMenue(QMenuBar *leiste, QObject *eltern)
{
    const bool mitHaken = true;
    Menue m{};

    m.Datei = leiste->addMenu(QStringLiteral("               &Datei              "));
    m.ladBildneu = eintrag(m.Datei, QStringLiteral("Neues Bild laden"), Qt::CTRL | Qt::Key_B);
    m.saveInFLX = eintrag(m.Datei, QStringLiteral("Das geladene Bild in Zeilenzug speichern"));
    m.saveInFLX->setEnabled(false);
    m.Datei->addSeparator();
    m.auto_go = eintrag(m.Datei, QStringLiteral("Automatischer Bildwechsel"), Qt::CTRL | Qt::Key_A, mitHaken);
    m.auto_stop = eintrag(m.Datei, QStringLiteral("Stop Automat"), Qt::CTRL | Qt::Key_S, mitHaken);
    // This pair is in no group, so Qt does not keep the two marks opposite: whoever checks one has
    // to uncheck the other. The same goes for call_ein and call_aus.
    m.auto_stop->setChecked(true);
    m.Datei->addSeparator();
    m.waehleText = eintrag(m.Datei, QStringLiteral("Textdatei laden"), Qt::CTRL | Qt::Key_T);
    m.Datei->addSeparator();
    m.configspeichern = eintrag(m.Datei, QStringLiteral("Einstellungen speichern"));
    m.Datei->addSeparator();
    m.Ende = eintrag(m.Datei, QStringLiteral("Programm beenden"), Qt::CTRL | Qt::Key_X);

    m.bearbeit = leiste->addMenu(QStringLiteral("    &Bearbeiten          "));
    m.ruf_Notepad = eintrag(m.bearbeit, QStringLiteral("Text bearbeiten (Notepad)"), Qt::CTRL | Qt::Key_N);
    m.bearbeit->addSeparator();
    m.tasten_druck = eintrag(m.bearbeit, QStringLiteral("Tastenbelegung ausdrucken"), Qt::CTRL | Qt::Key_P);

    m.option = leiste->addMenu(QStringLiteral("          &Optionen         "));
    m.s_langsam = eintrag(m.option, QStringLiteral("Schrift langsam"), Qt::CTRL | Qt::Key_F1, mitHaken);
    m.s_mittel = eintrag(m.option, QStringLiteral("Schrift mittelschnell"), Qt::CTRL | Qt::Key_F2, mitHaken);
    m.s_schnell = eintrag(m.option, QStringLiteral("Schrift schnell"), Qt::CTRL | Qt::Key_F3, mitHaken);
    m.s_mittel->setChecked(true);
    m.option->addSeparator();
    m.Text_stop = eintrag(m.option, QStringLiteral("Text stop"), Qt::CTRL | Qt::Key_F4, mitHaken);
    m.Text_go = eintrag(m.option, QStringLiteral("Text go"), Qt::CTRL | Qt::Key_F5, mitHaken);
    m.Text_go->setChecked(true);
    m.option->addSeparator();
    m.farbe_Text = eintrag(m.option, QStringLiteral("Text Farbe ändern"), Qt::Key_F6);
    // Only Ctrl tells this key from the plain F6 above; F1 and F2 are doubled the same way. Two
    // enabled entries with the same key would be ambiguous, and Qt would trigger neither.
    m.farbe_Call = eintrag(m.option, QStringLiteral("Call Farbe ändern"), Qt::CTRL | Qt::Key_F6);
    m.option->addSeparator();
    m.schrift = eintrag(m.option, QStringLiteral("Schriftart wählen"));
    m.vorlaufneu = eintrag(m.option, QStringLiteral("Textvorlauf einstellen"));
    m.curser_aus = eintrag(m.option, QStringLiteral("Text Cursor ausschalten"), Qt::Key_F7);
    m.option->addSeparator();
    m.call_ein = eintrag(m.option, QStringLiteral("Rufzeichen einblenden"), Qt::Key_F8, mitHaken);
    m.call_aus = eintrag(m.option, QStringLiteral("Rufzeichen ausblenden"), Qt::Key_F9, mitHaken);
    m.call_aus->setChecked(true);

    m.Info = leiste->addMenu(QStringLiteral("              &Info          "));
    m.p_info = eintrag(m.Info, QStringLiteral("Programm-Info"), Qt::Key_F1);
    m.p_info02 = eintrag(m.Info, QStringLiteral("User-Info"), Qt::Key_F2);

    // One speed and one run state at a time.
    m.geschwindigkeit = gruppe(eltern, {m.s_langsam, m.s_mittel, m.s_schnell});
    // Text_go is already checked when it joins, so the group takes it as its current member and
    // the first click on Text_stop clears it.
    m.laufen = gruppe(eltern, {m.Text_stop, m.Text_go});
    return m;
}
