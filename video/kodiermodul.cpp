#include "kodiermodul.h"

#include "video/kodiertafel.h"

#include "flimmrix_version.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>
#include <utility>

namespace kodiermodul {
namespace {

const QString datei = QStringLiteral("flimmrix-kodierer.so");

// An output that ended before its first frame, for why.
class Ausgefallen : public Bildausgang
{
public:
    explicit Ausgefallen(QString grund) : m_grund(std::move(grund)) {}
    bool bildSchreiben(const QByteArray &, qint64) override { return false; }
    QString fehler() const override { return m_grund; }

private:
    QString m_grund;
};

struct Geladen
{
    const Kodiertafel *tafel = nullptr;
    QString grund;
};

const Geladen &laden()
{
    static Geladen g;
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        const QString hier = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QStringList gesucht;
        for (const QString &ordner : {hier, hier + QStringLiteral("/../" FLIMMRIX_MODULORDNER), hier + QStringLiteral("/..")}) {
            const QString pfad = QDir::cleanPath(ordner + u'/' + datei);
            gesucht << QDir::toNativeSeparators(pfad);
            if (!QFileInfo::exists(pfad))
                continue;
            QLibrary bibliothek(pfad);
            using Eingang = const Kodiertafel *(*)();
            const auto eingang = reinterpret_cast<Eingang>(bibliothek.resolve("flimmrix_kodiertafel"));
            if (!eingang) {
                g.grund = QStringLiteral("Der Video-Kodierer „%1“ lässt sich nicht laden: %2")
                              .arg(QDir::toNativeSeparators(pfad), bibliothek.errorString());
                return;
            }
            const Kodiertafel *t = eingang();
            if (qstrcmp(t->version, FLIMMRIX_VERSION) != 0 || t->wegGroesse != sizeof(sendeweg::Weg)) {
                g.grund = QStringLiteral("Der Video-Kodierer „%1“ gehört zu einer anderen Ausgabe des Programms (%2).")
                              .arg(QDir::toNativeSeparators(pfad), QString::fromLatin1(t->version));
                return;
            }
            g.tafel = t;
            return;
        }
        g.grund = QStringLiteral("Der Video-Kodierer „%1“ fehlt (gesucht: %2); ohne ihn gibt es nur das "
                                 "YUV4MPEG2-Video.")
                      .arg(datei, gesucht.join(QStringLiteral(", ")));
    });
    return g;
}

} // namespace

std::optional<QString> pruefen(const sendeweg::Weg &w)
{
    const Geladen &g = laden();
    return g.tafel ? g.tafel->pruefen(w) : std::optional<QString>(g.grund);
}

std::unique_ptr<Bildausgang> neu(const sendeweg::Weg &w, const QString &name)
{
    const Geladen &g = laden();
    return g.tafel ? std::unique_ptr<Bildausgang>(g.tafel->neu(w, name)) : std::make_unique<Ausgefallen>(g.grund);
}

} // namespace kodiermodul
