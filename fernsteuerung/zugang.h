#pragma once
// Where the remote control listens: "[ADRESSE:]PORT", an IPv4 or IPv6
// address ("[::1]:8088" for the latter with a port) and a port from 1 to
// 65535; without an address only this computer (127.0.0.1) can reach it.
// Read without Qt's network library, which only the server's module loads.

#include <QString>

#include <optional>

namespace zugang {

constexpr quint16 vorgabePort = 8088;

struct Ort
{
    // In its usual written form: "192.0.2.1", "::1".
    QString adresse = QStringLiteral("127.0.0.1");
    quint16 port = vorgabePort;

    QString text() const;
    // The page's address: http://ADRESSE:PORT/
    QString url() const { return QStringLiteral("http://%1/").arg(text()); }
    // Only this computer can reach it.
    bool nurHier() const;
};

// Nothing, with a German reason in fehler, for anything else.
std::optional<Ort> lesen(const QString &text, QString *fehler = nullptr);

} // namespace zugang
