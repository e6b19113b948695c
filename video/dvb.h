#pragma once
// The transport stream rate a DVB modulator takes, from its settings: the
// rate at which MPEG-TS packets of 188 bytes must arrive so that the channel
// neither runs dry nor overflows.
//
//   s,SR,FEC                          DVB-S, QPSK; SR in kS/s
//   s2,SR,FEC,KONSTELLATION[,kurz][,piloten]
//                                     DVB-S2: qpsk, 8psk, 16apsk, 32apsk;
//                                     short frames, pilots
//   t,BANDBREITE,KONSTELLATION,FEC,SCHUTZINTERVALL
//                                     DVB-T: bandwidth in kHz (8000, 7000,
//                                     6000 and the reduced ones of ATV, down
//                                     to 100), qpsk, 16qam, 64qam, guard 1/4,
//                                     1/8, 1/16 or 1/32

#include <QString>
#include <QStringList>

#include <optional>

namespace dvb {

// The rate in bit/s, rounded down; nothing, with a German reason, when the
// text names no channel the standards define.
std::optional<qint64> tsRate(const QString &text, QString *fehler);

// The same, in bit/s with its fraction.
std::optional<double> tsRateGenau(const QString &text, QString *fehler);

// What the standards define, as the settings name it: for the dialog's
// lists, the usage and every message that names them.
QStringList dvbsRaten();        // the code rates of DVB-S and DVB-T: 1/2 … 7/8
QStringList alleRaten();        // and those of DVB-S2, from the lowest up: 1/4 … 9/10
QStringList s2Konstellationen(); // qpsk, 8psk, 16apsk, 32apsk
QStringList tKonstellationen();  // qpsk, 16qam, 64qam
QStringList schutzintervalle();  // of DVB-T: 1/4, 1/8, 1/16, 1/32

} // namespace dvb
