/*
 * Passes the check and the construction of an encoder on to the function table of the loaded
 * module. If there is no table, the loader's reason takes its place: as the result of the check,
 * or inside an output that accepts no frame and reports that reason as its error.
 */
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

const modul::Modul<Kodiertafel> &kodierer()
{
    // Built at the first call and kept, so both functions below ask the same loader object.
    static const modul::Modul<Kodiertafel> m(QStringLiteral("flimmrix-kodierer.so"), "flimmrix_kodiertafel",
                                             QStringLiteral("Der Video-Kodierer"),
                                             QStringLiteral("ohne ihn gibt es nur das YUV4MPEG2-Video."),
                                             sizeof(sendeweg::Weg));
    return m;
}

} // namespace

std::optional<QString> pruefen(const sendeweg::Weg &w)
{
    const Kodiertafel *t = kodierer().tafel();
    return t ? t->pruefen(w) : std::optional<QString>(kodierer().grund());
}

std::unique_ptr<Bildausgang> neu(const sendeweg::Weg &w, const QString &name)
{
    // The table returns a bare pointer from new; the unique_ptr takes ownership of it here.
    const Kodiertafel *t = kodierer().tafel();
    return t ? std::unique_ptr<Bildausgang>(t->neu(w, name)) : std::make_unique<Ausgefallen>(kodierer().grund());
}

} // namespace kodiermodul
