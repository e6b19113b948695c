// libFuzzer target: any bytes as a ticker text file. At most 25 lines come
// out, none of them a comment. The same file changed from afar (its lines
// in the other order, one more in front) reads back as exactly those lines,
// or is refused and stays as it was.

#include "fuzz_hilfen.h"
#include "ticker/textbearbeitung.h"
#include "ticker/textdatei.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

void aendern(const QByteArray &bytes)
{
    static const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("melde.txt"));
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            std::abort();
    }
    const textbearbeitung::Stand s = textbearbeitung::lesen(pfad);
    if (!s.fehler.isEmpty())
        return; // larger than the ticker reads
    QStringList neu = s.zeilen;
    std::reverse(neu.begin(), neu.end());
    neu.prepend(QStringLiteral("QRV"));
    const textbearbeitung::Ergebnis e = textbearbeitung::schreiben(pfad, neu, s.stand);
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    if (!e.ok) {
        if (e.fehler.isEmpty() || f.readAll() != bytes)
            std::abort();
        return;
    }
    const textdatei::Ergebnis wieder = textdatei::lesenAus(f, QStringLiteral("melde.txt"));
    if (wieder.zeilen != neu.mid(0, textdatei::maxZeilen))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    QByteArray bytes = alsBytes(daten, laenge);
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    const textdatei::Ergebnis e = textdatei::lesenAus(puffer, QStringLiteral("melde.txt"));
    if (!e.ok || e.zeilen.size() > textdatei::maxZeilen)
        std::abort();
    for (const QString &zeile : e.zeilen)
        if (zeile.startsWith(u'#'))
            std::abort();
    aendern(bytes);
    return 0;
}
