// Builds a game file from its SCRIBE source kept in the repository as UTF-8
// text (LF or CR LF line breaks).
#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
#include "gamefile/game_file.h"
#include "gamefile/scribe.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: orb-build-game SOURCE.txt OUT.gam\n";
        return 2;
    }
    gamefile::FileBytes source = gamefile::ReadWholeFile(argv[1], gamefile::kMaxGameFileBytes);
    if (!source.ok()) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string text;
    for (char c : gamefile::Cp1251FromUtf8(source.bytes)) {
        if (c == '\r') continue;
        if (c == '\n') text += '\r';
        text += c;
    }
    gamefile::ScribeResult scribe = gamefile::ParseScribeText(text);
    if (scribe.error != gamefile::ScribeError::None) {
        std::cerr << argv[1] << ": not a complete SCRIBE text\n";
        return 1;
    }
    gamefile::GameFile game;
    game.SetPassword(gamefile::kNoPassword);
    game.locations = std::move(scribe.locations);
    if (!gamefile::WriteGameFile(argv[2], game)) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
