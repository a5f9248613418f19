// Reading a large game: 5,000 locations with multi-line texts and actions.
#include "gamefile/game_file.h"
#include "gamefile/version.h"
#include "large_game.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using bench::MakeLargeGame;

const std::string& LargeGameBytes() {
    static const std::string bytes =
        gamefile::SerializeGameFile(MakeLargeGame(), gamefile::kVersionText);
    return bytes;
}

void BM_ParseLargeGame(benchmark::State& state) {
    const std::string& bytes = LargeGameBytes();
    for (auto _ : state) {
        gamefile::GameFileResult result = gamefile::ParseGameFile(bytes);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseLargeGame)->Unit(benchmark::kMillisecond);

void BM_ReadLargeGameFile(benchmark::State& state) {
    auto path = std::filesystem::temp_directory_path() /
                ("orb-bench-" + std::to_string(::getpid()) + ".gam");
    std::ofstream(path, std::ios::binary) << LargeGameBytes();
    for (auto _ : state) {
        gamefile::GameFileResult result = gamefile::ReadGameFile(path);
        benchmark::DoNotOptimize(result);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadLargeGameFile)->Unit(benchmark::kMillisecond);

void BM_SerializeLargeGame(benchmark::State& state) {
    gamefile::GameFile game = MakeLargeGame();
    for (auto _ : state) {
        std::string bytes = gamefile::SerializeGameFile(game, gamefile::kVersionText);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SerializeLargeGame)->Unit(benchmark::kMillisecond);

} // namespace
