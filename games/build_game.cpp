// Builds a game file from its SCRIBE source kept in the repository as UTF-8
// text (LF or CR LF line breaks), and from the game's declarations when a
// file of them is given.
#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
#include "gamefile/game_file.h"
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

} // namespace

int main(int argc, char** argv) {
    gamefile::IgnoreFileSizeSignal();
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: orb-build-game SOURCE.txt OUT.gam [DECLARATIONS]\n";
        return 2;
    }
    std::optional<std::string> text = ReadText(argv[1]);
    std::optional<std::string> declarations = argc == 4 ? ReadText(argv[3]) : std::string();
    if (!text || !declarations) return 1;
    gamefile::ScribeResult scribe = gamefile::ParseScribeText(*text);
    if (scribe.error != gamefile::ScribeError::None) {
        std::cerr << argv[1] << ": not a complete SCRIBE text\n";
        return 1;
    }
    gamefile::GameFile game;
    game.SetPassword(gamefile::kNoPassword);
    game.locations = std::move(scribe.locations);
    game.declarations = std::move(*declarations);
    if (!gamefile::WriteGameFile(argv[2], game)) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
