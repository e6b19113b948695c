/*
 * Passes a note on to meldungen(), with fenster() as its parent.
 */
#include "hauptfenster.h"

#include "oberflaeche/meldungen.h"

void Hauptfenster::hinweis(const QString &text)
{
    meldungen().hinweis(fenster(), text);
}
