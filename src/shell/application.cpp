/*
 * Sets up the process-wide application object: organisation and application names, the Fusion
 * style and the French default locale. It turns exceptions escaping event handlers into a
 * displayed error instead of ending the program, and it can load Qt's own French translations.
 */
#include "shell/application.h"

#include "kit/messages.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace talvex {

TalvexApplication::TalvexApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("QRVNORD"));
    setApplicationName(QStringLiteral("TALVEX"));
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

bool TalvexApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        signalerException(std::current_exception());
    }
    return false;
}

QStringList TalvexApplication::chargerTraductions()
{
    QStringList chargees;
    const QString dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* nom : {"qtbase_fr", "qt_fr"}) {
        // Each translator is parented to the application. A load failure is deleted later, so only
        // installed translators remain.
        auto traduction = new QTranslator(this);
        if (traduction->load(QString::fromLatin1(nom), dossier)) {
            installTranslator(traduction);
            chargees << traduction->filePath();
        } else {
            traduction->deleteLater();
        }
    }
    return chargees;
}

} // namespace talvex
