// Writes the hostile pictures the worst-case measurements play, into the
// folder given: metafiles whose clip region is applied again and again.
//   bench_feindbilder ORDNER

#include "../tests/wmf_bauer.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: bench_feindbilder ORDNER\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    for (int n : {2, 5, 20, 200, 5000}) {
        QFile f(ordner.filePath(QStringLiteral("kamm-clip-%1.wmf").arg(n)));
        if (!f.open(QIODevice::WriteOnly) || f.write(WmfBauer::kammClip(n)) < 0) {
            std::fprintf(stderr, "%s: nicht schreibbar\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
