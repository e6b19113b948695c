/*
 * Reads the schedule file as text and writes it back. Reading checks size and read errors but not
 * the rules; writing first runs the text through pruefen, and any complaint keeps it from the
 * disk.
 */
#include "plandatei.h"

#include "dateien/ganzschreiben.h"
#include "dateien/regulaer.h"

#include <QFile>
#include <QStringList>

namespace sendeplan {

Gelesen dateiLesen(const QString &pfad)
{
    Gelesen g;
    QFile datei;
    switch (regulaer::oeffnen(datei, pfad)) {
    case regulaer::Oeffnung::Fehlt:
        return g;
    case regulaer::Oeffnung::NichtLesbar:
        g.vorhanden = true;
        g.fehler = QStringLiteral("Der Sendeplan „%1“ lässt sich nicht lesen.").arg(dateiname);
        return g;
    case regulaer::Oeffnung::Offen:
        break;
    }
    g.vorhanden = true;
    // One byte more than allowed is requested, so an oversized file is noticed without loading it
    // whole, while one of exactly groessteDatei bytes still passes.
    const QByteArray bytes = datei.read(groessteDatei + 1);
    if (bytes.size() > groessteDatei)
        g.fehler = QStringLiteral("Der Sendeplan „%1“ ist größer als %2 KiB und gilt nicht.").arg(dateiname).arg(groessteDatei / 1024);
    else if (datei.error() != QFile::NoError)
        g.fehler = QStringLiteral("Der Sendeplan „%1“ lässt sich nicht ganz lesen.").arg(dateiname);
    else
        g.text = QString::fromUtf8(bytes);
    return g;
}

QString pruefen(const QString &text)
{
    // Measured in UTF-8 bytes, as in the file: an umlaut is one QChar but two bytes.
    if (text.toUtf8().size() > groessteDatei)
        return QStringLiteral("Der Sendeplan ist größer als %1 KiB.").arg(groessteDatei / 1024);
    return gruende(lesen(text)).join(u'\n');
}

QString dateiSchreiben(const QString &pfad, const QString &text)
{
    if (const QString warum = pruefen(text); !warum.isEmpty())
        return warum;
    QString inhalt = text;
    if (!inhalt.isEmpty() && !inhalt.endsWith(u'\n'))
        inhalt += u'\n';
    return ganzschreiben::datei(pfad, inhalt.toUtf8());
}

} // namespace sendeplan
