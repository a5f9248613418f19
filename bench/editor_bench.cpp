// The editor on a large game of 5,000 locations: open, save, the autosave of
// unsaved changes, both exports, and find across every location.
#include "editor/document/find.h"
#include "editor/document/game_files.h"
#include "editor/document/text_export.h"
#include "editor/document/work_files.h"
#include "large_game.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Answers nothing and shows nothing; counts the progress texts so they are
// not optimised away.
class QuietFrontend : public kiln::EditorFrontend {
public:
    void ShowMessage(const std::string&, const std::string&, kiln::MessageIcon) override {}
    std::optional<std::string> AskText(const std::string&, const std::string&,
                                       const std::string&) override {
        return std::nullopt;
    }
    kiln::Answer AskYesNoCancel(const std::string&, const std::string&) override {
        return kiln::Answer::No;
    }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::optional<fs::path> AskSaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void ShowStatus(const std::string& text) override { statusBytes += text.size(); }
    void Repaint() override {}
    size_t statusBytes = 0;
};

std::vector<kiln::Location> LargeGame() {
    std::vector<kiln::Location> locations = bench::MakeLargeGame().locations;
    locations.back().visit += "\r\npl 'The golden key lies here.'";
    return locations;
}

// A temporary folder for the benchmark's files.
struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("kiln-bench-" + std::to_string(::getpid()));
    BenchFolder() { fs::create_directories(path); }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

kiln::GameDocument& LargeDocument() {
    static kiln::GameDocument document;
    static bool filled = [] {
        kiln::DocumentContent content;
        content.locations = LargeGame();
        document.Replace(std::move(content));
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    return document;
}

void BM_OpenGame(benchmark::State& state) {
    BenchFolder folder;
    QuietFrontend frontend;
    fs::path path = folder.path / "large.gam";
    kiln::SaveGameDocument(LargeDocument(), frontend, path, "No", false);
    for (auto _ : state) {
        kiln::GameDocument document;
        kiln::OpenResult result = kiln::LoadGameDocument(document, frontend, path.string());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_OpenGame)->Unit(benchmark::kMillisecond);

void BM_SaveGame(benchmark::State& state) {
    BenchFolder folder;
    QuietFrontend frontend;
    for (auto _ : state) {
        bool saved = kiln::SaveGameDocument(LargeDocument(), frontend, folder.path / "large.gam",
                                            "No", true);
        benchmark::DoNotOptimize(saved);
    }
    benchmark::DoNotOptimize(frontend.statusBytes);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// The autosave writes the whole game a few seconds after every change.
void BM_AutosaveOfUnsavedChanges(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        bool saved = kiln::WriteRecoveryFile(LargeDocument(), folder.path / "Auto.gam");
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_AutosaveOfUnsavedChanges)->Unit(benchmark::kMillisecond);

using Exporter = bool (*)(kiln::GameDocument&, kiln::EditorFrontend&, const fs::path&);

void BM_Export(benchmark::State& state, Exporter exporter) {
    BenchFolder folder;
    QuietFrontend frontend;
    for (auto _ : state) {
        bool saved = exporter(LargeDocument(), frontend, folder.path / "large.txt");
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK_CAPTURE(BM_Export, ReadableText, kiln::ExportReadableText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, ScribeText, kiln::ExportScribeText)->Unit(benchmark::kMillisecond);

// The text stands only in the last location, so every location is searched.
void BM_FindAcrossAllLocations(benchmark::State& state) {
    const kiln::GameDocument& document = LargeDocument();
    for (auto _ : state) {
        auto hit = kiln::FindText(document, "GOLDEN KEY", kiln::kNoIndex, kiln::FindOrigin::First);
        if (!hit || hit->entry != bench::kLargeGameLocations - 1)
            state.SkipWithError("the key was not found");
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_FindAcrossAllLocations)->Unit(benchmark::kMillisecond);

} // namespace
