#pragma once
// A small main window for testing one part at a time: it keeps the shared
// state, places the part's controls on a plain widget and writes down what
// the part asked of the window, so that a part's wiring is seen without the
// rest of the program around it.

#include "testhilfen.h"

#include "gemeinsam/hauptfenster.h"
#include "menue/menue.h"
#include "oberflaeche/common_dialog.h"

#include <QMenuBar>
#include <QWidget>

#include <map>

class Attrappe : public Hauptfenster
{
public:
    QTemporaryDir ordner;
    QWidget flaeche;
    Meldungsrekorder rekorder;
    Skriptdialoge dialoge;
    ::CommonDialog chooser{dialoge, &flaeche};
    Zustand z;
    // The real menu entries, in the state the menu bar starts with.
    Menue menue = baueMenue(new QMenuBar(&flaeche), &flaeche);

    // What the part asked for, in order.
    QStringList gezeigt;    // bild_zeigen
    QStringList gewechselt; // bild_wechseln
    int textGeladen = 0;
    int callGezeigt = 0;
    int schriftAngewandt = 0;
    std::map<QWidget *, Platz> plaetze;

    Attrappe()
    {
        z.stations_ordner = ordner.path();
        z.config_satz = ConfigSatz::ersterStart();
        flaeche.resize(800, 600);
    }

    QString pfad(const QString &name) const { return ordner.filePath(name); }
    void schreibe(const QString &name, const QByteArray &bytes) const
    {
        QFile f(pfad(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    Zustand &zustand() override { return z; }
    void bild_zeigen(const QString &p) override { gezeigt << p; }
    void bild_wechseln(const QString &p) override { gewechselt << p; }
    Bild gezeigtes_bild() const override { return {}; }
    void text_laden() override { ++textGeladen; }
    void call_zeigen() override { ++callGezeigt; }
    void schrift_anwenden() override { ++schriftAngewandt; }
    ::CommonDialog &CommonDialog1() override { return chooser; }
    std::optional<QString> eingabe(const QString &titel, const QString &frage) override
    {
        return dialoge.eingabe(&flaeche, titel, frage);
    }
    std::optional<QString> speicherort(const QString &titel, const QString &vorschlag) override
    {
        return dialoge.speicherort(&flaeche, titel, vorschlag);
    }
    Meldungen &meldungen() override { return rekorder; }
    QWidget *fenster() override { return &flaeche; }
    void titel(const QString &text) override { flaeche.setWindowTitle(text); }
    void einsetzen(QWidget *steuerelement, Platz platz) override
    {
        steuerelement->setParent(&flaeche);
        plaetze[steuerelement] = platz;
    }
};
