/*
 * Starts a live input through a module's function table; when tafel() gives none, the caller still
 * gets a Zuspieler, one that delivers nothing and carries the module's reason in its lage().
 */
#include "zuspielmodul.h"

#include "dateien/modul.h"
#include "zuspielung/zuspieltafel.h"

#include <utility>

namespace zuspielmodul {
namespace {

class Ausgefallen : public Zuspieler
{
public:
    explicit Ausgefallen(QString grund) : m_grund(std::move(grund)) {}
    std::optional<Zuspielbild> abholen() override { return std::nullopt; }
    QByteArray abholenTon() override { return {}; }
    // Counts one loss from the start. The neu callback never reaches this class, so the reason is
    // seen only by asking lage().
    Zuspiellage lage() const override { return {false, {}, m_grund, 1, 0}; }
    void setzeGroessen(const QList<QSize> &) override {}

private:
    QString m_grund;
};

const modul::Modul<Zuspieltafel> &zuspieler()
{
    // Built on the first call and shared by later ones, so tafel() and grund() in neu() ask the
    // same object.
    static const modul::Modul<Zuspieltafel> m(QStringLiteral("flimmrix-zuspieler.so"), "flimmrix_zuspieltafel",
                                              QStringLiteral("Die Zuspielung"),
                                              QStringLiteral("ohne sie bleibt das Testbild auf Sendung."),
                                              sizeof(Zuspielangaben));
    return m;
}

} // namespace

std::unique_ptr<Zuspieler> neu(const Zuspielangaben &angaben, const QList<QSize> &groessen, std::function<void()> neu)
{
    const Zuspieltafel *t = zuspieler().tafel();
    // The unique_ptr takes ownership of the raw pointer from the table.
    return t ? std::unique_ptr<Zuspieler>(t->neu(angaben, groessen, std::move(neu)))
             : std::make_unique<Ausgefallen>(zuspieler().grund());
}

} // namespace zuspielmodul
