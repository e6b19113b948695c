// Any bytes as a live input's source: probed, demuxed and decoded with the
// input's limits, each picture scaled to two outputs' sizes, as the input's
// thread does it.

#include "zuspielung/dekodierung.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge)
{
    // No more pictures than packets the bytes could hold.
    if (dekodierung::probe(reinterpret_cast<const char *>(daten), laenge) > int(laenge) + 16)
        std::abort();
    return 0;
}
