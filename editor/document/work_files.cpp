#include "editor/document/work_files.h"

#include "editor/document/game_files.h"
#include "editor/document/progress.h"
#include "editor/document/texts.h"
#include "gamefile/file_io.h"

#include <unistd.h>

#include <cstdlib>

namespace kiln {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUserFolderName = "kiln";
// The companion of a recovery file: "1" or "0" for an untitled game, a line
// break, and the game's own path (which may hold any byte, line breaks too).
constexpr std::string_view kWhereExtension = ".where";
// A game's own path is short; the bound keeps a damaged companion harmless.
constexpr std::uintmax_t kMaxWhereBytes = 64 * 1024;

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

fs::path WherePath(const fs::path& file) {
    return fs::path(file.string() + std::string(kWhereExtension));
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

fs::path TestRunFolder(const fs::path& documentPath) {
    fs::path documentFolder = FolderOf(documentPath);
    if (IsWritableFolder(documentFolder)) return documentFolder;
    return WritableUserDataFolder();
}

std::optional<fs::path> SaveForTestRun(GameDocument& document, EditorFrontend& frontend) {
    fs::path folder = TestRunFolder(document.FilePath());
    if (folder.empty()) {
        ReportFailure(frontend, texts::kSaveFailed);
        return std::nullopt;
    }
    fs::path path = folder / kTestRunFileName;
    if (!SaveGameDocument(document, frontend, path, gamefile::kNoPassword, false)) {
        return std::nullopt;
    }
    return path;
}

fs::path PresetFile(const fs::path& documentPath) {
    fs::path folder = TestRunFolder(documentPath);
    if (folder.empty()) return {};
    return folder / fs::path(documentPath.stem().string() + std::string(kPresetExtension));
}

std::string ReadPreset(const fs::path& documentPath) {
    fs::path file = PresetFile(documentPath);
    if (file.empty()) return {};
    gamefile::FileBytes read = gamefile::ReadWholeFile(file, kMaxPresetBytes);
    return read.ok() ? std::move(read.bytes) : std::string();
}

std::optional<fs::path> WritePreset(const fs::path& documentPath, std::string_view code) {
    fs::path file = PresetFile(documentPath);
    if (file.empty() || !gamefile::WriteFileAtomically(file, code)) return std::nullopt;
    return file;
}

bool WriteRecoveryFile(const GameDocument& document, const fs::path& file) {
    // The companion goes first: a game file without it is not offered.
    std::string where = (document.Untitled() ? "1\n" : "0\n") + document.FilePath().string();
    return gamefile::WriteFileAtomically(WherePath(file), where) &&
           gamefile::WriteFileAtomically(file, GameFileBytes(document, document.Password()));
}

std::optional<DocumentContent> ReadRecoveryFile(const fs::path& file) {
    gamefile::FileBytes where = gamefile::ReadWholeFile(WherePath(file), kMaxWhereBytes);
    if (!where.ok()) return std::nullopt;
    size_t lineEnd = where.bytes.find('\n');
    if (lineEnd == std::string::npos) return std::nullopt;
    gamefile::GameFileResult read = gamefile::ReadGameFile(file);
    if (!read.game) return std::nullopt;
    DocumentContent content;
    content.locations = std::move(read.game->locations);
    content.declarations = std::move(read.game->declarations);
    content.password = read.game->Password();
    content.untitled = where.bytes.substr(0, lineEnd) != "0";
    content.filePath = where.bytes.substr(lineEnd + 1);
    return content;
}

void RemoveRecoveryFile(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(WherePath(file), ec);
}

} // namespace kiln
