// Builds a game file from its SCRIBE source kept in the repository as UTF-8
// text (LF or CR LF line breaks), and from the game's declarations when a
// file of them is given.
#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
#include "gamefile/game_file.h"
#include "gamefile/program_options.h"
#include "gamefile/scribe.h"

#include <iostream>
#include <optional>

namespace {

// A UTF-8 text of the repository as the game holds it: Windows-1251, CR LF.
std::optional<std::string> ReadText(const char* path) {
    gamefile::FileBytes source = gamefile::ReadWholeFile(path, gamefile::kMaxGameFileBytes);
    if (!source.ok()) {
        std::cerr << "cannot read " << path << "\n";
        return std::nullopt;
    }
    std::string text;
    for (char c : gamefile::Cp1251FromUtf8(source.bytes)) {
        if (c == '\r') continue;
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

constexpr gamefile::ProgramSpec kProgram{
    "orb-build-game",
    "ТЕКСТ.txt КВЕСТ.gam [ОБЪЯВЛЕНИЯ.vbs]",
    "Собирает файл квеста из его текста в формате SCRIBE и объявлений VBScript.",
    {}};

} // namespace

int main(int argc, char** argv) {
    auto read = gamefile::ReadArguments(kProgram, argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&read)) return *status;
    const std::vector<std::string>& paths = std::get<gamefile::ParsedArguments>(read).positional;
    if (paths.size() != 2 && paths.size() != 3) {
        return gamefile::UsageError(kProgram, "Нужны текст квеста и файл квеста.", std::cerr);
    }
    const char* source = paths[0].c_str();
    const char* target = paths[1].c_str();
    std::optional<std::string> text = ReadText(source);
    std::optional<std::string> declarations =
        paths.size() == 3 ? ReadText(paths[2].c_str()) : std::string();
    if (!text || !declarations) return 1;
    gamefile::ScribeResult scribe = gamefile::ParseScribeText(*text);
    if (scribe.error != gamefile::ScribeError::None) {
        std::cerr << source << ": not a complete SCRIBE text\n";
        return 1;
    }
    gamefile::GameFile game;
    game.SetPassword(gamefile::kNoPassword);
    game.locations = std::move(scribe.locations);
    game.declarations = std::move(*declarations);
    if (!gamefile::WriteGameFile(target, game)) {
        std::cerr << "cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
