// Writes the settings file over and over, as "Einstellungen speichern" does,
// alternating between two records, until it is killed. The fault test kills
// it at random moments and looks at what is left.
//
//   speicherschleife DATEI

#include "einstellungen/config_codec.h"
#include "einstellungen/config_datei.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: speicherschleife DATEI\n");
        return 2;
    }
    const QString datei = QString::fromLocal8Bit(argv[1]);
    ConfigSatz a = ConfigSatz::ersterStart();
    a.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0AAA"));
    ConfigSatz b = ConfigSatz::ersterStart();
    b.setzeText(&ConfigSatz::rufzeichen, QStringLiteral("DL0BBB"));
    b.vorlauf = 12;
    const QByteArray saetze[] = {config_codec::kodieren(a), config_codec::kodieren(b)};
    std::printf("bereit\n");
    std::fflush(stdout);
    for (unsigned long i = 0;; ++i) {
        const auto e = config_datei::schreiben(datei, saetze[i % 2]);
        if (!e.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(e.fehler));
            return 1;
        }
    }
}
