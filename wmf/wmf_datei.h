#pragma once
// The structure of a Windows metafile: the optional placeable header, the
// standard header and the list of records. Only what the data really holds
// counts: size fields of the headers are not trusted (real files get them
// wrong), the list ends at META_EOF, at the end of the data, or at a record
// that does not fit.

#include <QByteArray>
#include <QRect>
#include <QString>

#include <vector>

namespace wmf {

// Files beyond this are refused before anything else is done with them.
constexpr qint64 maxDateigroesse = 64 * 1024 * 1024;

struct Datensatz
{
    quint32 offset;   // of the first parameter word, in bytes from the start of the data
    quint32 worte;    // number of parameter words
    quint16 funktion;
};

struct Datei
{
    bool platzierbar = false;
    QRect rahmen;         // placeable header: bounding box in logical units, sorted
    int einheitenProZoll = 0; // placeable header; 0 when there is none
    std::vector<Datensatz> datensaetze; // without META_EOF
    bool abgeschnitten = false; // the data ended before META_EOF
};

// True when the first bytes are those of a metafile (placeable or standard).
bool istMetafile(const QByteArray &anfang);

// Reads the structure; fehler (German) is set and the result empty when the
// data is no metafile that can be played.
Datei lesen(const QByteArray &daten, QString *fehler);

// A parameter reader over one record: every read is checked against the
// record, out-of-range reads give 0 and mark the reader as failed.
class Parameter
{
public:
    Parameter(const QByteArray &daten, const Datensatz &d)
        : m_daten(reinterpret_cast<const uchar *>(daten.constData()) + d.offset), m_bytes(d.worte * 2u)
    {
    }

    quint32 bytes() const { return m_bytes; }
    quint32 worte() const { return m_bytes / 2; }
    bool ok() const { return m_ok; }
    // Lengths are taken in 64 bits, so that a count times a size read from
    // the file cannot wrap around to something small.
    bool hat(quint64 byteOffset, quint64 laenge) const
    {
        return byteOffset <= m_bytes && laenge <= m_bytes - byteOffset;
    }

    quint16 u16(quint32 wort) { return lese<quint16>(wort * 2); }
    qint16 s16(quint32 wort) { return qint16(lese<quint16>(wort * 2)); }
    quint32 u32(quint32 wort) { return lese<quint32>(wort * 2); }
    quint8 u8(quint32 byteOffset) { return lese<quint8>(byteOffset); }

    // A byte range of the record; empty (and failed) when it does not fit.
    QByteArray bytes(quint32 byteOffset, quint32 laenge)
    {
        if (!hat(byteOffset, laenge)) {
            m_ok = false;
            return {};
        }
        return QByteArray(reinterpret_cast<const char *>(m_daten + byteOffset), int(laenge));
    }
    const uchar *roh(quint32 byteOffset) const { return m_daten + byteOffset; }

private:
    template <typename T>
    T lese(quint32 byteOffset)
    {
        if (!hat(byteOffset, sizeof(T))) {
            m_ok = false;
            return 0;
        }
        T wert = 0;
        for (quint32 i = 0; i < sizeof(T); ++i)
            wert |= T(T(m_daten[byteOffset + i]) << (8 * i));
        return wert;
    }

    const uchar *m_daten;
    quint32 m_bytes;
    bool m_ok = true;
};

} // namespace wmf
