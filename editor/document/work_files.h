// The editor's own work files: the autosave "Auto.gam", kept in the
// program's folder, and the test-run copy "Temp.gam", kept beside the
// document. Where such a folder cannot be written (an installed program, a
// game opened from a read-only place) they go to the user's data folder
// instead, and failing that to the other one of the two.
#pragma once

#include "editor/document/editor_frontend.h"
#include "editor/document/game_document.h"

#include <filesystem>
#include <optional>

namespace kiln {

inline constexpr std::string_view kAutosaveFileName = "Auto.gam";
inline constexpr std::string_view kTestRunFileName = "Temp.gam";

// $XDG_DATA_HOME/kiln, else $HOME/.local/share/kiln; empty when neither
// variable is set.
std::filesystem::path UserDataFolder();

// True for an existing folder this process may create files in.
bool IsWritableFolder(const std::filesystem::path& folder);

// The first writable of: the program's folder, the user's data folder
// (created when missing), the document's folder. Empty when none is.
std::filesystem::path AutosaveFolder(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& documentPath);

// The first writable of: the document's folder, the user's data folder.
// Empty when neither is.
std::filesystem::path TestRunFolder(const std::filesystem::path& documentPath);

// The autosave: the document without password, without progress, and
// without changing its unsaved-changes flag. False when it could not be
// written (reported to the user).
bool SaveAutosave(GameDocument& document, EditorFrontend& frontend,
                  const std::filesystem::path& programFolder);

// The copy a test run plays, saved like the autosave; its path, or nullopt
// when it could not be written (reported to the user).
std::optional<std::filesystem::path> SaveForTestRun(GameDocument& document,
                                                    EditorFrontend& frontend);

} // namespace kiln
