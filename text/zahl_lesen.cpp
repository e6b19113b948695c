#include "zahl_lesen.h"

#include <cmath>
#include <limits>

namespace zahl_lesen {
namespace {

bool istLeer(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Only the ASCII digits count, not other scripts' digits.
bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The characters of text without blanks, as the reader sees them.
QString ohneLeer(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!istLeer(c))
            s += c;
    return s;
}

// &H and &O numbers take the smallest whole type that holds their value:
// up to &HFFFF they are 16 bits, so &HFFFF is -1; up to &HFFFFFFFF 32 bits.
// Larger values do not fit.
double mitPraefix(const QString &s, int basis)
{
    quint64 wert = 0;
    for (int i = 2; i < s.size(); ++i) {
        const int z = istZiffer(s[i]) ? s[i].unicode() - u'0'
                      : (basis == 16 && s[i].toLower() >= u'a' && s[i].toLower() <= u'f')
                          ? s[i].toLower().unicode() - u'a' + 10
                          : -1;
        if (z < 0 || z >= basis)
            break;
        wert = wert * basis + z;
        if (wert > 0xFFFFFFFFull)
            return std::numeric_limits<double>::quiet_NaN();
    }
    if (wert <= 0xFFFF)
        return double(qint16(quint16(wert)));
    return double(qint32(quint32(wert)));
}

} // namespace

double val(const QString &text)
{
    const QString s = ohneLeer(text);
    if (s.size() >= 2 && s[0] == u'&') {
        if (s[1].toUpper() == u'H')
            return mitPraefix(s, 16);
        if (s[1].toUpper() == u'O')
            return mitPraefix(s, 8);
        return 0;
    }

    // Sign, digits, point, digits, then an exponent only when digits follow it.
    int i = 0;
    QString zahl;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        zahl += s[i++];
    bool ziffern = false;
    while (i < s.size() && istZiffer(s[i])) {
        zahl += s[i++];
        ziffern = true;
    }
    if (i < s.size() && s[i] == u'.') {
        zahl += s[i++];
        while (i < s.size() && istZiffer(s[i])) {
            zahl += s[i++];
            ziffern = true;
        }
    }
    if (!ziffern)
        return 0;
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent += s[j++];
        const int anfang = j;
        while (j < s.size() && istZiffer(s[j]))
            exponent += s[j++];
        if (j > anfang)
            zahl += exponent;
    }
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    // Too large for a double: no usable number either way.
    return ok ? wert : std::numeric_limits<double>::quiet_NaN();
}

} // namespace zahl_lesen
