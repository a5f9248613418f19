#include "editor/ui/recovery_session.h"

#include "editor/document/work_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace kiln::ui {
namespace {

const QString kPrefix = QStringLiteral("Auto");
const QString kExtension = QStringLiteral(".gam");
const QString kLockExtension = QStringLiteral(".lock");
// Editors running at once on one account: far fewer in practice; the bound
// ends the search for a free name in a folder where no lock can be taken.
constexpr int kMaxSessions = 100;

std::unique_ptr<QLockFile> LockOf(const std::filesystem::path& file) {
    auto lock = std::make_unique<QLockFile>(QFile::decodeName(file.c_str()) + kLockExtension);
    // A lock is held for a whole run: only a process that no longer runs
    // leaves a stale one, however old.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RecoverySession::RecoverySession(const QString& folder) : folder_(folder) {
    if (folder_.isEmpty()) {
        folder_ = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                      .filePath(QStringLiteral("recovery"));
    }
}

RecoverySession::~RecoverySession() {
    Clear();
    Release();
}

std::filesystem::path RecoverySession::PathOf(const QString& name) const {
    return std::filesystem::path(QFile::encodeName(QDir(folder_).filePath(name)).toStdString());
}

std::vector<RecoverySession::Orphan> RecoverySession::Orphans() {
    std::vector<Orphan> found;
    const QFileInfoList files = QDir(folder_).entryInfoList(
        {kPrefix + QLatin1Char('*') + kExtension}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : files) {
        std::filesystem::path file = PathOf(info.fileName());
        if (file == file_) continue;
        if (!orphans_.contains(file)) {
            std::unique_ptr<QLockFile> lock = LockOf(file);
            // Held: the editor that writes it is running.
            if (!lock->tryLock(0)) continue;
            orphans_[file] = std::move(lock);
        }
        found.push_back({file, info.lastModified()});
    }
    return found;
}

void RecoverySession::Discard(const Orphan& orphan) {
    RemoveRecoveryFile(orphan.file);
    orphans_.erase(orphan.file);
}

void RecoverySession::Release() {
    orphans_.clear();
}

bool RecoverySession::Claim() {
    if (lock_) return true;
    if (!QDir().mkpath(folder_)) return false;
    for (int n = 1; n <= kMaxSessions; ++n) {
        QString name = kPrefix + (n == 1 ? QString() : QString::number(n)) + kExtension;
        std::filesystem::path file = PathOf(name);
        if (orphans_.contains(file)) continue;
        std::unique_ptr<QLockFile> lock = LockOf(file);
        if (!lock->tryLock(0)) {
            if (lock->error() != QLockFile::LockFailedError) return false;
            continue;
        }
        // A file without its editor waits to be offered at a later start.
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) continue;
        file_ = file;
        lock_ = std::move(lock);
        return true;
    }
    return false;
}

bool RecoverySession::Save(const GameDocument& document) {
    return Claim() && WriteRecoveryFile(document, file_);
}

void RecoverySession::Clear() {
    if (!file_.empty()) RemoveRecoveryFile(file_);
}

} // namespace kiln::ui
