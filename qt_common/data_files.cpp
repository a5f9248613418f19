#include "qt_common/data_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qt_common {

QString FindDataFile(const QString& programFolder, const QString& name) {
    QDir program(programFolder);
    QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral(ORB_DATA_FROM_BIN "/") + name));
    if (QFileInfo(installed).isFile()) return installed;
    QString desktop = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                             QStringLiteral(ORB_SUITE_NAME "/") + name);
    if (!desktop.isEmpty()) return desktop;
    return program.filePath(name);
}

} // namespace qt_common
