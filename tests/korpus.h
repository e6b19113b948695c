#pragma once
// The real BMP, ICO and WMF files lie in ../shared/corpus beside the clone.
// Without them the corpus tests skip on a developer's clone; with CI set they
// fail, so that a CI run can never pass without having read them.

#include <QTest>

#define KORPUS_PRUEFEN(vorhanden)                                                                  \
    do {                                                                                           \
        if (!(vorhanden)) {                                                                        \
            if (qEnvironmentVariableIsSet("CI"))                                                   \
                QFAIL("../shared/corpus fehlt neben dem Klon; unter CI ist das ein Fehler");        \
            QSKIP("../shared/corpus fehlt neben dem Klon");                                        \
        }                                                                                          \
    } while (false)
