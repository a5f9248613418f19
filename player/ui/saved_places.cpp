#include "player/ui/saved_places.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace orb::ui {
namespace {

std::filesystem::path InDataFolder(const QString& name) {
    QString folder = PlayerDataFolder();
    if (folder.isEmpty()) return {};
    QString path = folder + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

QString PlayerDataFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
    return folder;
}

std::filesystem::path ContinueFile() {
    return InDataFolder(QStringLiteral("continue.sav"));
}

std::filesystem::path NotesFile() {
    std::filesystem::path notes = InDataFolder(QStringLiteral("Блокнот.txt"));
    std::error_code error;
    if (!notes.empty() && !std::filesystem::exists(notes, error)) {
        QFile made(QFile::decodeName(QByteArray::fromStdString(notes.native())));
        made.open(QIODevice::WriteOnly);
    }
    return notes;
}

// Games are told apart by their full path; its hash makes a file name of
// any path.
std::filesystem::path QuickSaveFile(const std::string& gamePath) {
    QString full =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(gamePath))).absoluteFilePath();
    QByteArray hash = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex();
    return InDataFolder(QStringLiteral("quick/") + QString::fromLatin1(hash) +
                        QStringLiteral(".sav"));
}

} // namespace orb::ui
