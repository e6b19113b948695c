#pragma once
// The station folder: the one folder the program reads and writes (settings,
// side file, pictures, ticker texts, copies). Chosen once at the start:
//   1. the folder named on the command line (--station ORDNER);
//   2. else the program's own folder when it is writable and no installed
//      program's (a station laid out as one folder with the program in it;
//      beside an installed program lie its defaults, …/share/flimmrix);
//   3. else $XDG_DATA_HOME/flimmrix (~/.local/share/flimmrix).
// The folder of 1 or 3, made when it is not there, is given the installed
// default picture and text that it lacks; a file already there is never
// replaced.

#include <QString>
#include <QStringList>

#include <optional>

namespace stationsordner {

struct Wahl
{
    QString ordner; // absolute
    QString fehler; // German; set when there is no usable station folder
};

// aufruf: --station's value; programmOrdner: the executable's folder;
// datenOrdner: $XDG_DATA_HOME (or ~/.local/share); vorgaben: the installed
// defaults (…/share/flimmrix).
Wahl waehlen(const std::optional<QString> &aufruf, const QString &programmOrdner, const QString &datenOrdner,
             const QString &vorgaben);

// The installed defaults of a program in programmOrdner: …/share/flimmrix
// beside an installed program, else the program's own folder.
QString vorgabenOrdner(const QString &programmOrdner);
// Whether a program in programmOrdner is installed (its defaults lie in
// …/share/flimmrix beside it).
bool installiert(const QString &programmOrdner);

// The files a station folder gets when it lacks them.
inline const QStringList vorgabeDateien{QStringLiteral("Apollo.bmp"), QStringLiteral("melde.txt")};

// Copies the defaults that are missing in ordner; never replaces a file.
void ausstatten(const QString &ordner, const QString &vorgaben);

} // namespace stationsordner
