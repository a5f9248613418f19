/*
 * Builds editor documents from location specs written in UTF-8 and reads their names and list
 * texts back as UTF-8. Fill starts from a new game's content and swaps in only the built locations
 * before replacing the whole document; the readers convert each Windows-1251 string through Utf8.
 */
#include "document_fixtures.h"

#include "gamefile/cp1251.h"

namespace testing_support {

void Fill(kiln::GameDocument& document, std::initializer_list<LocationSpec> locations) {
    kiln::DocumentContent content = kiln::GameDocument::NewGameContent();
    content.locations = MakeGame(locations).locations;
    document.Replace(std::move(content));
}

std::vector<std::string> ListNames(const kiln::GameDocument& document) {
    std::vector<std::string> names;
    for (const kiln::Location& location : document.Locations())
        names.push_back(Utf8(location.name));
    return names;
}

std::vector<std::string> EntryTexts(const kiln::GameDocument& document) {
    std::vector<std::string> texts;
    for (const std::string& text : document.EntryTexts())
        texts.push_back(Utf8(text));
    return texts;
}

std::string Utf8(const std::string& cp1251) {
    return gamefile::Utf8FromCp1251(cp1251);
}

} // namespace testing_support
