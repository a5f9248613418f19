// The map of a game of 5,000 locations: reading the transfers out of the
// code and laying the graph out, and the whole window built on it (the scene
// of boxes and arrows).
#include "bench/large_game.h"
#include "editor/check/game_map.h"
#include "editor/ui/map_picture.h"
#include "editor/ui/map_window.h"
#include "gamefile/cp1251.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

namespace {

std::string Name(int i) {
    return i == 0 ? gamefile::Cp1251FromUtf8("Начало") : "Place " + std::to_string(i);
}

// Every location goes on to the next and to two others across the game;
// every tenth computes a target, every twentieth shows a menu, every
// fiftieth names a place that does not exist.
std::vector<gamefile::Location> MapShapedGame() {
    const int n = bench::kLargeGameLocations;
    std::vector<gamefile::Location> locations(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        gamefile::Location& location = locations[static_cast<size_t>(i)];
        location.name = Name(i);
        location.description = "A place on the map.\r\nNothing else.";
        location.visit = "if visited = 0: visited = 1\r\ngoto '" + Name((i + 1) % n) + "'";
        location.actions[0] = {"North", "pl 'You go.'\r\ngoto '" + Name((i * 7 + 3) % n) + "'"};
        location.actions[1] = {"Call", "gosub '" + Name((i * 13 + 5) % n) + "'"};
        if (i % 10 == 0) location.actions[2] = {"Somewhere", "goto $where"};
        if (i % 20 == 0) {
            location.actions[3] = {"Menu",
                                   "$m[0] = 'Go:" + Name((i * 31 + 11) % n) + "'\r\nmenu 'm'"};
        }
        if (i % 50 == 0)
            location.actions[4] = {"Lost", "xgoto 'Nowhere " + std::to_string(i) + "'"};
    }
    return locations;
}

void BM_MapOfTheGameBuiltAndLaidOut(benchmark::State& state) {
    std::vector<gamefile::Location> locations = MapShapedGame();
    for (auto _ : state) {
        kiln::GameMap map = kiln::BuildGameMap(locations);
        benchmark::DoNotOptimize(map.nodes.data());
    }
    state.SetItemsProcessed(state.iterations() * bench::kLargeGameLocations);
}
BENCHMARK(BM_MapOfTheGameBuiltAndLaidOut)->Unit(benchmark::kMillisecond);

// The map window of the game, as the author opens it.
struct MapOfTheGame {
    MapOfTheGame() {
        kiln::DocumentContent content;
        content.locations = MapShapedGame();
        document.Replace(std::move(content));
        window = std::make_unique<kiln::ui::MapWindow>(document);
        window->resize(1000, 700);
    }
    kiln::GameDocument document;
    std::unique_ptr<kiln::ui::MapWindow> window;
};

void BM_MapWindowRebuilt(benchmark::State& state) {
    MapOfTheGame map;
    for (auto _ : state)
        map.window->Rebuild();
    state.SetItemsProcessed(state.iterations() * bench::kLargeGameLocations);
}
BENCHMARK(BM_MapWindowRebuilt)->Unit(benchmark::kMillisecond);

// The whole map on the screen, zoomed out to fit: what a repaint costs.
void BM_WholeMapPainted(benchmark::State& state) {
    MapOfTheGame map;
    map.window->show();
    map.window->View()->FitAll();
    QImage image(map.window->View()->viewport()->size(), QImage::Format_ARGB32);
    for (auto _ : state)
        map.window->View()->viewport()->render(&image);
}
BENCHMARK(BM_WholeMapPainted)->Unit(benchmark::kMillisecond);

// The map as it first opens, at its own size with the names: a repaint while
// the author reads it and drags it about.
void BM_MapReadClosePainted(benchmark::State& state) {
    MapOfTheGame map;
    map.window->show();
    QImage image(map.window->View()->viewport()->size(), QImage::Format_ARGB32);
    for (auto _ : state)
        map.window->View()->viewport()->render(&image);
}
BENCHMARK(BM_MapReadClosePainted)->Unit(benchmark::kMillisecond);

// The farthest out the names are still shown: the most arrows drawn as
// curves in one view.
void BM_MapJustReadablePainted(benchmark::State& state) {
    MapOfTheGame map;
    map.window->show();
    map.window->View()->setTransform(
        QTransform::fromScale(kiln::ui::kMapNamesFromScale, kiln::ui::kMapNamesFromScale));
    QImage image(map.window->View()->viewport()->size(), QImage::Format_ARGB32);
    for (auto _ : state)
        map.window->View()->viewport()->render(&image);
}
BENCHMARK(BM_MapJustReadablePainted)->Unit(benchmark::kMillisecond);

} // namespace
