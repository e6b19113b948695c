// A fuzz target's inputs played once each without libFuzzer, in an ordinary
// build, so that a checker that libFuzzer's own runtime cannot run under
// (valgrind's memcheck) watches them:
//   ZIEL_nachspiel DATEI|ORDNER ...
// Ordners are read one level deep. Exit status 0 once every input ran.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t laenge);

int main(int argc, char *argv[])
{
    QStringList dateien;
    for (int i = 1; i < argc; ++i) {
        const QString pfad = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(pfad).isDir()) {
            for (const QFileInfo &f : QDir(pfad).entryInfoList(QDir::Files, QDir::Name))
                dateien << f.filePath();
        } else {
            dateien << pfad;
        }
    }
    int n = argc;
    LLVMFuzzerInitialize(&n, &argv);
    for (const QString &pfad : dateien) {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "nicht lesbar: %s\n", qPrintable(pfad));
            return 1;
        }
        const QByteArray b = f.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(b.constData()), size_t(b.size()));
    }
    std::printf("%lld Eingaben gespielt\n", static_cast<long long>(dateien.size()));
    return 0;
}
