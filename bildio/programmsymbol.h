#pragma once
// The program's icon: a small test card, drawn rather than shipped.

#include <QIcon>
#include <QImage>

QImage programmsymbolBild(int kante);
QIcon programmsymbol();
