#include "hauptfenster.h"

#include "platform/meldungen.h"

void Hauptfenster::hinweis(const QString &text)
{
    meldungen().hinweis(fenster(), text);
}
