// How fast the editor's windows keep up with the author on a large game:
// a key typed into a long description (the whole text goes into the game at
// once, merged into the undo step of the typing), the keyword help looking up
// the word at the caret of a long text (every 500 ms), and the location list
// sorted, refilled, and put back by undo.
#include "bench/large_game.h"
#include "editor/document/location_commands.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/edit_commands.h"
#include "editor/ui/keyword_help.h"
#include "editor/ui/location_window.h"
#include "editor/ui/main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

namespace {

using kiln::ui::MainWindow;

// A description of `lines` lines of about 60 characters.
std::string LongText(int64_t lines) {
    std::string text;
    for (int64_t i = 0; i < lines; ++i)
        text += "\xd2\xf3\xf2 \xf1\xf2\xee\xe8\xf2 \xf1\xf2\xe0\xf0\xfb\xe9 \xec\xe0\xff\xea "
                "\xe8 \xf8\xf3\xec\xe8\xf2 \xec\xee\xf0\xe5, goto 'x' & pl 1\r\n";
    return text;
}

void BM_KeyTypedIntoALongDescription(benchmark::State& state) {
    MainWindow window;
    window.Document().SetText({kiln::TextField::Description, window.Document().IdAt(0)},
                              LongText(state.range(0)));
    kiln::ui::LocationWindow* location = window.OpenLocationWindow(0);
    kiln::ui::CodeEdit* box = location->Description();
    box->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(box, &press);
    }
    benchmark::DoNotOptimize(window.Document().Locations()[0].description.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyTypedIntoALongDescription)->Arg(10)->Arg(1000)->Arg(10000);

void BM_WordAtTheCaretOfALongText(benchmark::State& state) {
    QString text = QString::fromLatin1("goto 'x' & pl 1\n").repeated(state.range(0));
    int pos = static_cast<int>(text.size() / 2) + 3;
    for (auto _ : state)
        benchmark::DoNotOptimize(kiln::ui::WordAtPosition(text, pos));
}
BENCHMARK(BM_WordAtTheCaretOfALongText)->Arg(10)->Arg(10000);

void BM_LocationListSortedRefilledAndUndone(benchmark::State& state) {
    MainWindow window;
    kiln::DocumentContent content;
    content.locations = bench::MakeLargeGame().locations;
    kiln::GameDocument& document = window.Document();
    document.Replace(std::move(content));
    for (auto _ : state) {
        window.History().push(new kiln::ui::ReorderLocationsCommand(
            document, kiln::SortedOrder(document), QStringLiteral("sort")));
        window.History().undo();
    }
    state.SetItemsProcessed(state.iterations() * bench::kLargeGameLocations);
}
BENCHMARK(BM_LocationListSortedRefilledAndUndone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
