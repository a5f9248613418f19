// The SCRIBE import: a SCRIBE text becomes a new game whose locations carry
// their blocks as on-visit code.
#pragma once

#include "editor/document/editor_frontend.h"
#include "editor/document/game_document.h"
#include "editor/document/game_files.h"

#include <filesystem>

namespace kiln {

// Reads the text at `path` and, unless the user cancels the question about
// unsaved changes, replaces the document by its locations (a new, unsaved
// game without password). A text without any location, or one that cannot
// be read, is refused and the document stays as it was. A last block that is
// never closed is reported as a failure after the blocks before it were
// taken.
OpenResult ImportScribeText(GameDocument& document, EditorFrontend& frontend,
                            const std::filesystem::path& path);

} // namespace kiln
