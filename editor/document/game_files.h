// The editor's game file commands: new, save, save as, open and merge. They
// work on the one GameDocument and ask, report and show progress through the
// front end; none of them throws. Nothing is overwritten without a question:
// an untitled game does not take over a file it finds at its path, a save as
// onto an existing file asks first, and every save the author makes keeps the
// file's previous version as NAME.bak.
#pragma once

#include "editor/document/editor_frontend.h"
#include "editor/document/game_document.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiln {

enum class OpenResult {
    Opened,
    Cancelled, // the user declined a question or gave no password; no message
    Failed,    // reported to the user
};

// Before unsaved changes are set aside (new, open, import, exit): asks
// whether to save them, under `title`. True when the command may go on: no
// changes, "No", or "Yes" and the save succeeded.
bool AskToSaveChanges(GameDocument& document, EditorFrontend& frontend, const std::string& title);

// Replaces the document by the new-game template, asking first whether to
// save unsaved changes. False when the user chose Cancel, or chose to save
// and the save did not happen: the unsaved document is then kept.
bool NewGameDocument(GameDocument& document, EditorFrontend& frontend);

// Writes the whole document in the order of the location list. `password`
// is plain text, "No" for none. With `showProgress` (a save the author makes)
// the status label shows the progress and the success, the previous file is
// kept as NAME.bak, and the document counts as saved; without it (autosave,
// test run) none of that happens.
bool SaveGameDocument(GameDocument& document, EditorFrontend& frontend,
                      const std::filesystem::path& path, std::string_view password,
                      bool showProgress);

// The bytes of the document as a game file with `password` (plain, "No" for
// none); `progress`, when given, hears of every location written.
std::string GameFileBytes(const GameDocument& document, std::string_view password,
                          const std::function<void(size_t)>& progress = {});

// "Сохранить": to the document's own file with its own password. An untitled
// game whose path is taken by a file already goes to "Сохранить как..."
// instead.
bool SaveGameDocument(GameDocument& document, EditorFrontend& frontend);

// "Сохранить как...": the file dialog; ".gam" added when the name lacks it;
// the question before an existing file is replaced; the password (the box
// shows the game's own, empty for none; an empty answer saves without one,
// Cancel saves nothing). A successful save makes path and password the
// document's.
bool SaveGameDocumentAs(GameDocument& document, EditorFrontend& frontend);

// The path with `extension` appended unless its last characters are exactly
// the extension (case counts: "a.GAM" becomes "a.GAM.gam").
std::filesystem::path WithExtension(const std::filesystem::path& path, std::string_view extension);

// Where a save keeps the previous version of a file: NAME.bak.
std::filesystem::path BackupPath(const std::filesystem::path& path);

// Replaces the document by a game file. The path may come quoted from a
// command line. A game with a password is opened only after the password was
// given exactly; the open starts with NewGameDocument, so after a cancelled
// password or a failure the document is a new one.
OpenResult LoadGameDocument(GameDocument& document, EditorFrontend& frontend,
                            std::string_view commandLinePath);

// What a merge adds to the document.
struct MergedGame {
    OpenResult result = OpenResult::Opened;
    std::vector<Location> locations;
    std::string declarations;
};

// Reads the locations a merge appends: every location of a game file but its
// first, and its declarations. A name that clashes with a location of the
// document (or an empty name) is asked for anew until it is unique; an empty
// answer is refused. A merge that would make the game larger than a game file
// holds is refused. The document is not changed.
MergedGame ReadMergedGame(const GameDocument& document, EditorFrontend& frontend,
                          const std::filesystem::path& path);

// The declarations after a merge: both, joined by one line break.
std::string JoinDeclarations(std::string_view current, std::string_view added);

} // namespace kiln
