// The script engine at work: a loop, calls, and texts.
#include "player/script/vbs_interpreter.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ScriptLoop(benchmark::State& state) {
    orb::vbs::Interpreter in;
    in.AddCode("Function Sum(n)\r\n  For i = 1 To n\r\n    s = s + i\r\n  Next\r\n  Sum = s\r\nEnd "
               "Function\r\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(in.Evaluate("Sum(100000)"));
    state.counters["iterations/s"] =
        benchmark::Counter(100000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond);

void BM_ScriptCalls(benchmark::State& state) {
    orb::vbs::Interpreter in;
    in.AddCode("Function Fib(n)\r\n  If n < 2 Then Fib = n Else Fib = Fib(n - 1) + Fib(n - 2)\r\n"
               "End Function\r\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(in.Evaluate("Fib(20)"));
}
BENCHMARK(BM_ScriptCalls)->Unit(benchmark::kMillisecond);

void BM_ScriptTexts(benchmark::State& state) {
    orb::vbs::Interpreter in;
    in.AddCode(
        "Function Build(n)\r\n  For i = 1 To n\r\n    t = t & Mid(\"abcdef\", i Mod 6 + 1, 1)\r\n"
        "  Next\r\n  Build = Len(Replace(UCase(t), \"A\", \"xy\"))\r\nEnd Function\r\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(in.Evaluate("Build(10000)"));
}
BENCHMARK(BM_ScriptTexts)->Unit(benchmark::kMillisecond);

} // namespace
