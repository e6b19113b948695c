// libFuzzer target: any bytes as the settings file. Reading never fails;
// what is read writes back as exactly one record, and reads back the same.

#include "fuzz_hilfen.h"
#include "einstellungen/config_codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    QStringList hinweise;
    const ConfigSatz satz = config_codec::dekodieren(alsBytes(daten, laenge), &hinweise);
    const QByteArray bytes = config_codec::kodieren(satz);
    if (bytes.size() != ConfigSatz::laenge || config_codec::kodieren(config_codec::dekodieren(bytes)) != bytes)
        std::abort();
    if (satz.vorlauf < 0 || satz.schrift_groesse < 1)
        std::abort();
    (void)ConfigSatz::gelesen(satz.bild_datei);
    (void)ConfigSatz::roh(satz.vorname);
    return 0;
}
