#pragma once
// The live input as the main window works it: started from the command line,
// the side file, "Zuspielung …" or the remote; its pictures put into the
// picture box while the repeater's switch (zuspielung/umschalter.h) says the
// input is on air, so that the window and every output show them through the
// one air picture; the test card back the moment it is not. While the input
// is on air the ticker and the clock show as the input's settings say, the
// call sign always, and the picture keeps its proportions. A picture chosen
// meanwhile becomes the test card that comes back.

#include "bildio/bild.h"
#include "einstellungen/seitendatei.h"
#include "zuspielung/umschalter.h"
#include "zuspielung/zuspieler.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>

class BildBox;
class QAction;
class QTimer;
class QWidget;
class UhrOverlay;

class Zuspielsteuerung : public QObject
{
    Q_OBJECT
public:
    struct Teile
    {
        BildBox *box;
        QWidget *zeile; // the ticker line
        UhrOverlay *uhr;
        // The sizes the outputs show the picture box at (the window's first).
        std::function<QList<QSize>()> groessen;
        // Sets the picture box's colour beside the picture for what is on
        // air now (live() tells).
        std::function<void()> randSetzen;
        // A note that covers nothing (caption, stderr, the remote page).
        std::function<void(const QString &)> notiz;
        // "Zuspielung …", and the override's entries in vorrangWahl's order.
        QAction *dialog;
        QAction *const *vorrang;
        // The side file as read, and a change of it (kept only when the
        // operator made it).
        const seitendatei::Daten &seite;
        std::function<void(const std::function<void(seitendatei::Daten &)> &)> seiteAendern;
    };
    Zuspielsteuerung(const Teile &teile, QObject *eltern);
    ~Zuspielsteuerung() override;

    // The input from now on (an empty address: none); the test card is on
    // air until the switch says otherwise.
    void starten(const Zuspielangaben &angaben);
    const Zuspielangaben &angaben() const { return m_angaben; }
    void setzeVorrang(Vorrang v);
    // The operator's choices ("Zuspielung …", the menu, the remote): kept in
    // the side file. An input that cannot be is refused with a German
    // reason, and the one that runs goes on.
    QString waehlen(const Zuspielangaben &angaben);
    void vorrangWaehlen(Vorrang v);
    Vorrang vorrang() const { return m_schalter.vorrang(); }

    // The picture that is on air whenever the input is not.
    void testbildSetzen(const Bild &bild);
    const Bild &testbild() const { return m_testbild; }

    // Whether the input is on air, since when, and how the input fares.
    bool live() const { return m_live; }
    QDateTime seit() const { return m_seitWann; }
    Zuspiellage lage() const;
    // In a few German words, for the caption's note, the remote and a
    // service manager.
    QString zustand() const;

signals:
    // On air or off, or the input's state changed.
    void geaendert();
    // The input's sound while it is on air (see Zuspieler::abholenTon).
    void ton(const QByteArray &proben);

private:
    void ticken();
    void umschalten(bool live);

    Teile m_teile;
    Zuspielangaben m_angaben;
    Umschalter m_schalter;
    std::unique_ptr<Zuspieler> m_zuspieler;
    QTimer *m_takt;
    QTimer *m_frist;
    QElapsedTimer m_uhr;
    Bild m_testbild;
    bool m_live = false;
    QDateTime m_seitWann = QDateTime::currentDateTime();
    qint64 m_verluste = 0;
    QString m_letzterFehler;
};
