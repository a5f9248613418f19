#include "editor/document/scribe_import.h"

#include "editor/document/progress.h"
#include "editor/document/texts.h"
#include "gamefile/file_io.h"
#include "gamefile/scribe.h"

namespace kiln {

ScribeImport ReadScribeImport(GameDocument& document, EditorFrontend& frontend,
                              const std::filesystem::path& path) {
    gamefile::FileBytes file = gamefile::ReadWholeFile(path, gamefile::kMaxGameFileBytes);
    gamefile::ScribeResult scribe;
    if (file.ok()) scribe = gamefile::ParseScribeFile(file.bytes);
    // A game needs at least one location; a text without a complete block
    // would leave none, so it is refused before anything is asked.
    if (!file.ok() || scribe.locations.empty()) {
        ReportFailure(frontend, texts::kImportFailed);
        return {OpenResult::Failed, std::nullopt};
    }
    if (!AskToSaveChanges(document, frontend, texts::kNewGameTitle)) {
        return {OpenResult::Cancelled, std::nullopt};
    }

    size_t count = scribe.locations.size();
    for (size_t i = 0; i < count; ++i)
        ReportProgress(frontend, i + 1, count, texts::kLoadedProgress);
    DocumentContent content = GameDocument::NewGameContent();
    content.locations = std::move(scribe.locations);
    ScribeImport import{OpenResult::Opened, std::move(content)};
    if (scribe.error != gamefile::ScribeError::None) {
        ReportFailure(frontend, texts::kImportFailed);
        import.result = OpenResult::Failed;
    }
    return import;
}

OpenResult ImportScribeText(GameDocument& document, EditorFrontend& frontend,
                            const std::filesystem::path& path) {
    ScribeImport import = ReadScribeImport(document, frontend, path);
    if (import.content) document.Replace(std::move(*import.content));
    return import.result;
}

} // namespace kiln
