#include "qt_common/application.h"

#include "qt_common/screen_fit.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qt_common {

namespace {

// The program's own texts are Russian, as its games are; the translations
// built into the program (":/i18n/orb_ru.qm", ...) carry the texts in other
// languages, and the few English ones in Russian.
constexpr char kProgramLanguage[] = "ru";

// Installs the translation `name` (qtbase, orb, ...) from `folder` for the
// user's language, else for `fallback` when there is one.
void InstallTranslation(QApplication& app, const QString& name, const QString& folder,
                        const QString& fallback) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale::system(), name, QStringLiteral("_"), folder) ||
        (!fallback.isEmpty() && translator->load(name + QLatin1Char('_') + fallback, folder))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

void SetUpApplication(QApplication& app, const QString& name, const QString& desktopId) {
    QApplication::setOrganizationName(name);
    QApplication::setApplicationName(name);
    // Qt's own buttons and dialogs speak the user's language; where the
    // system names none (the C locale) they speak the program's.
    bool noLanguage = QLocale::system().language() == QLocale::C;
    InstallTranslation(app, QStringLiteral("qtbase"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                       noLanguage ? QLatin1String(kProgramLanguage) : QString());
    InstallTranslation(app, name.toLower(), QStringLiteral(":/i18n"),
                       QLatin1String(kProgramLanguage));
    QApplication::setDesktopFileName(desktopId);
    QApplication::setWindowIcon(ProgramIcon(QApplication::applicationDirPath(), desktopId));
    FitWindowsToScreen();
}

QIcon ProgramIcon(const QString& programFolder, const QString& desktopId) {
    QDir theme(QDir::cleanPath(programFolder + QStringLiteral("/" ORB_ICONS_FROM_BIN "/hicolor")));
    QIcon icon;
    for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QString file =
            theme.filePath(size + QStringLiteral("/apps/") + desktopId + QStringLiteral(".png"));
        if (QFileInfo::exists(file)) icon.addFile(file);
    }
    return icon.isNull() ? QIcon::fromTheme(desktopId) : icon;
}

} // namespace qt_common
