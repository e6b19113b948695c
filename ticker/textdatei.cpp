#include "textdatei.h"

#include "dateien/regulaer.h"
#include "text/zeichensatz.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace textdatei {
namespace {

// Cuts complete lines out of bytes as they arrive from the file.
class Zeilenleser
{
public:
    explicit Zeilenleser(QIODevice &datei) : m_datei(datei) {}

    // The next line without its end; false at the end of the data.
    bool naechste(QByteArray &zeile)
    {
        for (;;) {
            const qsizetype ende = zeilenende();
            if (ende >= 0) {
                zeile = m_puffer.mid(m_anfang, ende - m_anfang);
                m_anfang = ende + 1;
                if (m_puffer[ende] == '\r' && m_anfang < m_puffer.size() && m_puffer[m_anfang] == '\n')
                    ++m_anfang;
                m_gesucht = m_anfang;
                return true;
            }
            if (m_dateiende || !nachladen()) {
                if (m_anfang >= m_puffer.size())
                    return false;
                zeile = m_puffer.mid(m_anfang);
                m_anfang = m_puffer.size();
                return true;
            }
        }
    }

    QByteArray gelesen() const { return m_puffer.left(m_anfang); }
    bool abgeschnitten() const { return m_abgeschnitten; }
    bool lesefehler() const { return m_lesefehler; }

private:
    // Position of the next line end, or -1 while more data may change it
    // (a CR at the end of the buffer may still be followed by its LF).
    qsizetype zeilenende()
    {
        for (qsizetype i = m_gesucht; i < m_puffer.size(); ++i) {
            const char c = m_puffer[i];
            if (c == '\n' || c == '\r') {
                if (c == '\r' && i + 1 == m_puffer.size() && !m_dateiende) {
                    m_gesucht = i;
                    return -1;
                }
                return i;
            }
        }
        m_gesucht = m_puffer.size();
        return -1;
    }

    bool nachladen()
    {
        if (m_puffer.size() >= maxBytes) {
            m_abgeschnitten = !m_datei.atEnd();
            m_dateiende = true;
            return false;
        }
        const QByteArray stueck = m_datei.read(qMin<qint64>(1 << 16, maxBytes - m_puffer.size()));
        if (stueck.isEmpty()) {
            const auto *datei = qobject_cast<QFileDevice *>(&m_datei);
            m_lesefehler = datei && datei->error() != QFileDevice::NoError;
            m_dateiende = true;
            return true; // one more pass: a trailing CR is now a line end
        }
        m_puffer += stueck;
        return true;
    }

    QIODevice &m_datei;
    QByteArray m_puffer;
    qsizetype m_anfang = 0;
    qsizetype m_gesucht = 0;
    bool m_dateiende = false;
    bool m_abgeschnitten = false;
    bool m_lesefehler = false;
};

} // namespace

Ergebnis lesen(const QString &pfad)
{
    Ergebnis e;
    const QString name = QFileInfo(pfad).fileName();
    QFile datei;
    const regulaer::Oeffnung o = regulaer::oeffnen(datei, pfad);
    if (o != regulaer::Oeffnung::Offen) {
        e.fehler = QStringLiteral("Die Textdatei „%1“ kann nicht geöffnet werden.\n%2")
                       .arg(name, o == regulaer::Oeffnung::Fehlt ? QStringLiteral("Sie ist nicht vorhanden.")
                                                                 : QStringLiteral("Sie ist nicht lesbar."));
        return e;
    }

    return lesenAus(datei, name);
}

Ergebnis lesenAus(QIODevice &datei, const QString &name)
{
    Ergebnis e;
    Zeilenleser leser(datei);
    std::vector<QByteArray> roh;
    QByteArray zeile;
    while (int(roh.size()) < maxZeilen && leser.naechste(zeile)) {
        // A byte-order mark is never text: at the start of the file, or of a
        // line where files were joined (also several), it goes before the
        // comment test.
        while (zeile.startsWith(zeichensatz::utf8Bom))
            zeile.remove(0, zeichensatz::utf8Bom.size());
        if (zeile.startsWith('#'))
            continue;
        // No character takes more than four bytes.
        if (zeile.size() > 4 * maxZeichen) {
            zeile.truncate(4 * maxZeichen);
            e.gekuerzt = true;
        }
        roh.push_back(zeile);
    }
    if (leser.lesefehler()) {
        e.fehler = QStringLiteral("Die Textdatei „%1“ konnte nicht gelesen werden.").arg(name);
        return e;
    }

    const QByteArray alles = leser.gelesen();
    const bool utf8 = alles.startsWith(zeichensatz::utf8Bom) || zeichensatz::istUtf8MitUmlauten(alles);
    for (const QByteArray &z : roh) {
        QString text = utf8 ? QString::fromUtf8(z) : zeichensatz::aus1252(z);
        if (text.size() > maxZeichen) {
            text.truncate(maxZeichen);
            e.gekuerzt = true;
        }
        e.zeilen << text;
    }
    e.abgeschnitten = leser.abgeschnitten();
    e.ok = true;
    return e;
}

} // namespace textdatei
