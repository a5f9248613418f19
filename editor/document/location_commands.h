// The location and action commands with their questions and the name rules:
// location names are trimmed of blanks, action names taken as typed; names
// are unique ignoring letter case, and a clash is asked again until the
// name is unique or the answer is empty. The windows call these with the
// selected list entry (or the active location window's record) and select
// what the result names.
#pragma once

#include "editor/document/editor_frontend.h"
#include "editor/document/game_document.h"

namespace kiln {

struct CommandResult {
    bool changed = false;
    // The list entry (location commands) or action slot (action commands)
    // the view selects afterwards: the new one, or the one whose name
    // clashed when the user gave up; kNoIndex for none.
    int select = kNoIndex;
};

CommandResult CreateLocationCommand(GameDocument& document, EditorFrontend& frontend);
CommandResult RenameLocationCommand(GameDocument& document, EditorFrontend& frontend, int entry);
bool DeleteLocationCommand(GameDocument& document, EditorFrontend& frontend, int entry);
bool PasteLocationCommand(GameDocument& document, EditorFrontend& frontend, int entry);
bool ClearLocationCommand(GameDocument& document, EditorFrontend& frontend, int entry);

CommandResult CreateActionCommand(GameDocument& document, EditorFrontend& frontend, int record);
CommandResult RenameActionCommand(GameDocument& document, EditorFrontend& frontend, int record,
                                  int slot);

} // namespace kiln
