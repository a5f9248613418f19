#include "editor/document/game_files.h"

#include "editor/document/progress.h"
#include "editor/document/texts.h"
#include "gamefile/coding.h"
#include "gamefile/command_line.h"
#include "gamefile/file_io.h"
#include "gamefile/version.h"

namespace kiln {
namespace fs = std::filesystem;

namespace {

// Asks for the game's password until it is given exactly. False when the
// user gives up with an empty answer or Cancel.
bool AskGamePassword(EditorFrontend& frontend, const std::string& password) {
    if (password == gamefile::kNoPassword) return true;
    std::string previous = texts::kPasswordFirstGuess;
    for (;;) {
        std::optional<std::string> answer =
            frontend.AskText(texts::kPasswordPrompt, texts::kPasswordTitle, previous);
        if (!answer || answer->empty()) return false;
        if (*answer == password) return true;
        previous = *answer;
    }
}

// The password of a game file, decoded, or nullopt for a file that cannot
// be read.
std::optional<std::string> ReadPassword(const fs::path& path) {
    std::optional<std::string> coded = gamefile::ReadCodedPassword(path);
    if (!coded) return std::nullopt;
    return gamefile::DecodeText(*coded);
}

// Reads a game after asking for its password; `result` tells why there is
// none when it comes back empty (the failure has been reported).
std::optional<gamefile::GameFile> ReadProtectedGame(EditorFrontend& frontend, const fs::path& path,
                                                    OpenResult& result) {
    std::optional<std::string> password = ReadPassword(path);
    if (password && !AskGamePassword(frontend, *password)) {
        result = OpenResult::Cancelled;
        return std::nullopt;
    }
    gamefile::GameFileResult read =
        password ? gamefile::ReadGameFile(path) : gamefile::GameFileResult{};
    if (!read.game) {
        // The table is taken only when the whole file is good: a half-read
        // table would hold locations without names.
        ReportFailure(frontend, texts::kLoadFailed);
        result = OpenResult::Failed;
        return std::nullopt;
    }
    return std::move(read.game);
}

bool ClashesInMerge(const GameDocument& document, const std::vector<Location>& added, size_t count,
                    std::string_view name) {
    // An empty name always clashes: no location may go without one.
    if (name.empty() || document.FindLocationIndex(name) != kNoIndex) return true;
    for (size_t i = 0; i < count; ++i) {
        if (gamefile::EqualsIgnoreCase(added[i].name, name)) return true;
    }
    return false;
}

// The previous version of a file the author saves over. A file that cannot be
// read is replaced all the same: the author asked to save.
void KeepBackup(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    gamefile::FileBytes old = gamefile::ReadWholeFile(path, gamefile::kMaxGameFileBytes);
    if (old.ok()) gamefile::WriteFileAtomically(BackupPath(path), old.bytes);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

} // namespace

bool AskToSaveChanges(GameDocument& document, EditorFrontend& frontend, const std::string& title) {
    if (!document.Modified()) return true;
    switch (frontend.AskYesNoCancel(texts::kSaveChangesQuestion, title)) {
    case Answer::Cancel:
        return false;
    case Answer::Yes:
        return SaveGameDocument(document, frontend);
    case Answer::No:
        break;
    }
    return true;
}

bool NewGameDocument(GameDocument& document, EditorFrontend& frontend) {
    if (!AskToSaveChanges(document, frontend, texts::kNewGameTitle)) return false;
    document.Replace(GameDocument::NewGameContent());
    return true;
}

std::string GameFileBytes(const GameDocument& document, std::string_view password,
                          const std::function<void(size_t)>& progress) {
    std::string codedPassword = gamefile::EncodeText(password);
    return gamefile::SerializeGameFile(
        gamefile::GameFileParts{codedPassword, document.Declarations(), document.Locations()},
        gamefile::kVersionText, progress);
}

bool SaveGameDocument(GameDocument& document, EditorFrontend& frontend, const fs::path& path,
                      std::string_view password, bool showProgress) {
    std::function<void(size_t)> progress;
    if (showProgress) {
        progress = [&](size_t done) {
            ReportProgress(frontend, done, document.LocationCount(), texts::kSavedProgress);
        };
    }
    std::string bytes = GameFileBytes(document, password, progress);
    if (showProgress) KeepBackup(path);
    if (!gamefile::WriteFileAtomically(path, bytes)) {
        ReportFailure(frontend, texts::kSaveFailed);
        return false;
    }
    if (showProgress) {
        frontend.ShowStatus(texts::kSaved);
        document.SetModified(false);
    }
    return true;
}

bool SaveGameDocument(GameDocument& document, EditorFrontend& frontend) {
    // "NoName.gam" of a new game may be another game's file: never taken over.
    if (document.Untitled() && Exists(document.FilePath())) {
        return SaveGameDocumentAs(document, frontend);
    }
    if (!SaveGameDocument(document, frontend, document.FilePath(), document.Password(), true)) {
        return false;
    }
    document.SetUntitled(false);
    return true;
}

bool SaveGameDocumentAs(GameDocument& document, EditorFrontend& frontend) {
    std::optional<fs::path> chosen =
        frontend.AskSaveFile(texts::kSaveGameTitle, texts::kGameFilter);
    if (!chosen || chosen->empty()) return false;
    fs::path path = WithExtension(*chosen, ".gam");
    if (Exists(path) &&
        !frontend.AskYesNo(texts::ReplaceFileQuestion(gamefile::Cp1251FromUtf8(path.string())),
                           texts::kSaveGameTitle)) {
        return false;
    }
    // The box shows the game's password; a game without one shows nothing
    // rather than the stored "No".
    bool hasPassword = document.Password() != gamefile::kNoPassword;
    std::optional<std::string> answer = frontend.AskText(
        texts::kPasswordPrompt, texts::kPasswordTitle, hasPassword ? document.Password() : "");
    if (!answer) return false;
    std::string password = answer->empty() ? std::string(gamefile::kNoPassword) : *answer;
    if (!SaveGameDocument(document, frontend, path, password, true)) return false;
    document.SetFilePath(path);
    document.SetPassword(password);
    document.SetUntitled(false);
    return true;
}

fs::path WithExtension(const fs::path& path, std::string_view extension) {
    std::string text = path.string();
    if (text.ends_with(extension)) return path;
    return fs::path(text + std::string(extension));
}

fs::path BackupPath(const fs::path& path) {
    return fs::path(path.string() + ".bak");
}

OpenResult LoadGameDocument(GameDocument& document, EditorFrontend& frontend,
                            std::string_view commandLinePath) {
    if (!NewGameDocument(document, frontend)) return OpenResult::Cancelled;
    fs::path path(gamefile::StripCommandLineQuotes(commandLinePath));
    OpenResult result = OpenResult::Opened;
    std::optional<gamefile::GameFile> game = ReadProtectedGame(frontend, path, result);
    if (!game) return result;
    size_t count = game->locations.size();
    for (size_t k = 0; k < count; ++k)
        ReportProgress(frontend, k + 1, count, texts::kLoadedProgress);
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    DocumentContent content;
    content.locations = std::move(game->locations);
    content.declarations = std::move(game->declarations);
    content.password = game->Password();
    content.filePath = ec ? path : full;
    content.untitled = false;
    document.Replace(std::move(content));
    return OpenResult::Opened;
}

MergedGame ReadMergedGame(const GameDocument& document, EditorFrontend& frontend,
                          const fs::path& path) {
    MergedGame merged;
    std::optional<gamefile::GameFile> read = ReadProtectedGame(frontend, path, merged.result);
    if (!read) return merged;

    // Together the games must still fit into one game file.
    if (document.LocationCount() + read->locations.size() - 1 >
        static_cast<size_t>(gamefile::kMaxLocations)) {
        ReportFailure(frontend, texts::kLoadFailed);
        merged.result = OpenResult::Failed;
        return merged;
    }
    // The merged game's first location is its protected start: never added.
    std::vector<Location>& added = merged.locations;
    added.assign(std::make_move_iterator(read->locations.begin() + 1),
                 std::make_move_iterator(read->locations.end()));
    for (size_t k = 0; k < added.size(); ++k) {
        std::string& name = added[k].name;
        while (ClashesInMerge(document, added, k, name)) {
            std::optional<std::string> answer = frontend.AskText(
                texts::LocationExists(name, texts::kMergeRenamePrompt), texts::kErrorTitle, name);
            std::string trimmed = answer ? TrimName(*answer) : std::string();
            if (trimmed.empty()) {
                ReportFailure(frontend, texts::kMergeRenameRefused);
                continue;
            }
            name = trimmed;
        }
        ReportProgress(frontend, k + 1, added.size(), texts::kLoadedProgress);
    }
    merged.declarations = std::move(read->declarations);
    return merged;
}

std::string JoinDeclarations(std::string_view current, std::string_view added) {
    std::string joined(current);
    if (!joined.empty()) joined += "\r\n";
    joined += added;
    return joined;
}

} // namespace kiln
