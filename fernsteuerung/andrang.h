#pragma once
// How often new connections may come, before the server does any work for
// them: every connection costs the window's thread its set-up, a page or a
// WebSocket handshake, so one address opening and closing them as fast as it
// can would take the ticker's time. Counted per range (Anmeldesperre's:
// an IPv4 address, an IPv6 /48) and over all; an address that has failed to
// log in lately may use only half of what is left over all, so that guessers
// cannot keep the operator's own connections out.

#include <QHash>
#include <QString>

class Andrang
{
public:
    // Per range: this many a second, in bursts of twice as many (a page
    // and its WebSocket, a reconnect, a second device).
    static constexpr double jeBereich = 10;
    // Over all.
    static constexpr double insgesamt = 50;
    static constexpr int hoechstensBereiche = 4096;

    // Whether a new connection from bereich may be taken now; belastet: its
    // address has failed to log in lately.
    bool zulassen(const QString &bereich, bool belastet, qint64 jetztMs);

private:
    struct Eimer
    {
        double marken = 0;
        qint64 stand = 0;
        // Filled at rate a second since the last look, up to twice rate.
        void fuellen(double rate, qint64 jetztMs);
    };
    QHash<QString, Eimer> m_bereiche;
    Eimer m_alle{2 * insgesamt, 0};
};
