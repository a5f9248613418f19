// The editor's own work files: the test-run copy "Temp.gam", kept beside the
// document (or in the user's data folder where that folder cannot be
// written), and the recovery files of the autosave: a game file holding the
// unsaved changes, and beside it (NAME.where) where that game belongs, so
// that a crash loses at most the last few seconds of work.
#pragma once

#include "editor/document/editor_frontend.h"
#include "editor/document/game_document.h"

#include <filesystem>
#include <optional>

namespace kiln {

inline constexpr std::string_view kTestRunFileName = "Temp.gam";

// $XDG_DATA_HOME/kiln, else $HOME/.local/share/kiln; empty when neither
// variable is set.
std::filesystem::path UserDataFolder();

// True for an existing folder this process may create files in.
bool IsWritableFolder(const std::filesystem::path& folder);

// The first writable of: the document's folder, the user's data folder.
// Empty when neither is.
std::filesystem::path TestRunFolder(const std::filesystem::path& documentPath);

// The copy a test run plays: the document without password and without
// progress, its unsaved-changes flag untouched. Its path, or nullopt when it
// could not be written (reported to the user).
std::optional<std::filesystem::path> SaveForTestRun(GameDocument& document,
                                                    EditorFrontend& frontend);

// The state a test run from a chosen location starts with: code the author
// keeps with the game (setting variables, taking objects), in the game's own
// text coding, beside the test-run copy as "<game name>.start".
inline constexpr std::string_view kPresetExtension = ".start";
// Code longer than this is not a preset but a mistake; it is not read.
inline constexpr std::uintmax_t kMaxPresetBytes = 1 << 20;
std::filesystem::path PresetFile(const std::filesystem::path& documentPath);
// The preset of the game; empty when it has none.
std::string ReadPreset(const std::filesystem::path& documentPath);
// The path written to; nullopt when it could not be written.
std::optional<std::filesystem::path> WritePreset(const std::filesystem::path& documentPath,
                                                 std::string_view code);

// Writes the recovery file `file` of the document: the whole game with its
// password, and where it belongs. Nothing is reported; false on failure.
bool WriteRecoveryFile(const GameDocument& document, const std::filesystem::path& file);

// The document a recovery file holds, its path and password as they were;
// nullopt for a file that cannot be read.
std::optional<DocumentContent> ReadRecoveryFile(const std::filesystem::path& file);

// Removes a recovery file and its companion.
void RemoveRecoveryFile(const std::filesystem::path& file);

} // namespace kiln
