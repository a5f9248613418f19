// Builds a game file from its SCRIBE text, and from the game's declarations
// when a file of them is given. Both may be written in UTF-8 or in
// Windows-1251, with LF or CR LF line breaks.
#include "gamefile/file_io.h"
#include "gamefile/game_file.h"
#include "gamefile/program_options.h"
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

constexpr gamefile::ProgramSpec kProgram{
    "orb-build-game",
    "ТЕКСТ.txt КВЕСТ.gam [ОБЪЯВЛЕНИЯ.vbs]",
    "Собирает файл квеста из его текста в формате SCRIBE и объявлений VBScript.",
    {}};

} // namespace

int main(int argc, char** argv) {
    gamefile::IgnoreFileSizeSignal();
    auto read = gamefile::ReadArguments(kProgram, argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&read)) return *status;
    const std::vector<std::string>& paths = std::get<gamefile::ParsedArguments>(read).positional;
    if (paths.size() != 2 && paths.size() != 3) {
        return gamefile::UsageError(kProgram, "Нужны текст квеста и файл квеста.", std::cerr);
    }
    const char* sourcePath = paths[0].c_str();
    const char* target = paths[1].c_str();
    std::optional<std::string> source = ReadBytes(sourcePath);
    std::optional<std::string> declarations =
        paths.size() == 3 ? ReadBytes(paths[2].c_str()) : std::string();
    if (!source || !declarations) return 1;
    gamefile::ScribeResult scribe = gamefile::ParseScribeFile(*source);
    if (scribe.error != gamefile::ScribeError::None) {
        std::cerr << sourcePath << ": not a complete SCRIBE text\n";
        return 1;
    }
    WarnOfReplaced(sourcePath, scribe.replaced);
    gamefile::DecodedText code = gamefile::DecodeTextFile(*declarations);
    if (paths.size() == 3) WarnOfReplaced(paths[2].c_str(), code.replaced);

    gamefile::GameFile game;
    game.SetPassword(gamefile::kNoPassword);
    game.locations = std::move(scribe.locations);
    game.declarations = std::move(code.text);
    if (!gamefile::WriteGameFile(target, game)) {
        std::cerr << "cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
