#include "layout.h"

Layout berechne_layout(float client_hoehe, float client_breite)
{
    const float h = client_hoehe / 100.0f;
    const float w = client_breite / 100.0f;
    // The picture's height is taken as the whole minus a tenth, so that the
    // ticker line starts exactly where the picture ends.
    const float bildhoehe = 100.0f * h - 10.0f * h;

    Layout l;
    l.text1 = {bildhoehe, 1.0f * w, 3.0f * h, 98.0f * w};
    l.open = {0.0f, 1.0f * w, bildhoehe, 98.0f * w};
    l.auswahl = {3.0f * h, 5.0f * w};
    return l;
}
