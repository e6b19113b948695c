#pragma once
// Little-endian fields for the byte-exact fixtures of the tests.

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

namespace bytes {

inline QByteArray le16(int wert)
{
    char b[2];
    qToLittleEndian(quint16(wert), b);
    return QByteArray(b, 2);
}

inline QByteArray le32(qint64 wert)
{
    char b[4];
    qToLittleEndian(quint32(wert), b);
    return QByteArray(b, 4);
}

// 16-bit words one after the other, as metafile records hold them.
inline QByteArray worte(std::initializer_list<int> werte)
{
    QByteArray b;
    for (int w : werte)
        b += le16(w);
    return b;
}

inline qint16 s16(const QByteArray &daten, int offset)
{
    return qFromLittleEndian<qint16>(daten.constData() + offset);
}

// The 40 bytes of a BITMAPINFOHEADER; kopfGroesse goes into its first field,
// so a longer header can continue after it.
inline QByteArray infoKopf(quint32 kopfGroesse, qint32 breite, qint32 hoehe, int bits, quint32 kompression = 0,
                           quint32 bildBytes = 0)
{
    return le32(kopfGroesse) + le32(breite) + le32(hoehe) + le16(1) + le16(bits) + le32(kompression)
           + le32(bildBytes) + le32(2835) + le32(2835) + le32(0) + le32(0);
}

} // namespace bytes
