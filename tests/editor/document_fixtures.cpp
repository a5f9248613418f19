#include "document_fixtures.h"

#include "gamefile/cp1251.h"

namespace testing_support {

void Fill(kiln::GameDocument& document, std::initializer_list<LocationSpec> locations) {
    gamefile::GameFile game = MakeGame(locations);
    document.Replace(std::move(game.locations), "", gamefile::kNoPassword, document.FilePath());
}

std::vector<std::string> ListNames(const kiln::GameDocument& document) {
    std::vector<std::string> names;
    for (const std::string& name : document.List())
        names.push_back(Utf8(name));
    return names;
}

std::vector<std::string> TableNames(const kiln::GameDocument& document) {
    std::vector<std::string> names;
    for (const kiln::Location& location : document.Locations())
        names.push_back(Utf8(location.name));
    return names;
}

std::string Utf8(const std::string& cp1251) {
    return gamefile::Utf8FromCp1251(cp1251);
}

} // namespace testing_support
