#pragma once
// The main window's menu bar: four menus whose captions are padded with spaces
// so that they spread across the bar, every entry with its shortcut and its
// initial check and enabled state. Entry names are the ones handlers use.

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QObject;

struct Menue
{
    QMenu *Datei;
    QAction *ladBildneu;
    QAction *saveInFLX;
    QAction *auto_go;
    QAction *auto_stop;
    QAction *waehleText;
    QAction *configspeichern;
    QAction *Ende;

    QMenu *bearbeit;
    QAction *ruf_Notepad;
    QAction *tasten_druck;

    QMenu *option;
    QAction *s_langsam;
    QAction *s_mittel;
    QAction *s_schnell;
    QAction *Text_stop;
    QAction *Text_go;
    QAction *farbe_Text;
    QAction *farbe_Call;
    QAction *schrift;
    QAction *vorlaufneu;
    QAction *curser_aus;
    QAction *call_ein;
    QAction *call_aus;

    QMenu *Info;
    QAction *p_info;
    QAction *p_info02;

    QActionGroup *geschwindigkeit;
    QActionGroup *laufen;
};

Menue baueMenue(QMenuBar *leiste, QObject *eltern);
