/*
 * Builds the main window's menu bar in one pass and hands its entries back as a struct of plain
 * pointers. A helper creates each entry with its name, key and tick box, and a second one binds
 * entries that exclude each other. The order of the calls is the order on screen, so moving a line
 * moves the entry. Nothing is connected to a handler here: callers do that through the struct or
 * find an entry by its object name. Start states are set before the groups are formed.
 */
#include "menue.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

// Every entry carries its design name as object name, so that it can be
// found by name like any other control.
QAction *eintrag(QMenu *menue, const char *name, const QString &text, const QKeySequence &taste = {},
                 bool haekchen = false)
{
    // The menu becomes the new entry's parent and deletes it, so the pointer handed back is valid
    // only as long as the menu lives.
    QAction *a = menue->addAction(text);
    a->setObjectName(QLatin1String(name));
    // The default is an empty key sequence, which leaves the entry without a shortcut.
    a->setShortcut(taste);
    // Qt flips the tick of a checkable entry before it emits triggered, so a handler that asks
    // isChecked sees the new state.
    if (haekchen) {
        a->setCheckable(true);
        a->setChecked(false);
    }
    return a;
}

// A QActionGroup is exclusive by default: ticking one entry unticks the one ticked before, and
// clicking the ticked one leaves it ticked. Adding an entry does not untick others, so at most one
// of those passed in may be ticked already. The group belongs to eltern, the entries stay with
// their menus.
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
    // The braces set every pointer to null, so an entry that is not assigned below reads as null
    // instead of garbage.
    Menue m{};

    m.Datei = leiste->addMenu(QStringLiteral("               &Datei              "));
    m.bild.ladBildneu = eintrag(m.Datei, "ladBildneu", QStringLiteral("Neues Bild laden"), Qt::CTRL | Qt::Key_B);
    m.bild.saveInFLX = eintrag(m.Datei, "saveInFLX", QStringLiteral("Das geladene Bild in Zeilenzug speichern"));
    // Greyed out from the start; nothing in this function enables it again.
    m.bild.saveInFLX->setEnabled(false);
    m.Datei->addSeparator();
    m.wechsel.auto_go = eintrag(m.Datei, "auto_go", QStringLiteral("Automatischer Bildwechsel"), Qt::CTRL | Qt::Key_A, mitHaken);
    m.wechsel.auto_stop = eintrag(m.Datei, "auto_stop", QStringLiteral("Stop Automat"), Qt::CTRL | Qt::Key_S, mitHaken);
    // Agrees with Zustand, where wechsel_gestoppt starts true and wechsel_aktiv false. These two
    // entries share no group, so ticking one does not untick the other: code that switches has to
    // set both.
    m.wechsel.auto_stop->setChecked(true);
    m.Datei->addSeparator();
    m.waehleText = eintrag(m.Datei, "waehleText", QStringLiteral("Textdatei laden"), Qt::CTRL | Qt::Key_T);
    m.Datei->addSeparator();
    m.configspeichern = eintrag(m.Datei, "configspeichern", QStringLiteral("Einstellungen speichern"));
    m.Datei->addSeparator();
    m.Ende = eintrag(m.Datei, "Ende", QStringLiteral("Programm beenden"), Qt::CTRL | Qt::Key_X);

    m.bearbeit = leiste->addMenu(QStringLiteral("    &Bearbeiten          "));
    m.ruf_Notepad = eintrag(m.bearbeit, "ruf_Notepad", QStringLiteral("Text bearbeiten (Notepad)"), Qt::CTRL | Qt::Key_N);
    m.bearbeit->addSeparator();
    m.info.tasten_druck = eintrag(m.bearbeit, "tasten_druck", QStringLiteral("Tastenbelegung ausdrucken"), Qt::CTRL | Qt::Key_P);

    m.option = leiste->addMenu(QStringLiteral("          &Optionen         "));
    m.laufschrift.s_langsam = eintrag(m.option, "s_langsam", QStringLiteral("Schrift langsam"), Qt::CTRL | Qt::Key_F1, mitHaken);
    m.laufschrift.s_mittel = eintrag(m.option, "s_mittel", QStringLiteral("Schrift mittelschnell"), Qt::CTRL | Qt::Key_F2, mitHaken);
    m.laufschrift.s_schnell = eintrag(m.option, "s_schnell", QStringLiteral("Schrift schnell"), Qt::CTRL | Qt::Key_F3, mitHaken);
    // Ticked before the speed group is formed at the end, which then takes this entry as its
    // current one.
    m.laufschrift.s_mittel->setChecked(true);
    m.option->addSeparator();
    m.laufschrift.Text_stop = eintrag(m.option, "Text_stop", QStringLiteral("Text stop"), Qt::CTRL | Qt::Key_F4, mitHaken);
    m.laufschrift.Text_go = eintrag(m.option, "Text_go", QStringLiteral("Text go"), Qt::CTRL | Qt::Key_F5, mitHaken);
    m.laufschrift.Text_go->setChecked(true);
    m.option->addSeparator();
    m.laufschrift.farbe_Text = eintrag(m.option, "farbe_Text", QStringLiteral("Text Farbe ändern"), Qt::Key_F6);
    m.call.farbe_Call = eintrag(m.option, "farbe_Call", QStringLiteral("Call Farbe ändern"), Qt::CTRL | Qt::Key_F6);
    m.option->addSeparator();
    m.laufschrift.schrift = eintrag(m.option, "schrift", QStringLiteral("Schriftart wählen"));
    m.laufschrift.vorlaufneu = eintrag(m.option, "vorlaufneu", QStringLiteral("Textvorlauf einstellen"));
    m.laufschrift.curser_aus = eintrag(m.option, "curser_aus", QStringLiteral("Text Cursor ausschalten"), Qt::Key_F7);
    m.option->addSeparator();
    m.call.call_ein = eintrag(m.option, "call_ein", QStringLiteral("Rufzeichen einblenden"), Qt::Key_F8, mitHaken);
    m.call.call_aus = eintrag(m.option, "call_aus", QStringLiteral("Rufzeichen ausblenden"), Qt::Key_F9, mitHaken);
    // Agrees with call_an starting at 0 in Zustand. As with the picture change, no group links
    // this entry to call_ein.
    m.call.call_aus->setChecked(true);

    m.Info = leiste->addMenu(QStringLiteral("              &Info          "));
    // Modifiers count in a shortcut: F1 alone opens this, while Ctrl+F1 is the slow ticker speed.
    m.info.p_info = eintrag(m.Info, "p_info", QStringLiteral("Programm-Info"), Qt::Key_F1);
    m.info.p_info02 = eintrag(m.Info, "p_info02", QStringLiteral("User-Info"), Qt::Key_F2);

    // Beyond the four menus above: what makes the station's air picture.
    m.Sendung = leiste->addMenu(QStringLiteral("          &Sendung          "));
    m.sendeschirm = eintrag(m.Sendung, "sendeschirm", QStringLiteral("Sendeschirm"), Qt::Key_F11, mitHaken);
    m.sendeweg = eintrag(m.Sendung, "sendeweg", QStringLiteral("Sendeweg …"));
    m.videoNeu = eintrag(m.Sendung, "videoNeu", QStringLiteral("Video neu starten"));
    m.stationsdaten = eintrag(m.Sendung, "stationsdaten", QStringLiteral("Stationsdaten …"));
    m.videoNeu->setEnabled(false);
    m.zuspielung = eintrag(m.Sendung, "zuspielung", QStringLiteral("Zuspielung …"));
    // Which picture is on air: F12 takes the input off air at once.
    QMenu *vorrang = m.Sendung->addMenu(QStringLiteral("Vorrang"));
    // A submenu does not pass through eintrag, so its name is set by hand, on the action that
    // stands for it in the parent menu.
    vorrang->menuAction()->setObjectName(QStringLiteral("vorrangMenue"));
    // Filled in the loop below as the entries are made. None is ticked here, so the group has no
    // current choice until code sets one.
    m.vorrangGruppe = new QActionGroup(eltern);
    // Paired by index with vorrangWahl: the first choice gets F12, the second Ctrl+F12, the third
    // Shift+F12. Reordering that table moves the keys to other choices.
    const QKeySequence tasten[] = {Qt::Key_F12, Qt::CTRL | Qt::Key_F12, Qt::SHIFT | Qt::Key_F12};
    // A choice added without a key, or a key without a choice, stops the build instead of reading
    // past the end of an array.
    static_assert(std::size(tasten) == std::size(vorrangWahl));
    for (size_t i = 0; i < std::size(vorrangWahl); ++i) {
        // Held in a variable so that the pointer from constData stays valid during the call; a
        // choice named abc would become vorrang_abc.
        const QByteArray name = QByteArrayLiteral("vorrang_") + vorrangWahl[i].name;
        m.vorrang[i] = eintrag(vorrang, name.constData(), QString::fromUtf8(vorrangWahl[i].text), tasten[i], mitHaken);
        m.vorrangGruppe->addAction(m.vorrang[i]);
    }
    m.sendeplan = eintrag(m.Sendung, "sendeplan", QStringLiteral("Sendeplan …"));
    m.kennung = eintrag(m.Sendung, "kennung", QStringLiteral("Kennung …"));
    m.Sendung->addSeparator();
    // The empty braces stand for no shortcut and are needed only to reach the tick box argument
    // after it.
    m.weitereFormate = eintrag(m.Sendung, "weitereFormate", QStringLiteral("Weitere Bildformate"), {}, mitHaken);
    m.seitenverhaeltnis =
        eintrag(m.Sendung, "seitenverhaeltnis", QStringLiteral("Seitenverhältnis beibehalten"), {}, mitHaken);
    m.randfarbe = eintrag(m.Sendung, "randfarbe", QStringLiteral("Farbe neben dem Bild …"));
    QMenu *uhr = m.Sendung->addMenu(QStringLiteral("Uhr"));
    uhr->menuAction()->setObjectName(QStringLiteral("uhrMenue"));
    // The clock's three ticks are in no group, so date and UTC can be combined freely.
    m.uhr = eintrag(uhr, "uhr", QStringLiteral("Uhr einblenden"), {}, mitHaken);
    m.uhrDatum = eintrag(uhr, "uhrDatum", QStringLiteral("mit Datum"), {}, mitHaken);
    m.uhrUtc = eintrag(uhr, "uhrUtc", QStringLiteral("in UTC"), {}, mitHaken);
    m.uhrFarbe = eintrag(uhr, "uhrFarbe", QStringLiteral("Schriftfarbe …"));
    m.uhrGrund = eintrag(uhr, "uhrGrund", QStringLiteral("Hintergrundfarbe …"));
    m.uhrSchrift = eintrag(uhr, "uhrSchrift", QStringLiteral("Schrift …"));
    m.Sendung->addSeparator();
    m.autostart = eintrag(m.Sendung, "autostart", QStringLiteral("Beim Anmelden starten"), {}, mitHaken);
    m.Sendung->addSeparator();
    m.fernsteuerung = eintrag(m.Sendung, "fernsteuerung", QStringLiteral("Fernsteuerung"), {}, mitHaken);
    m.fernPasswort = eintrag(m.Sendung, "fernPasswort", QStringLiteral("Passwort der Fernsteuerung …"));
    m.fernPasswortWeg = eintrag(m.Sendung, "fernPasswortWeg", QStringLiteral("Passwort entfernen …"));

    // One speed and one run state at a time.
    m.geschwindigkeit = gruppe(eltern, {m.laufschrift.s_langsam, m.laufschrift.s_mittel, m.laufschrift.s_schnell});
    m.laufen = gruppe(eltern, {m.laufschrift.Text_stop, m.laufschrift.Text_go});
    return m;
}
