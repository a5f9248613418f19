/*
 * Finds the player programs and starts them without waiting for them to finish. StartDetached fits
 * the PlayerLauncher signature. Both lookups share one rule: an executable file beside the editor
 * wins over the search path.
 */
#include "editor/ui/player_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kiln::ui {

bool StartDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

namespace {

QString ProgramBesideOrOnPath(const QString& programFolder, const QString& name) {
    QFileInfo beside(QDir(programFolder).filePath(name));
    if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
    QString found = QStandardPaths::findExecutable(name);
    // When neither place has it, the bare name is returned, and the start call resolves it or
    // fails.
    return found.isEmpty() ? name : found;
}

} // namespace

QString PlayerProgram(const QString& programFolder) {
    return ProgramBesideOrOnPath(programFolder, QStringLiteral("orb"));
}

QString TextPlayerProgram(const QString& programFolder) {
    return ProgramBesideOrOnPath(programFolder, QStringLiteral("orb-text"));
}

} // namespace kiln::ui
