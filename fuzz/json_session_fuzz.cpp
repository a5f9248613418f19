// Any bytes given to orb-text's machine mode as its command lines are read
// and carried out: every line before `quit` ends with exactly one "ok",
// "error" or "bad_command", and a tight statement budget ends the game's
// loops. Files are saved, loaded and opened only in the harness's own folder.
#include "gamefile/game_file.h"
#include "player/text/json_session.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Enough to run every action's code a few times, few enough for speed.
constexpr uint64_t kStatementBudget = 500;
// More command lines than this add nothing but time.
constexpr int kMaxLines = 32;

// A game with something for every command: actions that loop, ask, open a
// menu, add objects and move; a command line handler; a counter.
gamefile::GameFile HarnessGame() {
    gamefile::GameFile game;
    game.SetPassword(gamefile::kNoPassword);
    auto add = [&game](const char* name, const char* visit,
                       std::initializer_list<std::pair<const char*, const char*>> actions) {
        gamefile::Location location;
        location.name = name;
        location.description = "<<n>>";
        location.visit = visit;
        size_t i = 0;
        for (auto [caption, code] : actions)
            location.actions[i++] = {caption, code};
        game.locations.push_back(location);
    };
    add("Начало", "$USERCOM = 'cmd' & $COUNTER = 'tick' & addobj 'key'",
        {{"loop", ":x & n = n + 1 & jump 'x'"},
         {"ask", "$a = input('?') & pl $a & if $a = 'go': goto 'b'"},
         {"menu", "$m[0] = 'one:b' & $m[1] = 'two:Начало' & menu 'm'"},
         {"obj", "addobj 'o' + $str(n) & n = n + 1"},
         {"go", "goto 'b'"},
         {"wait", "wait 10 & p 'w'"}});
    add("b", "p 'b' & if $selobj <> '': delobj $selobj",
        {{"back", "goto 'Начало'"}, {"save", "savegame 'b.sav'"}, {"ask", "msg 'b'"}});
    add("cmd", "pl $USRTXT & if $USRTXT = 'go': goto 'b'", {});
    add("tick", "t = t + 1 & if t mod 5 = 0: pl 't'", {});
    return game;
}

// The harness's folder: in memory where the system has a folder for that,
// so that saves and loads run at the speed of the code.
std::filesystem::path Folder() {
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    return base / ("orb-fuzz-json-" + std::to_string(::getpid()));
}

struct Harness {
    Harness() {
        folder = Folder();
        std::filesystem::create_directories(folder);
        gamefile::WriteGameFile(folder / "g.gam", HarnessGame());
    }

    // What the commands saved goes, so that the runs stay apart.
    void Clean() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename() != "g.gam") std::filesystem::remove_all(entry.path());
        }
    }

    std::filesystem::path folder;
};

// The line with its path argument inside the folder; nullopt when the path
// would leave it.
std::optional<std::string> InTheFolder(std::string_view line, const std::filesystem::path& folder) {
    for (std::string_view command : {"save ", "load ", "open "}) {
        if (!line.starts_with(command)) continue;
        std::string_view path = line.substr(command.size());
        if (path.find_first_of("/\\:") != std::string_view::npos || path.starts_with('.'))
            return std::nullopt;
        return std::string(command) + (folder / path).string();
    }
    return std::string(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness* harness = new Harness();
    orb::SessionOptions options;
    options.sleeping = false;
    options.seed = 1;
    options.limits.statements = kStatementBudget;
    int endings = 0;
    orb::JsonSession session(
        [&endings](const orb::JsonObject& event) {
            std::string type = event.Type();
            if (type == "ok" || type == "error" || type == "bad_command") ++endings;
            if (event.Serialize().empty()) std::abort();
        },
        options);
    if (!session.Open((harness->folder / "g.gam").string())) std::abort();
    endings = 0; // the game's start may report an error of its own
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    while (!text.empty() && lines < kMaxLines) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::optional<std::string> command = InTheFolder(line, harness->folder);
        if (!command) continue;
        ++lines;
        bool goesOn = session.Execute(*command);
        if (endings != lines) std::abort();
        if (!goesOn) break;
    }
    harness->Clean();
    return 0;
}
