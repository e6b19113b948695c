#include "kodiermodul.h"

#include "dateien/modul.h"
#include "video/kodiertafel.h"

#include <utility>

namespace kodiermodul {
namespace {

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

const modul::Geladen &geladen()
{
    static const modul::Geladen g =
        modul::laden(QStringLiteral("flimmrix-kodierer.so"), "flimmrix_kodiertafel", QStringLiteral("Der Video-Kodierer"),
                     QStringLiteral("ohne ihn gibt es nur das YUV4MPEG2-Video."), sizeof(sendeweg::Weg));
    return g;
}

const Kodiertafel *tafel()
{
    return reinterpret_cast<const Kodiertafel *>(geladen().tafel);
}

} // namespace

std::optional<QString> pruefen(const sendeweg::Weg &w)
{
    return tafel() ? tafel()->pruefen(w) : std::optional<QString>(geladen().grund);
}

std::unique_ptr<Bildausgang> neu(const sendeweg::Weg &w, const QString &name)
{
    return tafel() ? std::unique_ptr<Bildausgang>(tafel()->neu(w, name)) : std::make_unique<Ausgefallen>(geladen().grund);
}

} // namespace kodiermodul
