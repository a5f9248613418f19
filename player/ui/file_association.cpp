#include "player/ui/file_association.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace orb::ui {
namespace {

QString OpenerName(GameOpener opener) {
    return opener == GameOpener::Player ? QStringLiteral("ORB") : QStringLiteral("Kiln");
}

bool WriteText(const QString& path, const QString& text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}

// The type's description names the program that opens it, as the file
// manager shows it.
QString MimePackage(GameOpener opener) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>Файл %2</comment>\n"
               "    <glob pattern=\"*.gam\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(QLatin1String(kGameMimeType), OpenerName(opener));
}

QString DesktopEntry(GameOpener opener, const QString& program) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2 %f\n"
                          "MimeType=%3;\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n")
        .arg(OpenerName(opener), QuoteForExec(program), QLatin1String(kGameMimeType));
}

bool RunTool(const QString& tool, const QStringList& arguments, const DesktopFolders& folders) {
    QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folders.dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.configHome);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, arguments);
    if (!process.waitForFinished(kDesktopToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(kDesktopToolTimeoutMs);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

DesktopFolders DesktopFolders::User() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
}

QString DesktopEntryName(GameOpener opener) {
    return opener == GameOpener::Player ? QStringLiteral("orb-tale-player.desktop")
                                        : QStringLiteral("orb-tale-editor.desktop");
}

// Inside double quotes the characters ", `, $ and \ take a backslash; a
// percent sign is doubled, as it would start a field code.
QString QuoteForExec(const QString& program) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
        if (c == QLatin1Char('%')) quoted += c;
    }
    return quoted + QLatin1Char('"');
}

bool AssociateGameFiles(GameOpener opener, const QString& program, const DesktopFolders& folders) {
    QDir data(folders.dataHome);
    QString mimeFolder = data.filePath(QStringLiteral("mime"));
    QString applications = data.filePath(QStringLiteral("applications"));
    if (!WriteText(QDir(mimeFolder).filePath(QStringLiteral("packages/orb-tale-game.xml")),
                   MimePackage(opener)) ||
        !WriteText(QDir(applications).filePath(DesktopEntryName(opener)),
                   DesktopEntry(opener, program))) {
        return false;
    }
    // The caches are the desktop's business; without the tools the files
    // are still read by desktops that scan them.
    RunTool(QStringLiteral("update-mime-database"), {mimeFolder}, folders);
    RunTool(QStringLiteral("update-desktop-database"), {applications}, folders);
    return RunTool(
        QStringLiteral("xdg-mime"),
        {QStringLiteral("default"), DesktopEntryName(opener), QLatin1String(kGameMimeType)},
        folders);
}

} // namespace orb::ui
