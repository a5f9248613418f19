#include "player/text/game_dump.h"

#include "gamefile/coding.h"
#include "gamefile/cp1251.h"
#include "gamefile/text_lines.h"

namespace orb {
namespace {

constexpr std::string_view kIndent = "    ";

// Prints a multi-line text indented, one line per CR LF-separated piece.
void PrintBlock(std::ostream& out, std::string_view heading, std::string_view text) {
    out << kIndent << heading << ":";
    if (text.empty()) {
        out << " —\n";
        return;
    }
    out << "\n";
    for (std::string_view line : gamefile::SplitCrLf(text)) {
        out << kIndent << kIndent << gamefile::Utf8FromCp1251(line) << "\n";
    }
}

void PrintLocation(std::ostream& out, size_t index, const gamefile::Location& location) {
    out << "Локация " << index + 1 << ": " << gamefile::Utf8FromCp1251(location.name) << "\n";
    PrintBlock(out, "Описание", location.description);
    PrintBlock(out, "При посещении", location.visit);
    for (size_t slot = 0; slot < location.actions.size(); ++slot) {
        const gamefile::LocationAction& action = location.actions[slot];
        if (action.name.empty() && action.reaction.empty()) continue;
        std::string heading = "Действие " + std::to_string(slot + 1) + " «" +
                              gamefile::Utf8FromCp1251(action.name) + "»";
        PrintBlock(out, heading, action.reaction);
    }
    out << "\n";
}

} // namespace

void DumpGame(const LoadedGame& game, std::ostream& out) {
    bool hasPassword = gamefile::DecodeText(game.codedPassword) != gamefile::kNoPassword;
    out << "Файл: " << game.filePath << "\n";
    out << "Локаций: " << game.locations.size() << "\n";
    out << "Пароль: " << (hasPassword ? "есть" : "нет") << "\n";
    PrintBlock(out, "Объявления", game.declarations);
    out << "\n";
    for (size_t i = 0; i < game.locations.size(); ++i)
        PrintLocation(out, i, game.locations[i]);
}

} // namespace orb
