// Writes a settings record for tests, benchmarks and scripts: a station as
// it is after its first start, with any field set by its name from the
// record's own field table, so that no script keeps a copy of the layout.
//
//   satz DATEI [FELD=WERT ...]
//   satz DATEI rufzeichen=DL0X vorlauf=5 call_left=800 farbe_call=0x00FFFFFF
//
// Text fields take their text (cut to the field's width), number fields a
// whole number (0x for hexadecimal). Without fields the station is DL0TST.

#include "gemeinsam/config_satz.h"
#include "einstellungen/config_codec.h"
#include "tools/werkzeugaufruf.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

bool setzen(ConfigSatz &satz, const QString &name, const QString &wert)
{
    for (const ConfigFeld &f : config_felder) {
        if (name != QLatin1String(f.name))
            continue;
        bool ok = true;
        switch (f.art) {
        case ConfigFeld::Art::Text:
            satz.setzeText(std::get<0>(f.glied), wert);
            return true;
        case ConfigFeld::Art::Bytes:
            return false;
        case ConfigFeld::Art::Zahl16: {
            const int zahl = wert.toInt(&ok, 0);
            ok = ok && zahl >= -32768 && zahl <= 32767;
            if (ok)
                satz.*std::get<1>(f.glied) = qint16(zahl);
            return ok;
        }
        case ConfigFeld::Art::Zahl32: {
            const qint64 zahl = wert.toLongLong(&ok, 0);
            ok = ok && zahl >= -2147483648LL && zahl <= 4294967295LL;
            if (ok)
                satz.*std::get<2>(f.glied) = qint32(quint32(zahl));
            return ok;
        }
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments().mid(1);
    static const char aufruf[] = "Aufruf: satz DATEI [FELD=WERT ...]";
    if (const auto ende = werkzeugAufruf(argumente, aufruf))
        return *ende;
    if (argumente.isEmpty()) {
        std::fprintf(stderr, "%s\n", aufruf);
        return 2;
    }
    ConfigSatz satz = ConfigSatz::ersterStart();
    satz.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0TST"));
    satz.setzeText(&ConfigSatz::vorname, QStringLiteral("Test"));
    satz.setzeText(&ConfigSatz::qth, QStringLiteral("Labor"));
    satz.call_sichtbar = config_codec::wahr;
    for (const QString &angabe : argumente.mid(1)) {
        const qsizetype gleich = angabe.indexOf(u'=');
        if (gleich <= 0 || !setzen(satz, angabe.left(gleich), angabe.mid(gleich + 1))) {
            std::fprintf(stderr, "satz: unbekanntes Feld oder falscher Wert: %s\n", qPrintable(angabe));
            return 2;
        }
    }
    QFile datei(argumente.first());
    if (!datei.open(QIODevice::WriteOnly) || datei.write(config_codec::kodieren(satz)) != ConfigSatz::laenge) {
        std::fprintf(stderr, "satz: %s: %s\n", qPrintable(datei.fileName()), qPrintable(datei.errorString()));
        return 1;
    }
    return 0;
}
