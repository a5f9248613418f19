// The editor's game file commands: new, save, save as, open and merge. They
// work on the one GameDocument and ask, report and show progress through the
// front end; none of them throws.
#pragma once

#include "editor/document/editor_frontend.h"
#include "editor/document/game_document.h"

#include <filesystem>
#include <string_view>

namespace kiln {

enum class OpenResult {
    Opened,
    Cancelled, // the user declined a question or gave no password; no message
    Failed,    // reported to the user
};

// Replaces the document by the new-game template, asking first whether to
// save unsaved changes. False when the user chose Cancel, or chose to save
// and the save failed: the unsaved document is then kept.
bool NewGameDocument(GameDocument& document, EditorFrontend& frontend);

// Writes the whole document in the order of the location list. `password`
// is plain text, "No" for none. With `showProgress` the status label shows
// the progress and the success and the document counts as saved; without it
// (autosave, test run) neither happens.
bool SaveGameDocument(GameDocument& document, EditorFrontend& frontend,
                      const std::filesystem::path& path, std::string_view password,
                      bool showProgress);

// "Сохранить" of a document: to its own path with its own password.
bool SaveGameDocument(GameDocument& document, EditorFrontend& frontend);

// "Сохранить как..." once the file dialog gave `chosen`: adds ".gam" when the
// name lacks it, asks for the password ("No" keeps the game open to all;
// an empty answer saves nothing), saves and makes path and password the
// document's.
bool SaveGameDocumentAs(GameDocument& document, EditorFrontend& frontend,
                        const std::filesystem::path& chosen);

// The path with `extension` appended unless its last characters are exactly
// the extension (case counts: "a.GAM" becomes "a.GAM.gam").
std::filesystem::path WithExtension(const std::filesystem::path& path, std::string_view extension);

// Replaces the document by a game file. The path may come quoted from a
// command line. A game with a password is opened only after the password was
// given exactly; the open starts with NewGameDocument, so after a cancelled
// password or a failure the document is a new one.
OpenResult LoadGameDocument(GameDocument& document, EditorFrontend& frontend,
                            std::string_view commandLinePath);

// Appends every location of a game file but its first, and its declarations,
// to the document. A name that clashes with a location of the document (or an
// empty name) is asked for anew until it is unique; an empty answer is
// refused. A file that cannot be read changes nothing.
OpenResult MergeGameDocument(GameDocument& document, EditorFrontend& frontend,
                             const std::filesystem::path& path);

} // namespace kiln
