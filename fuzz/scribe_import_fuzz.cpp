// Any bytes imported as a SCRIBE text, as `kiln --import-scribe` does, give
// either a refusal with one message, or a game that the player's reader takes
// back location by location, and whose SCRIBE export imports again into the
// same locations with the same code.
#include "editor/document/game_files.h"
#include "editor/document/scribe_import.h"
#include "editor/document/text_export.h"
#include "gamefile/game_file.h"
#include "gamefile/scribe.h"
#include "gamefile/text_lines.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

// Every question answered as the command line answers it; messages counted.
class FuzzFrontend : public kiln::EditorFrontend {
public:
    void ShowMessage(const std::string&, const std::string&, kiln::MessageIcon) override {
        ++messages;
    }
    std::optional<std::string> AskText(const std::string&, const std::string&,
                                       const std::string&) override {
        return std::nullopt;
    }
    kiln::Answer AskYesNoCancel(const std::string&, const std::string&) override {
        return kiln::Answer::No;
    }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::optional<std::filesystem::path> AskSaveFile(const std::string&,
                                                     const std::string&) override {
        return std::nullopt;
    }
    void ShowStatus(const std::string&) override {}
    void Repaint() override {}

    int messages = 0;
};

// The file the text is imported from: in memory where the system has a
// folder for that, so that inputs run at the speed of the import itself.
std::filesystem::path ImportFile() {
    std::filesystem::path folder = std::filesystem::exists("/dev/shm")
                                       ? std::filesystem::path("/dev/shm")
                                       : std::filesystem::temp_directory_path();
    return folder / ("orb-fuzz-scribe-" + std::to_string(::getpid()) + ".txt");
}

// The lines of a location's code that hold anything: an export and a new
// import add empty lines around it and trim every line.
std::vector<std::string_view> CodeLines(std::string_view code) {
    std::vector<std::string_view> lines;
    for (std::string_view line : gamefile::SplitCrLf(code)) {
        line = gamefile::TrimControlChars(line);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// A text as a game file keeps it: the coding has no room for the codes 0-4,
// and the codes 18 and 15 side by side would be coded as a line break, so the
// writer leaves the 18 out.
std::string Storable(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 5) continue;
        if (c == '\x0F') {
            while (!out.empty() && out.back() == '\x12')
                out.pop_back();
        }
        out += c;
    }
    return out;
}

bool StoredAsIs(const gamefile::Location& stored, const gamefile::Location& location) {
    gamefile::Location expected = location;
    expected.name = Storable(location.name);
    expected.visit = Storable(location.visit);
    return stored == expected;
}

bool SameLocations(const std::vector<gamefile::Location>& a,
                   const std::vector<gamefile::Location>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || CodeLines(a[i].visit) != CodeLines(b[i].visit)) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = ImportFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    kiln::GameDocument document;
    FuzzFrontend frontend;
    kiln::OpenResult result = kiln::ImportScribeText(document, frontend, file);
    // Told once when it fails, silent when it works.
    if (frontend.messages != (result == kiln::OpenResult::Opened ? 0 : 1)) std::abort();
    if (result != kiln::OpenResult::Opened) return 0;
    if (document.LocationCount() == 0) std::abort();

    gamefile::GameFileResult game = gamefile::ParseGameFile(kiln::GameFileBytes(document, "No"));
    if (!game.game || game.game->locations.size() != document.LocationCount()) std::abort();
    for (size_t i = 0; i < document.LocationCount(); ++i) {
        if (!StoredAsIs(game.game->locations[i], document.Locations()[i])) std::abort();
    }

    gamefile::ScribeResult again =
        gamefile::ParseScribeText(kiln::ScribeText(document.Locations()));
    if (again.error != gamefile::ScribeError::None) std::abort();
    if (!SameLocations(again.locations, document.Locations())) std::abort();
    return 0;
}
