#include "qt_common/help.h"

#include "qt_common/data_files.h"

#include <QDesktopServices>
#include <QUrl>

namespace qt_common {

void OpenHelp(const QString& programFolder) {
    QString page = FindDataFile(programFolder, QLatin1String(kHelpFileName));
    QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace qt_common
