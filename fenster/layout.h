#pragma once
// Proportional layout of the main window, in twips: the picture over 90 % of
// the client height, the ticker line below it, the chooser panels near the
// top-left corner. The call-sign label and the interval panel keep their place.

struct Rechteck
{
    float top = 0, left = 0, height = 0, width = 0;
};

struct Ecke
{
    float top = 0, left = 0;
};

struct Layout
{
    Rechteck text1;   // ticker line
    Rechteck open;    // picture box
    Ecke auswahl;     // picture and text chooser panels
};

Layout berechne_layout(float client_hoehe, float client_breite);
