// Any bytes, read as a SCRIBE text file (in either encoding) and as a game
// file, give the editor locations it can check, count, list (names repeated
// or not), sort, search, read the references of (and rename with them) and
// export without failing, and the SCRIBE export of what was imported imports
// again.
#include "editor/check/game_check.h"
#include "editor/check/references.h"
#include "editor/document/find.h"
#include "editor/document/game_document.h"
#include "editor/document/location_commands.h"
#include "editor/document/statistics.h"
#include "editor/document/text_export.h"
#include "gamefile/game_file.h"
#include "gamefile/scribe.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<gamefile::Location> locations = gamefile::ParseScribeFile(bytes).locations;
    if (gamefile::GameFileResult game = gamefile::ParseGameFile(bytes); game.game) {
        for (gamefile::Location& location : game.game->locations)
            locations.push_back(std::move(location));
    }
    if (locations.empty()) return 0;

    kiln::CheckGame(locations);
    std::vector<kiln::Reference> references = kiln::FindReferences(locations);
    for (const kiln::TextRewrite& rewrite :
         kiln::RenameReferences(locations, references, 0, "a'b")) {
        // A rewritten text names the new name where the old one was.
        if (rewrite.text.find("a''b") == std::string::npos) std::abort();
    }
    kiln::GameDocument document;
    kiln::DocumentContent content;
    content.locations = locations;
    content.filePath = "fuzz.gam";
    document.Replace(std::move(content));
    if (document.EntryTexts().size() != locations.size()) std::abort();
    // The sorted order holds every location once, the first one first.
    if (!document.SetOrder(kiln::SortedOrder(document))) std::abort();
    kiln::GameStatisticsText(document);
    kiln::FindText(document, "a", kiln::kNoIndex, kiln::FindOrigin::First);
    kiln::ReadableText(document.Locations());
    gamefile::ScribeResult again =
        gamefile::ParseScribeText(kiln::ScribeText(document.Locations()));
    // Every exported block is closed, so at least one location comes back.
    if (again.locations.empty()) std::abort();
    return 0;
}
