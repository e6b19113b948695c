#pragma once
// Stand-ins for the operator: recorded messages, scripted chooser answers,
// and a way to answer the station window while it runs modally.

#include "bildio/bildweg.h"
#include "fenster/form1.h"
#include "oberflaeche/bildbox.h"
#include "oberflaeche/common_dialog.h"
#include "oberflaeche/meldungen.h"
#include "einstellungen/startform.h"
#include "ticker/tickerzeile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class Meldungsrekorder : public Meldungen
{
public:
    QStringList hinweise;
    QStringList fragen;
    bool antwort = false;

    void hinweis(QWidget *, const QString &text) override { hinweise << text; }
    bool frage(QWidget *, const QString &text) override
    {
        fragen << text;
        return antwort;
    }
};

class Skriptdialoge : public Dialoganzeige
{
public:
    std::optional<qint32> farbAntwort;
    std::optional<Schrift> schriftAntwort;
    std::optional<QString> eingabeAntwort;
    // Answers to the password dialog in turn; the last one stays.
    QList<std::optional<QString>> passwortAntworten;
    int passwortAufrufe = 0;
    QString eingabeTitel;
    QString eingabeFrage;
    int farbAufrufe = 0;
    int schriftAufrufe = 0;
    qint32 letzteFlags = -1;
    Schrift angeboten;

    std::optional<qint32> farbe(QWidget *, qint32 flags) override
    {
        ++farbAufrufe;
        letzteFlags = flags;
        return farbAntwort;
    }
    std::optional<QString> passwort(QWidget *, const QString &, const QString &) override
    {
        const int i = passwortAufrufe++;
        return passwortAntworten.isEmpty() ? std::nullopt : passwortAntworten.value(i, passwortAntworten.last());
    }
    std::optional<Schrift> schrift(QWidget *, const Schrift &aktuell, qint32 flags) override
    {
        ++schriftAufrufe;
        letzteFlags = flags;
        angeboten = aktuell;
        return schriftAntwort;
    }
    std::optional<QString> eingabe(QWidget *, const QString &titel, const QString &frage) override
    {
        eingabeTitel = titel;
        eingabeFrage = frage;
        return eingabeAntwort;
    }
    std::optional<QString> speicherortAntwort;
    QString speicherortVorschlag;
    std::optional<QString> speicherort(QWidget *, const QString &, const QString &vorschlag) override
    {
        speicherortVorschlag = vorschlag;
        return speicherortAntwort;
    }
};

// Counts the paint events of the objects it is installed on.
struct Malzaehler : QObject
{
    int anzahl = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        anzahl += e->type() == QEvent::Paint;
        return false;
    }
};

inline QByteArray leseDatei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool schreibeDatei(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Calls handle with the station window once it is up (modal), from inside its
// own event loop. Looks again until the window is there or kontext is gone
// (the test's main window), so a window that never comes leaves nothing behind.
inline void beiStartform(QObject *kontext, std::function<void(Startform *)> handle)
{
    QTimer::singleShot(5, kontext, [kontext, handle] {
        if (auto *f = qobject_cast<Startform *>(QApplication::activeModalWidget())) {
            handle(f);
            return;
        }
        beiStartform(kontext, handle);
    });
}

inline void beantworteStartform(QObject *kontext, const QString &call, const QString &name = {},
                                const QString &qth = {})
{
    beiStartform(kontext, [=](Startform *f) {
        f->Text1->setText(call);
        f->Text2->setText(name);
        f->Text3->setText(qth);
        f->Command1->click();
    });
}

// A control, timer or part of a window found by its design name, the way a
// GUI test tool finds it; nullptr when there is none.
template <typename T = QWidget>
T *element(QObject &wurzel, const char *name)
{
    return wurzel.findChild<T *>(QLatin1String(name));
}

inline QAction *aktion(QObject &fenster, const char *name)
{
    return element<QAction>(fenster, name);
}

// The controls of the main window the tests look at most.
inline QLabel *label1(Form1 &f) { return element<QLabel>(f, "Label1"); }
inline TickerZeile *text1(Form1 &f) { return element<TickerZeile>(f, "Text1"); }
inline BildBox *open(Form1 &f) { return element<BildBox>(f, "Open"); }

// The picture chooser's lists, wherever its panel sits.
inline QListWidget *file1(QObject &f) { return element<QListWidget>(f, "File1"); }
inline QListWidget *dir1(QObject &f) { return element<QListWidget>(f, "Dir1"); }

inline QStringList eintraege(QListWidget *liste)
{
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}

// Selects the entry named so; false when the list has none.
inline bool waehle(QListWidget *liste, const QString &name)
{
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text().trimmed() == name) {
            liste->setCurrentRow(i);
            return true;
        }
    return false;
}

// Opens the folder named so in Dir1, as a double click or Enter does.
inline bool oeffneOrdner(QObject &f, const QString &name)
{
    if (!waehle(dir1(f), name))
        return false;
    emit dir1(f)->itemActivated(dir1(f)->currentItem());
    return true;
}

// Dir1 goes to ordner, step by step from the root.
inline void geheZu(QObject &f, const QString &ordner)
{
    QVERIFY(oeffneOrdner(f, QStringLiteral("/")));
    for (const QString &teil : QDir::cleanPath(ordner).split(u'/', Qt::SkipEmptyParts))
        QVERIFY2(oeffneOrdner(f, teil), qPrintable(teil));
}

// Pictures are loaded on a thread of their own: waits until the last one
// asked for is in the box (or its note is out).
inline bool bildDa(Form1 &f)
{
    Bildweg *weg = f.findChild<Bildweg *>();
    return QTest::qWaitFor([weg] { return !weg->beschaeftigt(); }, 5000);
}

// A main window on a fresh station folder, built but not started.
struct Aufbau
{
    QTemporaryDir ordner;
    Meldungsrekorder meldungen;
    Skriptdialoge dialoge;
    std::unique_ptr<Form1> form;

    Aufbau() { neu(); }

    void neu()
    {
        form.reset();
        form = std::make_unique<Form1>(Umgebung{ordner.path(), &dialoge, &meldungen});
    }
    QString pfad(const QString &name) const { return ordner.filePath(name); }
    QByteArray lies(const QString &name) const { return leseDatei(pfad(name)); }
    void schreibe(const QString &name, const QByteArray &bytes) const { QVERIFY(schreibeDatei(pfad(name), bytes)); }
};
