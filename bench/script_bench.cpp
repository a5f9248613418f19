// The script engine at work: a loop, calls, and texts; and the same loop of
// arithmetic and text building run by Tcl 8.6 (tclsh, when installed) for a
// figure to compare the engine with (compare the engine's CPU column with
// Tcl's Time column: both are processor time).
#include "player/script/vbs_interpreter.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <string>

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

// One loop of arithmetic and text building, written in both languages.
constexpr int kWorkLoop = 100000;

void BM_ScriptArithmeticAndTexts(benchmark::State& state) {
    orb::vbs::Interpreter in;
    in.AddCode("Function Work(n)\r\n"
               "  Dim i, s, t\r\n"
               "  s = 0: t = \"\"\r\n"
               "  For i = 1 To n\r\n"
               "    s = (s + i * 3) Mod 1000003\r\n"
               "    t = t & Chr(65 + i Mod 26)\r\n"
               "    If Len(t) > 100 Then t = \"\"\r\n"
               "  Next\r\n"
               "  Work = s + Len(t)\r\n"
               "End Function\r\n");
    std::string call = "Work(" + std::to_string(kWorkLoop) + ")";
    for (auto _ : state)
        benchmark::DoNotOptimize(in.Evaluate(call));
    state.counters["iterations/s"] =
        benchmark::Counter(kWorkLoop, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScriptArithmeticAndTexts)->Unit(benchmark::kMillisecond);

// The same loop in tclsh. Its processor time is measured, as the engine's
// is in the CPU column: a run of tclsh with the loop less one without it.
double TclSeconds(int loops) {
    std::string script = "tclsh <<'TCL' >/dev/null 2>&1\n"
                         "proc work {n} {\n"
                         "  set s 0; set t \"\"\n"
                         "  for {set i 1} {$i <= $n} {incr i} {\n"
                         "    set s [expr {($s + $i * 3) % 1000003}]\n"
                         "    append t [format %c [expr {65 + $i % 26}]]\n"
                         "    if {[string length $t] > 100} {set t \"\"}\n"
                         "  }\n"
                         "  return [expr {$s + [string length $t]}]\n"
                         "}\n"
                         "work 10\n"
                         "for {set k 0} {$k < " +
                         std::to_string(loops) + "} {incr k} {work " + std::to_string(kWorkLoop) +
                         "}\nTCL\n";
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    FILE* tcl = popen(script.c_str(), "r");
    if (!tcl || pclose(tcl) != 0) return -1;
    getrusage(RUSAGE_CHILDREN, &after);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
           seconds(before.ru_stime);
}

void BM_TclArithmeticAndTexts(benchmark::State& state) {
    constexpr int kLoops = 5;
    for (auto _ : state) {
        double start = TclSeconds(0);
        double full = TclSeconds(kLoops);
        if (start < 0 || full < 0) {
            state.SkipWithError("tclsh is not installed");
            return;
        }
        state.SetIterationTime(std::max(full - start, 0.0) / kLoops);
    }
    state.counters["iterations/s"] =
        benchmark::Counter(kWorkLoop, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TclArithmeticAndTexts)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
