// The editor on a large game of 5,000 locations: open, save, both exports,
// and find across every location.
#include "editor/document/find.h"
#include "editor/document/game_files.h"
#include "editor/document/text_export.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int kLocations = 5000;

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
    void ShowStatus(const std::string& text) override { statusBytes += text.size(); }
    void Repaint() override {}
    size_t statusBytes = 0;
};

std::vector<kiln::Location> LargeGame() {
    std::vector<kiln::Location> locations;
    for (int i = 0; i < kLocations; ++i) {
        kiln::Location location;
        location.name = "Location " + std::to_string(i);
        for (int line = 0; line < 8; ++line) {
            location.description +=
                "A line of the description of this place, line " + std::to_string(line) + ".\r\n";
        }
        location.visit = "if visited = 0:\r\n  visited = 1\r\n  pl 'First visit'\r\nend";
        for (int a = 0; a < 6; ++a) {
            location.actions[a] = {"Action " + std::to_string(a),
                                   "pl 'You do it.'\r\ngoto 'Location " + std::to_string(a) + "'"};
        }
        locations.push_back(std::move(location));
    }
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
    static kiln::GameDocument document = [] {
        kiln::GameDocument d;
        d.Replace(LargeGame(), "", "No", d.FilePath());
        return d;
    }();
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

void BM_ExportReadableText(benchmark::State& state) {
    BenchFolder folder;
    QuietFrontend frontend;
    for (auto _ : state) {
        bool saved = kiln::ExportReadableText(LargeDocument(), frontend, folder.path / "large.txt");
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_ExportReadableText)->Unit(benchmark::kMillisecond);

void BM_ExportScribeText(benchmark::State& state) {
    BenchFolder folder;
    QuietFrontend frontend;
    for (auto _ : state) {
        bool saved = kiln::ExportScribeText(LargeDocument(), frontend, folder.path / "large.txt");
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_ExportScribeText)->Unit(benchmark::kMillisecond);

// The text stands only in the last location, so every location is searched.
void BM_FindAcrossAllLocations(benchmark::State& state) {
    const kiln::GameDocument& document = LargeDocument();
    for (auto _ : state) {
        auto hit = kiln::FindText(document, "GOLDEN KEY", kiln::kNoIndex, kiln::FindOrigin::First);
        if (!hit || hit->entry != kLocations - 1) state.SkipWithError("the key was not found");
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_FindAcrossAllLocations)->Unit(benchmark::kMillisecond);

} // namespace
