// The engine at work: a tight loop, long output, saving and loading.
#include "gamefile/game_file.h"
#include "player/runtime/engine.h"
#include "player/text/scripted_frontend.h"
#include "player/world/executor.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

namespace {

// A game of one location whose on-visit code is `code`, opened in an engine.
struct Game {
    explicit Game(const std::string& code, const std::vector<gamefile::Location>& more = {})
        : frontend([](const orb::JsonObject&) {}), engine(frontend) {
        frontend.SetSleeping(false);
        folder =
            std::filesystem::temp_directory_path() / ("orb-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        gamefile::GameFile game;
        game.SetPassword(gamefile::kNoPassword);
        gamefile::Location start;
        start.name = "\xCD\xE0\xF7\xE0\xEB\xEE"; // the start location
        game.locations.push_back(start);
        gamefile::Location work;
        work.name = "work";
        work.visit = code;
        game.locations.push_back(work);
        for (const gamefile::Location& location : more)
            game.locations.push_back(location);
        gamefile::WriteGameFile(folder / "bench.gam", game);
        engine.OpenGameFile((folder / "bench.gam").string());
    }
    ~Game() { std::filesystem::remove_all(folder); }

    void RunWork() { engine.world().ExecStat("gosub 'work'"); }

    orb::ScriptedFrontend frontend;
    orb::Engine engine;
    std::filesystem::path folder;
};

void BM_CountingLoop(benchmark::State& state) {
    constexpr int kRounds = 10000;
    Game game(":loop\r\ni = i + 1\r\nif i < " + std::to_string(kRounds) + ": jump 'loop'");
    for (auto _ : state) {
        game.engine.world().ExecStat("i = 0");
        game.RunWork();
    }
    // Three statements per round: the label, the assignment and the if.
    state.counters["statements/s"] =
        benchmark::Counter(3.0 * kRounds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CountingLoop)->Unit(benchmark::kMillisecond);

void BM_PrintTenThousandLines(benchmark::State& state) {
    Game game(":loop\r\ni = i + 1\r\npl 'Line number ' & i & ' of a long output'\r\n"
              "if i < 10000: jump 'loop'");
    for (auto _ : state) {
        game.engine.world().extraPane.Clear();
        game.engine.world().ExecStat("i = 0");
        game.RunWork();
    }
}
BENCHMARK(BM_PrintTenThousandLines)->Unit(benchmark::kMillisecond);

// A state of 2,000 variables, some of them arrays, saved and loaded.
void FillVariables(Game& game) {
    // Names whose code sums spread over the store, as a large game's do.
    for (int i = 0; i < 2000; ++i) {
        std::string name =
            "x" + std::string(static_cast<size_t>(i / 26), 'z') + static_cast<char>('a' + i % 26);
        game.engine.world().ExecStat(name + "[" + std::to_string(i % 4) +
                                     "] = " + std::to_string(i) + " & $" + name + " = 'text " +
                                     std::to_string(i) + "'");
    }
}

void BM_SaveGame(benchmark::State& state) {
    Game game("");
    FillVariables(game);
    for (auto _ : state)
        game.engine.SaveGame(game.folder / "bench.sav");
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    Game game("");
    FillVariables(game);
    game.engine.SaveGame(game.folder / "bench.sav");
    for (auto _ : state)
        game.engine.LoadGame(game.folder / "bench.sav");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// The largest state a reader meets: 20 arrays of a million empty cells, about
// 100 MB of saved game. Its counters tell the process's peak memory against
// the file's size; run it alone (--benchmark_filter=LargeArrays) for a peak
// that is the load's own.
void BM_LoadLargeArrays(benchmark::State& state) {
    Game game("");
    for (char c = 'a'; c < 'a' + 20; ++c)
        game.engine.world().ExecStat(std::string("aa") + c + "[1048575] = 0");
    std::filesystem::path file = game.folder / "large.sav";
    game.engine.SaveGame(file);
    for (auto _ : state)
        game.engine.LoadGame(file);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    double fileBytes = static_cast<double>(std::filesystem::file_size(file));
    double peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    state.counters["file_MB"] = fileBytes / (1 << 20);
    state.counters["peak_MB"] = peakBytes / (1 << 20);
    state.counters["peak/file"] = peakBytes / fileBytes;
}
BENCHMARK(BM_LoadLargeArrays)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
