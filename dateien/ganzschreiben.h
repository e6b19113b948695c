#pragma once
// Writing a file of the station whole or not at all, for every file the
// program writes in one piece (record, side file, ticker text, picture
// copies, the autostart entry). The new content goes into a temporary file
// beside the old one, written unbuffered so that every write the disk
// refuses is seen at once (buffered, a write that only fails when the buffer
// is flushed on closing would let an empty file replace the old one), and
// synced, as some filesystems report a full disk only there. Only then does
// it take the old one's place, in one step. Whatever fails, the old file is
// as it was and no temporary file is left.

#include <QByteArray>
#include <QString>

namespace ganzschreiben {

enum class Rechte {
    WieBisher,      // those of the file replaced; a new one gets the usual ones
    NurEigentuemer, // readable and writable by its owner alone (keys, passwords)
};

// Empty when pfad now holds inhalt; else why not, in German (the old file is
// unchanged). Only a regular file is replaced (links followed): a folder, a
// device or a pipe under that name is refused.
QString datei(const QString &pfad, const QByteArray &inhalt, Rechte rechte = Rechte::WieBisher);

// The same, but only onto the file whose bytes the caller read (bisher):
// the file there is compared and known by its inode, and the new one takes
// its place in a swap of the two names that hands back what was there. Was
// that another file (another program wrote meanwhile), it goes back at once
// and veraendert says so. Where the file system cannot swap two names, the
// inode is looked at just before the replacement.
QString wennUnveraendert(const QString &pfad, const QByteArray &inhalt, const QByteArray &bisher, bool *veraendert);

} // namespace ganzschreiben
