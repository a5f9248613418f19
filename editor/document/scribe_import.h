// The SCRIBE import: a SCRIBE text becomes a new game whose locations carry
// their blocks as on-visit code.
#pragma once

#include "editor/document/editor_frontend.h"
#include "editor/document/game_document.h"
#include "editor/document/game_files.h"

#include <filesystem>
#include <optional>

namespace kiln {

// The new game a SCRIBE text gives, once the user did not cancel the
// question about unsaved changes: its locations, no password, untitled
// "NoName.gam" in the current folder. A text without any location, or one
// that cannot be read, is refused without content. A last block that is never
// closed is reported as a failure, and the blocks before it are the content.
struct ScribeImport {
    OpenResult result = OpenResult::Opened;
    std::optional<DocumentContent> content;
};
ScribeImport ReadScribeImport(GameDocument& document, EditorFrontend& frontend,
                              const std::filesystem::path& path);

// ReadScribeImport, and the document replaced by its content as a fresh,
// unchanged game.
OpenResult ImportScribeText(GameDocument& document, EditorFrontend& frontend,
                            const std::filesystem::path& path);

} // namespace kiln
