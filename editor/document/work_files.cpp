#include "editor/document/work_files.h"

#include "editor/document/game_files.h"
#include "editor/document/progress.h"
#include "editor/document/texts.h"

#include <unistd.h>

#include <cstdlib>

namespace kiln {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUserFolderName = "kiln";

// The user's data folder, created when it is missing; empty when it cannot be.
fs::path WritableUserDataFolder() {
    fs::path folder = UserDataFolder();
    if (folder.empty()) return {};
    std::error_code ec;
    fs::create_directories(folder, ec);
    return IsWritableFolder(folder) ? folder : fs::path();
}

fs::path FolderOf(const fs::path& documentPath) {
    std::error_code ec;
    fs::path full = fs::absolute(documentPath, ec);
    return (ec ? documentPath : full).parent_path();
}

bool SaveWorkFile(GameDocument& document, EditorFrontend& frontend, const fs::path& folder,
                  std::string_view name) {
    if (folder.empty()) {
        ReportFailure(frontend, texts::kSaveFailed);
        return false;
    }
    return SaveGameDocument(document, frontend, folder / name, gamefile::kNoPassword, false);
}

} // namespace

fs::path UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return fs::path(dataHome) / kUserFolderName;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / kUserFolderName;
    return {};
}

bool IsWritableFolder(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

fs::path AutosaveFolder(const fs::path& programFolder, const fs::path& documentPath) {
    if (IsWritableFolder(programFolder)) return programFolder;
    if (fs::path user = WritableUserDataFolder(); !user.empty()) return user;
    fs::path documentFolder = FolderOf(documentPath);
    return IsWritableFolder(documentFolder) ? documentFolder : fs::path();
}

fs::path TestRunFolder(const fs::path& documentPath) {
    fs::path documentFolder = FolderOf(documentPath);
    if (IsWritableFolder(documentFolder)) return documentFolder;
    return WritableUserDataFolder();
}

bool SaveAutosave(GameDocument& document, EditorFrontend& frontend, const fs::path& programFolder) {
    return SaveWorkFile(document, frontend, AutosaveFolder(programFolder, document.FilePath()),
                        kAutosaveFileName);
}

std::optional<fs::path> SaveForTestRun(GameDocument& document, EditorFrontend& frontend) {
    fs::path folder = TestRunFolder(document.FilePath());
    if (!SaveWorkFile(document, frontend, folder, kTestRunFileName)) return std::nullopt;
    return folder / kTestRunFileName;
}

} // namespace kiln
