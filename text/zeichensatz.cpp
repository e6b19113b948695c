/*
 * Converts between UTF-16 text and single-byte Windows-1252, and judges from raw bytes whether
 * they are UTF-8 instead. One table serves both directions: decoding indexes it by byte, while
 * byteFuer searches it backwards for the encoder and the two checks on text. The UTF-8 test needs
 * no table and decodes the sequences itself.
 */
#include "zeichensatz.h"

#include <array>

namespace zeichensatz {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> hoheSteuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives the byte for one UTF-16 unit, or -1 when there is none. U+20AC is found at index 0 and
// gives 0x80; U+0080 itself is not in the table and gives -1.
int byteFuer(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (hoheSteuerzeichen[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString aus1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *ziel = text.data();
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        ziel[i] = (b >= 0x80 && b <= 0x9F) ? QChar(hoheSteuerzeichen[b - 0x80]) : QChar(b);
    }
    return text;
}

// Works unit by unit, so the result has as many bytes as text has UTF-16 units, and a surrogate
// pair becomes two question marks.
QByteArray nach1252(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i) {
        const int b = byteFuer(text[i].unicode());
        bytes[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return bytes;
}

bool passtIn1252(const QString &text)
{
    for (QChar c : text)
        if (byteFuer(c.unicode()) < 0)
            return false;
    return true;
}

QString nichtIn1252(const QString &text)
{
    QString fremd;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character to the operator.
        const bool paar = text[i].isHighSurrogate() && i + 1 < text.size()
                          && text[i + 1].isLowSurrogate();
        const QString zeichen = paar ? text.mid(i, 2) : text.mid(i, 1);
        if (paar)
            ++i;
        if ((paar || byteFuer(zeichen[0].unicode()) < 0) && !fremd.contains(zeichen))
            fremd += zeichen;
    }
    return fremd;
}

// Pure ASCII gives false, because both encodings read it alike and nothing speaks for UTF-8.
bool istUtf8MitUmlauten(const QByteArray &bytes)
{
    bool umlaut = false;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        umlaut = true;
        int folge;
        char32_t wert;
        if (c >= 0xC2 && c <= 0xDF) {
            folge = 1;
            wert = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            folge = 2;
            wert = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            folge = 3;
            wert = c & 0x07;
        } else {
            return false;
        }
        // The last following byte sits at i + folge, so a sequence cut off by the end is refused
        // before the loop could read past it.
        if (i + folge >= n)
            return false;
        for (int k = 1; k <= folge; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: C3 A4 gives (0x03 << 6) | 0x24 = 0xE4, the letter
            // ä.
            wert = (wert << 6) | (b[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        const char32_t kleinster[] = {0, 0x80, 0x800, 0x10000};
        if (wert < kleinster[folge] || (wert >= 0xD800 && wert <= 0xDFFF) || wert > 0x10FFFF)
            return false;
        i += folge + 1;
    }
    return umlaut;
}

} // namespace zeichensatz
