// The progress of long loops in the status label.
#pragma once

#include "editor/document/editor_frontend.h"

#include <string_view>

namespace kiln {

// Shows ((done * 100) div total) and the suffix in the status label and
// paints it at once.
void ReportProgress(EditorFrontend& frontend, size_t done, size_t total, std::string_view suffix);

// The message box of a failed file operation: error icon, title "Ошибка".
void ReportFailure(EditorFrontend& frontend, const std::string& message);

} // namespace kiln
