#include "qt_common/application.h"

#include "qt_common/screen_fit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qt_common {

void SetUpApplication(QApplication& app, const QString& name) {
    QApplication::setOrganizationName(name);
    QApplication::setApplicationName(name);
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QStringLiteral("qtbase_ru"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(qtTexts);
    }
    FitWindowsToScreen();
}

} // namespace qt_common
