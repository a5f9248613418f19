#include "editor/ui/player_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kiln::ui {

bool StartDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

QString PlayerProgram(const QString& programFolder) {
    const QString name = QStringLiteral("orb");
    QFileInfo beside(QDir(programFolder).filePath(name));
    if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
    QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? name : found;
}

} // namespace kiln::ui
