#pragma once
// The repeater's switch between the test card and the live input, on a clock
// the caller gives (milliseconds, monotonic): the input is valid while its
// pictures arrive, goes on air once it has been valid for the hold time, and
// the test card is back once no picture has come for the drop time, a
// picture has stayed the same for the still time, the input failed, or the
// time-out ran out (then the input must drop before it may come back).

#include "zuspielung/zuspielangaben.h"

#include <QtGlobal>

class Umschalter
{
public:
    // An output shows a change with its next frame (40 ms at 25 frames a
    // second): the input is dropped so much before the drop time is over
    // that the test card is on air within it.
    static constexpr int anzeigeMs = 50;

    explicit Umschalter(const Zuspielangaben &angaben = {});

    void setzeAngaben(const Zuspielangaben &angaben) { m_angaben = angaben; }
    void setzeVorrang(Vorrang v) { m_vorrang = v; }
    Vorrang vorrang() const { return m_vorrang; }

    // A decoded picture at jetzt; kennung: a digest of its pixels.
    void bild(qint64 jetzt, quint64 kennung);
    // The input failed or ended at jetzt.
    void verloren(qint64 jetzt);

    // Whether the input is on air at jetzt. Called often (every few tens of
    // milliseconds): the state moves on here.
    bool aufSendung(qint64 jetzt);
    // Since when the picture that is on air now (input or test card) is.
    qint64 seit() const { return m_seit; }
    // Whether the input sends valid pictures at jetzt.
    bool gueltig(qint64 jetzt) const;
    // When the input stops being valid unless another picture comes; -1
    // when it is not valid now.
    qint64 frist() const;
    // Why the input is not on air although it is valid: the time-out ran
    // out, and it must drop first.
    bool gesperrt() const { return m_gesperrt; }

private:
    bool stehtStill(qint64 jetzt) const;

    Zuspielangaben m_angaben;
    Vorrang m_vorrang = Vorrang::WennGueltig;
    qint64 m_gueltigSeit = -1; // the first picture of the valid run; -1: none
    qint64 m_letztes = -1;     // the last picture
    quint64 m_kennung = 0;
    qint64 m_gleichSeit = -1;  // since when the pictures are the same
    bool m_gesperrt = false;
    bool m_auf = false;
    qint64 m_seit = 0;
};
