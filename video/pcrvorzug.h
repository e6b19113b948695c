#pragma once
// The multiplexer looks whether a PCR is due only after it has written the
// tables due at the same moment (PAT, PMT and SDT: three packets), so that a
// PCR can come as many packets late; in the narrowest channels, where a
// packet lasts 17 ms, that is more than the 100 ms a receiver allows between
// two. Here the tables wait for the packet after them: when it carries a
// PCR that would come too late behind them, it goes ahead of as few of them
// as it must, its PCR set back by the packets it moved ahead (the stream's
// clock is its byte position at the multiplexer's constant rate). Nothing
// else changes: each PID's packets keep their order.

#include <QByteArray>
#include <QList>

#include <optional>

class PcrVorzug
{
public:
    // pmtPid: the program map table's PID; rate: the stream's bits a second;
    // grenzeMs: the most a PCR may come after the last.
    PcrVorzug(int pmtPid, qint64 rate, int grenzeMs);

    // The packets to send now, in order, for paket (none while tables wait).
    QList<QByteArray> weiter(const QByteArray &paket);
    // What still waits, at the end of the multiplexer's piece.
    QList<QByteArray> rest();

    // A packet's PCR in 27 MHz ticks, if it carries one; and set anew.
    static std::optional<qint64> pcr(const QByteArray &paket);
    static void pcrSetzen(QByteArray &paket, qint64 pcr);

private:
    int m_pmtPid;
    qint64 m_rate;
    qint64 m_hoechstens; // packets from one PCR to the next
    qint64 m_nr = 0;     // packets sent
    qint64 m_letztePcr = -1;
    QList<QByteArray> m_tafeln;
};
