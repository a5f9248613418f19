#include "editor/document/progress.h"

#include "editor/document/texts.h"

namespace kiln {

void ReportProgress(EditorFrontend& frontend, size_t done, size_t total, std::string_view suffix) {
    frontend.ShowStatus(texts::Progress(done, total, suffix));
    frontend.Repaint();
}

void ReportFailure(EditorFrontend& frontend, const std::string& message) {
    frontend.ShowMessage(message, texts::kErrorTitle, MessageIcon::Error);
}

} // namespace kiln
