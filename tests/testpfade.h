#pragma once
// Where a test finds the build, the sources and ../shared/corpus: CMake
// hands each test the ways there from its own folder (BUILD_DIR, QUELLEN,
// KORPUS, relative), and they are taken from where the test program lies.
// No clone's absolute path is compiled in, so that a second clone's build
// finds every test in the compiler cache.

#include <QDir>
#include <QFileInfo>
#include <QString>

inline QString testpfad(const char *vomTestordner)
{
    static const QString hier = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::cleanPath(hier + u'/' + QString::fromUtf8(vomTestordner));
}
