// Builds a game file from its SCRIBE text, and from the game's declarations
// when a file of them is given. Both may be written in UTF-8 or in
// Windows-1251, with LF or CR LF line breaks.
#include "gamefile/file_io.h"
#include "gamefile/game_file.h"
#include "gamefile/scribe.h"
#include "gamefile/text_file.h"

#include <iostream>
#include <optional>

namespace {

std::optional<std::string> ReadBytes(const char* path) {
    gamefile::FileBytes source = gamefile::ReadWholeFile(path, gamefile::kMaxGameFileBytes);
    if (!source.ok()) {
        std::cerr << "cannot read " << path << "\n";
        return std::nullopt;
    }
    return std::move(source.bytes);
}

// Characters a game file cannot hold are named, so that the author sees the
// "?" that stands for them.
void WarnOfReplaced(const char* path, size_t replaced) {
    if (replaced == 0) return;
    std::cerr << path << ": " << replaced
              << " characters have no Windows-1251 form and became \"?\"\n";
}

} // namespace

int main(int argc, char** argv) {
    gamefile::IgnoreFileSizeSignal();
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: orb-build-game SOURCE.txt OUT.gam [DECLARATIONS]\n";
        return 2;
    }
    std::optional<std::string> source = ReadBytes(argv[1]);
    std::optional<std::string> declarations = argc == 4 ? ReadBytes(argv[3]) : std::string();
    if (!source || !declarations) return 1;
    gamefile::ScribeResult scribe = gamefile::ParseScribeFile(*source);
    if (scribe.error != gamefile::ScribeError::None) {
        std::cerr << argv[1] << ": not a complete SCRIBE text\n";
        return 1;
    }
    WarnOfReplaced(argv[1], scribe.replaced);
    gamefile::DecodedText code = gamefile::DecodeTextFile(*declarations);
    if (argc == 4) WarnOfReplaced(argv[3], code.replaced);

    gamefile::GameFile game;
    game.SetPassword(gamefile::kNoPassword);
    game.locations = std::move(scribe.locations);
    game.declarations = std::move(code.text);
    if (!gamefile::WriteGameFile(argv[2], game)) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
