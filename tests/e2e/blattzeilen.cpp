// Prints the lines the key-assignment sheet shows, in order, one a line: its
// panel's caption first. The end-to-end print test compares the printed page
// with them.

#include "info/tastenblatt.h"

#include <cstdio>

int main()
{
    std::printf("%s\n", tastenblatt::paneltitel().toUtf8().constData());
    for (const tastenblatt::Eintrag &e : tastenblatt::eintraege())
        if (!e.istStrich())
            std::printf("%s\n", e.text.toUtf8().constData());
    return 0;
}
