#pragma once
// The station's identification as the main window runs it: every N minutes
// of the local clock (as "Kennung …" sets it, kept in the side file), for S
// seconds, the ident picture over the air picture (also over a live input),
// and the call sign in the encoded stream's sound as its options say.

#include "einstellungen/seitendatei.h"

#include "kennung/kennung.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>

#include <functional>

class KennungOverlay;
class QTimer;

class Kennungsteuerung : public QObject
{
    Q_OBJECT
public:
    struct Teile
    {
        KennungOverlay *bild;
        // The call sign and QTH as the record holds them now.
        std::function<QString()> rufzeichen, qth;
        // The identification in the stream's sound: call sign and QTH.
        std::function<void(const QString &, const QString &)> ton;
        std::function<QDateTime()> uhr = [] { return QDateTime::currentDateTime(); };
        // A steady clock in milliseconds; the program's own unless a test gives one.
        std::function<qint64()> monoton = nullptr;
    };
    Kennungsteuerung(Teile teile, QObject *eltern);

    // From now on as e says (every minuten, 0: never).
    void setzen(const seitendatei::Daten::Kennung &e);
    const seitendatei::Daten::Kennung &einstellung() const { return m_e; }
    // The identification now, in picture and sound.
    void kennen();
    // How often it has been given since the start.
    int anzahl() const { return m_anzahl; }

private:
    void ticken();

    Teile m_teile;
    seitendatei::Daten::Kennung m_e;
    QTimer *m_takt;
    QTimer *m_ende;
    kennung::Zeitgeber m_zeitgeber;
    QElapsedTimer m_lauf;
    int m_anzahl = 0;
};
