#include "player/runtime/engine.h"

#include "gamefile/cp1251.h"

namespace orb {
using namespace gamefile::literals;

namespace {

std::string StripCommandLineQuotes(std::string_view path) {
    if (path.starts_with('"')) {
        path.remove_prefix(1);
        if (!path.empty()) path.remove_suffix(1);
    }
    return std::string(path);
}

} // namespace

bool Engine::LoadGameTable(std::string_view commandLinePath) {
    std::string path = StripCommandLineQuotes(commandLinePath);
    gamefile::GameFileResult read = gamefile::ReadGameFile(path);
    if (!read.game) {
        frontend_.ShowMessage("Нельзя открыть файл \""_cp + gamefile::Cp1251FromUtf8(path) + "\"!",
                              "Ошибка"_cp, MessageIcon::Error);
        return false;
    }
    LoadedGame loaded;
    loaded.locations = std::move(read.game->locations);
    loaded.codedPassword = std::move(read.game->codedPassword);
    loaded.declarations = std::move(read.game->declarations);
    loaded.filePath = path;
    loaded.folder = std::filesystem::absolute(path).parent_path();
    game_ = std::move(loaded);
    hasGame_ = true;
    return true;
}

} // namespace orb
