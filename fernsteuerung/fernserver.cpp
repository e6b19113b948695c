/*
 * Puts off loading the remote control's server until it is first started. neu returns a wrapper
 * that holds only the Ziel; starten fetches the module's table, lets it build the real server and
 * passes the call on. Until then the other calls do nothing or report off, zero or a default
 * place.
 */
#include "fernserver.h"

#include "dateien/modul.h"
#include "fernsteuerung/fernservertafel.h"

namespace {

// The server as the program holds it: off until the first start loads the
// module, then the module's server.
class Verschoben : public Fernserver
{
public:
    explicit Verschoben(Ziel ziel) : m_ziel(std::move(ziel)) {}

    bool starten(const zugang::Ort &ort, const std::optional<anmeldung::Geheimnis> &geheimnis, QString *fehler) override
    {
        if (!m_dienst) {
            // One instance serves the whole process, built at the first start that gets here. The
            // size of Ziel goes along because the module puts the same figure into its table.
            static const modul::Modul<Fernservertafel> m(
                QStringLiteral("flimmrix-fernserver.so"), "flimmrix_fernservertafel", QStringLiteral("Der Fernsteuerungs-Server"),
                QStringLiteral("ohne ihn gibt es keine Fernsteuerung."), sizeof(Ziel));
            if (!m.tafel()) {
                if (fehler)
                    *fehler = m.grund();
                return false;
            }
            // The server is kept even if its own starten then fails, and the next start uses it
            // again.
            m_dienst.reset(m.tafel()->neu(m_ziel));
        }
        return m_dienst->starten(ort, geheimnis, fehler);
    }
    void beenden() override
    {
        if (m_dienst)
            m_dienst->beenden();
    }
    bool laeuft() const override { return m_dienst && m_dienst->laeuft(); }
    zugang::Ort ort() const override { return m_dienst ? m_dienst->ort() : zugang::Ort(); }
    int angemeldete() const override { return m_dienst ? m_dienst->angemeldete() : 0; }
    qint64 unterwegs() const override { return m_dienst ? m_dienst->unterwegs() : 0; }
    void melden(const QString &text) override
    {
        if (m_dienst)
            m_dienst->melden(text);
    }
    void zustandSenden() override
    {
        if (m_dienst)
            m_dienst->zustandSenden();
    }

private:
    Ziel m_ziel;
    std::unique_ptr<Fernserver> m_dienst;
};

} // namespace

std::unique_ptr<Fernserver> Fernserver::neu(Ziel ziel)
{
    return std::make_unique<Verschoben>(std::move(ziel));
}
