/*
 * Loads Qt's base translations for German and installs them on the application, which owns the
 * translator.
 */
#include "deutsch.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace deutsch {

bool einrichten(QCoreApplication &app)
{
    auto *qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Not installed, it would otherwise live on until the application ends.
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

} // namespace deutsch
