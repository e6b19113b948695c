/*
 * Spaces PCRs by counting packets, not by comparing clock values. weiter holds tables in m_tafeln
 * and releases them with the next other packet; rest drains them when none follows. Both advance
 * m_nr, the count m_letztePcr is measured against, so packets have to pass through in stream
 * order.
 */
#include "pcrvorzug.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int paketBytes = 188;
constexpr double pcrTakt = 27e6;
// PCR base 33 bits at 90 kHz, extension 0..299 at 27 MHz.
constexpr qint64 pcrUmlauf = (qint64(1) << 33) * 300;

int pidVon(const QByteArray &p)
{
    return ((quint8(p[1]) & 0x1F) << 8) | quint8(p[2]);
}

} // namespace

// The limit is cut to whole packets, so it errs early: 100 ms at 90000 bit/s is 5.98 packets, kept
// as 5.
PcrVorzug::PcrVorzug(int pmtPid, qint64 rate, int grenzeMs)
    : m_pmtPid(pmtPid), m_rate(rate), m_hoechstens(qint64(grenzeMs / 1000.0 * double(rate) / (paketBytes * 8)))
{
}

std::optional<qint64> PcrVorzug::pcr(const QByteArray &p)
{
    if (p.size() != paketBytes || !(quint8(p[3]) & 0x20) || quint8(p[4]) < 7 || !(quint8(p[5]) & 0x10))
        return std::nullopt;
    const auto b = [&p](int i) { return qint64(quint8(p[i])); };
    const qint64 basis = (b(6) << 25) | (b(7) << 17) | (b(8) << 9) | (b(9) << 1) | (b(10) >> 7);
    return basis * 300 + (((b(10) & 1) << 8) | b(11));
}

void PcrVorzug::pcrSetzen(QByteArray &p, qint64 pcr)
{
    // A PCR set back past zero arrives negative, and % alone would leave it so; this wraps it to
    // just below pcrUmlauf.
    pcr = ((pcr % pcrUmlauf) + pcrUmlauf) % pcrUmlauf;
    const qint64 basis = pcr / 300, erweiterung = pcr % 300;
    p[6] = char(basis >> 25);
    p[7] = char(basis >> 17);
    p[8] = char(basis >> 9);
    p[9] = char(basis >> 1);
    // Between base and extension six reserved bits, all ones.
    p[10] = char(((basis & 1) << 7) | 0x7E | (erweiterung >> 8));
    p[11] = char(erweiterung);
}

QList<QByteArray> PcrVorzug::rest()
{
    m_nr += m_tafeln.size();
    return std::exchange(m_tafeln, {});
}

QList<QByteArray> PcrVorzug::weiter(const QByteArray &paket)
{
    const int pid = pidVon(paket);
    if (pid == 0x0000 || pid == 0x0011 || pid == m_pmtPid) {
        m_tafeln << paket;
        return {};
    }
    QList<QByteArray> raus = std::exchange(m_tafeln, {});
    const std::optional<qint64> alt = pcr(paket);
    qsizetype vor = 0; // tables it goes ahead of
    // With m_nr 104, three tables waiting, the last PCR at 100 and a limit of 5, the PCR would
    // land at 107; it passes two tables and goes out at 105.
    if (alt && m_letztePcr >= 0)
        vor = std::clamp<qint64>(m_nr + raus.size() - m_letztePcr - m_hoechstens, 0, raus.size());
    QByteArray p = paket;
    if (vor > 0)
        pcrSetzen(p, *alt - std::llround(double(vor) * paketBytes * 8 * pcrTakt / double(m_rate)));
    raus.insert(raus.size() - vor, p);
    if (alt)
        m_letztePcr = m_nr + raus.size() - vor - 1;
    m_nr += raus.size();
    return raus;
}
