// Any code text runs without crashing, hanging or leaking: every dialog is
// answered, waits do not sleep, and a statement budget ends endless loops.
#include "gamefile/game_file.h"
#include "player/runtime/engine.h"
#include "player/text/scripted_frontend.h"
#include "player/world/executor.h"
#include "player/world/fight.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// Heartbeats come every 256 statements.
constexpr int kHeartbeatBudget = 4;
constexpr int kFightTurnBudget = 50;

class FuzzFrontend : public orb::ScriptedFrontend {
public:
    FuzzFrontend() : ScriptedFrontend([](const orb::JsonObject&) {}) { SetSleeping(false); }

    void Heartbeat() override {
        if (++beats > kHeartbeatBudget && engine) engine->StopRunningCode();
    }
    void RunFight(orb::Fight& fight) override {
        for (int i = 0; i < kFightTurnBudget && !fight.Over(); ++i)
            fight.Turn();
    }
    int ShowPopupMenu(const std::vector<std::string>& items) override {
        return items.empty() ? 0 : 1;
    }

    orb::Engine* engine = nullptr;
    int beats = 0;
};

struct Harness {
    Harness() : engine(frontend) {
        frontend.engine = &engine;
        frontend.Attach(engine);
        engine.world().in.random = orb::RandomSource(1);
        // In memory where the system has a folder for that: games save and
        // load, and a disk would set the pace.
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        folder = base / ("orb-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        gamefile::GameFile game;
        game.SetPassword(gamefile::kNoPassword);
        for (const char* name : {"Начало", "a", "b"}) {
            gamefile::Location location;
            location.name = name;
            location.description = "<<x>>";
            location.visit = std::string("p '") + name + "'";
            location.actions[0] = {"go", "goto 'a'"};
            game.locations.push_back(location);
        }
        gamefile::WriteGameFile(folder / "g.gam", game);
        engine.OpenGameFile((folder / "g.gam").string());
    }

    FuzzFrontend frontend;
    orb::Engine engine;
    std::filesystem::path folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness* harness = new Harness();
    harness->frontend.beats = 0;
    harness->engine.StartNewGame();
    orb::World& world = harness->engine.world();
    orb::RunCode(world, std::string_view(reinterpret_cast<const char*>(data), size));
    if (world.in.nesting != 0) std::abort();
    world.stopRequested = false;
    return 0;
}
