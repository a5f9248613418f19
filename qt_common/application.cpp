#include "qt_common/application.h"

#include "qt_common/screen_fit.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace qt_common {

void SetUpApplication(QApplication& app, const QString& name, const QString& desktopId) {
    QApplication::setOrganizationName(name);
    QApplication::setApplicationName(name);
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QStringLiteral("qtbase_ru"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(qtTexts);
    }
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
