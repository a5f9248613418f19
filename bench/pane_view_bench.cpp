// How fast the player's text panes follow a game that prints a lot: many lines
// printed in one action and shown at its end, and a line shown after every
// statement (a game that lets the window run between statements).
#include "player/ui/pane_view.h"
#include "player/world/pane.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

const std::string kLine = "\xd1\xf2\xf0\xee\xea\xe0 \xf2\xe5\xea\xf1\xf2\xe0 \xe8\xe3\xf0\xfb\r\n";

void BM_ManyLinesShownOnce(benchmark::State& state) {
    for (auto _ : state) {
        orb::ui::PaneView view;
        orb::Pane pane;
        for (int64_t i = 0; i < state.range(0); ++i)
            pane.Append(kLine, true);
        view.Sync(pane);
        benchmark::DoNotOptimize(view.document()->blockCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManyLinesShownOnce)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EveryLineShown(benchmark::State& state) {
    for (auto _ : state) {
        orb::ui::PaneView view;
        orb::Pane pane;
        for (int64_t i = 0; i < state.range(0); ++i) {
            pane.Append(kLine, true);
            view.Sync(pane);
        }
        benchmark::DoNotOptimize(view.document()->blockCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EveryLineShown)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What following the pane would cost with the whole text set every time.
void BM_EveryLineReplacingTheText(benchmark::State& state) {
    for (auto _ : state) {
        orb::ui::PaneView view;
        orb::Pane pane;
        for (int64_t i = 0; i < state.range(0); ++i) {
            pane.Append(kLine, true);
            view.setPlainText(orb::ui::DisplayText(pane.Text()));
        }
        benchmark::DoNotOptimize(view.document()->blockCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EveryLineReplacingTheText)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
