#include "sdt.h"

extern "C" {
#include <libavutil/bswap.h>
#include <libavutil/crc.h>
}

#include <QList>

namespace {

// Where a packet's table section begins (after its pointer field), or -1
// when it is no service description table that starts in this packet.
int abschnittAnfang(const QByteArray &p)
{
    if (p.size() != sdt::paketBytes || quint8(p[0]) != 0x47 || !(p[1] & 0x40)
        || (((quint8(p[1]) & 0x1f) << 8) | quint8(p[2])) != sdt::pid)
        return -1;
    int i = 4;
    // 1 means payload only, 3 an adaptation field before the payload; 0 and 2 carry no payload and
    // so no section.
    const int anpassung = (quint8(p[3]) >> 4) & 3;
    if (anpassung == 0 || anpassung == 2)
        return -1;
    if (anpassung == 3)
        i += 1 + quint8(p[4]);
    if (i >= p.size())
        return -1;
    // The pointer field counts the bytes between itself and the section: with no adaptation field
    // and a pointer of 0, i goes from 4 to 5. Three bytes must remain, since the caller reads the
    // table_id and the length after it.
    i += 1 + quint8(p[i]);
    return i + 3 <= p.size() && quint8(p[i]) == 0x42 ? i : -1;
}

// The parts of a table the renaming needs: its section, its first service's
// descriptor loop, the service descriptor's place in it.
struct Teile
{
    int anfang = 0;   // table_id
    int ende = 0;     // after the CRC
    int schleife = 0; // the first service's descriptors
    int schleifenEnde = 0;
    int beschreibung = 0; // the service descriptor (tag 0x48)
};

std::optional<Teile> zerlegen(const QByteArray &p)
{
    Teile t;
    t.anfang = abschnittAnfang(p);
    if (t.anfang < 0)
        return std::nullopt;
    const auto u8 = [&p](int i) { return int(quint8(p[i])); };
    const int laenge = ((u8(t.anfang + 1) & 0x0f) << 8) | u8(t.anfang + 2);
    // The length counts what follows its own field, CRC included, hence the 3. The CRC run over a
    // whole section with its own CRC at the end gives 0 if nothing is damaged.
    t.ende = t.anfang + 3 + laenge;
    // The fixed header (11 bytes), one service (5), the CRC (4).
    if (t.ende > p.size() || laenge < 8 + 5 + 4 || sdt::crc32(p.constData() + t.anfang, t.ende - t.anfang) != 0)
        return std::nullopt;
    const int dienst = t.anfang + 11;
    t.schleife = dienst + 5;
    t.schleifenEnde = t.schleife + (((u8(dienst + 3) & 0x0f) << 8) | u8(dienst + 4));
    if (t.schleifenEnde > t.ende - 4)
        return std::nullopt;
    // Each descriptor is a tag, a length and that many bytes; one that reaches beyond the loop
    // makes the whole table unusable.
    for (int i = t.schleife; i + 2 <= t.schleifenEnde; i += 2 + u8(i + 1)) {
        if (i + 2 + u8(i + 1) > t.schleifenEnde)
            return std::nullopt;
        if (u8(i) == 0x48) {
            // service_type, the provider's name, the service's name.
            const int l = u8(i + 1);
            // The order matters: the second test proves that the name's length byte lies inside
            // the descriptor before the third reads it. A provider of 12 bytes and a name of 4
            // need a length of 3 + 12 + 4 = 19.
            if (l < 3 || 2 + u8(i + 3) + 1 > l || 2 + u8(i + 3) + 1 + u8(i + 4 + u8(i + 3)) > l)
                return std::nullopt;
            t.beschreibung = i;
            return t;
        }
    }
    return std::nullopt;
}

} // namespace

namespace sdt {

quint32 crc32(const char *daten, int laenge)
{
    // libavutil's table for this polynomial, as its multiplexer uses it; it
    // keeps the register byte-swapped.
    return av_bswap32(av_crc(av_crc_get_table(AV_CRC_32_IEEE), UINT32_MAX, reinterpret_cast<const uint8_t *>(daten),
                             size_t(laenge)));
}

QByteArray dvbText(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return text.left(64).toLatin1();
    // 0x15: UTF-8 follows. Cut before a character that would not fit whole.
    QByteArray b("\x15");
    // The marker counts towards the 64 bytes: of two-byte characters 31 fit (63 bytes), a 32nd
    // would make 65. Control characters are left out.
    for (const uint c : text.toUcs4()) {
        if (c < 0x20 || (c >= 0x7f && c < 0xa0))
            continue;
        const QByteArray zeichen = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1).toUtf8();
        if (b.size() + zeichen.size() > 64)
            break;
        b += zeichen;
    }
    return b;
}

std::optional<QByteArray> umbenennen(const QByteArray &paket, const QByteArray &name, int version)
{
    const auto t = zerlegen(paket);
    if (!t || name.size() > 255)
        return std::nullopt;
    const char *p = paket.constData();
    const int b = t->beschreibung;
    const int alteLaenge = quint8(p[b + 1]);
    const int anbieter = quint8(p[b + 3]);
    const int namensOrt = b + 4 + anbieter; // the service name's length byte
    const int alterName = quint8(p[namensOrt]);
    // A name of 6 bytes for one of 4 turns a descriptor length of 19 into 21, and the section and
    // its loop grow by the same 2.
    const int neueLaenge = alteLaenge - alterName + int(name.size());
    const int unterschied = int(name.size()) - alterName;
    if (neueLaenge > 255 || t->ende + unterschied > paketBytes)
        return std::nullopt;

    QByteArray neu = paket.left(namensOrt);
    neu += char(name.size());
    neu += name;
    // Whatever follows the old name, further descriptors and services included, moves along
    // unchanged; the old CRC is left off.
    neu += paket.mid(namensOrt + 1 + alterName, t->ende - 4 - (namensOrt + 1 + alterName));
    // Writes a 12-bit length and keeps the upper four bits of its first byte, which hold other
    // flags.
    const auto setze12 = [&neu](int ort, int wert) {
        neu[ort] = char((quint8(neu[ort]) & 0xf0) | ((wert >> 8) & 0x0f));
        neu[ort + 1] = char(wert & 0xff);
    };
    // All fields patched from here on lie before the name, so their old offsets still hold. The
    // CRC covers them and has to come last.
    neu[b + 1] = char(neueLaenge);
    const int dienst = t->anfang + 11;
    setze12(dienst + 3, t->schleifenEnde - t->schleife + unterschied);
    setze12(t->anfang + 1, t->ende - t->anfang - 3 + unterschied);
    // The version sits in bits 1 to 5; 0xc1 keeps the bits around it. Version 5 is written as
    // 0x0a, and 32 wraps to 0.
    neu[t->anfang + 5] = char((quint8(neu[t->anfang + 5]) & 0xc1) | ((version & 31) << 1));
    const quint32 crc = crc32(neu.constData() + t->anfang, int(neu.size()) - t->anfang);
    for (int s = 24; s >= 0; s -= 8)
        neu += char((crc >> s) & 0xff);
    neu.append(paketBytes - neu.size(), char(0xff));
    return neu;
}

} // namespace sdt
