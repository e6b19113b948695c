#pragma once
// The station's test card, drawn in code: grid, colour bars, grey steps and a
// circle. It is the default picture a new station folder gets, and it stands
// in at a start whose stored picture cannot be shown, so that a station
// coming back unattended is on air with a picture, never an empty box.

#include <QImage>

QImage testkarte(int breite, int hoehe);
