#pragma once
// The program's icon: a small test card, drawn rather than shipped.

#include <QIcon>
#include <QImage>

// The sizes the icon is installed at, into the desktop's icon theme.
inline constexpr int symbolKanten[] = {16, 24, 32, 48, 64, 128, 256};

QImage programmsymbolBild(int kante);
// The windows' own icon, in the sizes a title bar, a task list and a
// window switcher draw it (up to 64). Every window sends every size it has
// to the X server as it is made; the large ones come from the installed
// theme icon instead (the desktop file names it).
QIcon programmsymbol();
