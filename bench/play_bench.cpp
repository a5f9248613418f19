// The engine at work: long output, saving and loading.
#include "played_game.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

namespace {

using Game = bench::PlayedGame;

void BM_PrintTenThousandLines(benchmark::State& state) {
    Game game(":loop\r\ni = i + 1\r\npl 'Line number ' & i & ' of a long output'\r\n"
              "if i < 10000: jump 'loop'");
    for (auto _ : state) {
        game.engine.world().extraPane.Clear();
        game.Run("i = 0");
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
        game.Run(name + "[" + std::to_string(i % 4) + "] = " + std::to_string(i) + " & $" + name +
                 " = 'text " + std::to_string(i) + "'");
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
