// The engine against its speed targets. Each loop has a twin in
// bench/tcl_loops.tcl; bench/compare_with_tcl.py runs both and prints the
// ratios.
//
//   jump loop        a counting loop with a label and `jump`, per round
//   gosub loop       the same loop calling a one-line location, per round;
//                    the difference of the two is the cost of a call
//   build text       a text joined from parts and assigned, per round
//   grow text        `$s = $s + 'x'` up to a length: time per character
//                    stays flat when the growth is linear
//   open game        reading a 20,000-location game, beside decoding its
//                    bytes with iconv
//   deep nesting     nested multi-line ifs and nested indexes
#include "gamefile/file_io.h"
#include "gamefile/game_file.h"
#include "gamefile/version.h"
#include "large_game.h"
#include "played_game.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using bench::MakeLocation;
using bench::PlayedGame;

constexpr int kRounds = 100000;

std::string CountingLoop(const std::string& body) {
    return ":loop\r\n" + body + "i = i + 1\r\nif i < " + std::to_string(kRounds) + ": jump 'loop'";
}

void PerRound(benchmark::State& state) {
    state.counters["ns/round"] =
        benchmark::Counter(kRounds * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

void RunLoop(benchmark::State& state, PlayedGame& game) {
    for (auto _ : state) {
        game.Run("i = 0");
        game.RunWork();
    }
    PerRound(state);
}

void BM_JumpLoop(benchmark::State& state) {
    PlayedGame game(CountingLoop(""));
    RunLoop(state, game);
}
BENCHMARK(BM_JumpLoop)->Unit(benchmark::kMillisecond);

void BM_GosubLoop(benchmark::State& state) {
    PlayedGame game(CountingLoop("gosub 'one'\r\n"), {MakeLocation("one", "x = 1")});
    RunLoop(state, game);
}
BENCHMARK(BM_GosubLoop)->Unit(benchmark::kMillisecond);

void BM_BuildTextLoop(benchmark::State& state) {
    PlayedGame game(CountingLoop("$t = 'Line number ' & i & ' of a long output'\r\n"));
    RunLoop(state, game);
}
BENCHMARK(BM_BuildTextLoop)->Unit(benchmark::kMillisecond);

void BM_GrowText(benchmark::State& state) {
    const auto length = state.range(0);
    PlayedGame game(":loop\r\n$s = $s + 'x'\r\ni = i + 1\r\nif i < " + std::to_string(length) +
                    ": jump 'loop'");
    for (auto _ : state) {
        game.Run("i = 0 & $s = ''");
        game.RunWork();
    }
    state.SetComplexityN(length);
    state.counters["ns/char"] = benchmark::Counter(static_cast<double>(length) * 1e-9,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_GrowText)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The 20,000-location game as a file, written once.
const std::filesystem::path& HugeGameFile() {
    static const std::filesystem::path path = [] {
        auto file = std::filesystem::temp_directory_path() /
                    ("orb-bench-huge-" + std::to_string(::getpid()) + ".gam");
        gamefile::WriteGameFile(file, bench::MakeLargeGame(bench::kHugeGameLocations));
        std::atexit([] { std::filesystem::remove(HugeGameFile()); });
        return file;
    }();
    return path;
}

void BM_OpenHugeGame(benchmark::State& state) {
    PlayedGame game("");
    for (auto _ : state)
        game.engine.LoadGameTable(HugeGameFile().string());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(HugeGameFile())));
}
BENCHMARK(BM_OpenHugeGame)->Unit(benchmark::kMillisecond);

// What iconv -f CP1251 does with the same file: read it and decode it.
void BM_IconvHugeGame(benchmark::State& state) {
    for (auto _ : state) {
        std::string bytes =
            gamefile::ReadWholeFile(HugeGameFile(), gamefile::kMaxGameFileBytes).bytes;
        std::string utf8(bytes.size() * 3, '\0');
        iconv_t cd = iconv_open("UTF-8", "CP1251");
        char* from = bytes.data();
        char* to = utf8.data();
        size_t left = bytes.size();
        size_t room = utf8.size();
        iconv(cd, &from, &left, &to, &room);
        iconv_close(cd);
        benchmark::DoNotOptimize(utf8.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(HugeGameFile())));
}
BENCHMARK(BM_IconvHugeGame)->Unit(benchmark::kMillisecond);

// Multi-line ifs nested inside one another, each with an else.
void BM_NestedIfs(benchmark::State& state) {
    const auto depth = state.range(0);
    std::string code;
    for (int64_t i = 0; i < depth; ++i)
        code += "if 1:\r\n";
    code += "x = 1\r\n";
    for (int64_t i = 0; i < depth; ++i)
        code += "else\r\nx = 2\r\nend\r\n";
    PlayedGame game(code);
    for (auto _ : state)
        game.RunWork();
    state.SetComplexityN(depth);
}
BENCHMARK(BM_NestedIfs)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// p x[x[x[...]]] on a line of the given length.
void BM_NestedIndexes(benchmark::State& state) {
    const auto levels = state.range(0) / 3;
    std::string line = "p ";
    for (int64_t i = 0; i < levels; ++i)
        line += "x[";
    line += "0";
    line.append(static_cast<size_t>(levels), ']');
    PlayedGame game(line);
    for (auto _ : state)
        game.RunWork();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NestedIndexes)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

} // namespace
