/*
 * Associates game files with the player or the editor by running `xdg-mime default` with the
 * opener's desktop-entry name. It does so only after finding that entry in an "applications"
 * folder under one of the given data folders. The tool runs with XDG_DATA_HOME, XDG_CONFIG_HOME
 * and XDG_DATA_DIRS taken from the given folders, so it works on those folders rather than on
 * whatever the environment names.
 */
#include "player/ui/file_association.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orb::ui {
namespace {

bool IsInstalled(const QString& entry, const DesktopFolders& folders) {
    for (const QString& folder : folders.dataDirs) {
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("applications/") + entry)).isFile()) {
            return true;
        }
    }
    return false;
}

// False when the tool is not on the PATH, does not finish within kDesktopToolTimeoutMs, crashes or
// exits with a non-zero code. Its output is discarded and its errors go to this program's stderr.
bool RunTool(const QString& tool, const QStringList& arguments, const DesktopFolders& folders) {
    QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome);
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), folders.dataDirs.join(QLatin1Char(':')));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, arguments);
    if (!process.waitForFinished(kDesktopToolTimeoutMs)) {
        // The killed process is waited for again so that it has ended before QProcess is
        // destroyed.
        process.kill();
        process.waitForFinished(kDesktopToolTimeoutMs);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

DesktopFolders DesktopFolders::User() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)};
}

QString DesktopEntryName(GameOpener opener) {
    return opener == GameOpener::Player ? QStringLiteral("org.orbtale.Orb.desktop")
                                        : QStringLiteral("org.orbtale.Kiln.desktop");
}

bool AssociateGameFiles(GameOpener opener, const DesktopFolders& folders) {
    QString entry = DesktopEntryName(opener);
    if (!IsInstalled(entry, folders)) return false;
    return RunTool(QStringLiteral("xdg-mime"),
                   {QStringLiteral("default"), entry, QLatin1String(kGameMimeType)}, folders);
}

} // namespace orb::ui
