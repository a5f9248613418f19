// Saves the programs cannot finish: a file-size limit (ulimit -f) that the
// new file outgrows, and a program killed with SIGKILL at a random moment of
// a large save. The file saved to is always the complete old or the complete
// new one, and a later save removes what a killed one left behind.
#include "gamefile/cp1251.h"
#include "gamefile/game_file.h"
#include "support/failure_points.h"
#include "support/game_builder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <random>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::MakeGame;
using testing_support::ProgramRun;
using testing_support::ProgramSetting;
using testing_support::RunningProgram;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::TemporaryFilesIn;

constexpr uint64_t kFileSizeLimit = 64 * 1024;
// Enough kills to strike every stage of a save, quick enough for every build.
constexpr int kKills = 30;
// One run in this many kills only once the new file is being written.
constexpr int kAimedEvery = 4;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A game whose one action grows a text to `bytes` characters, so that the
// next save is about that large.
gamefile::GameFile GrowingGame(int bytes) {
    return MakeGame({{"Начало",
                      "",
                      "",
                      {{"Расти", "$s = 'абвгдежзий'\n:ещё\n$s = $s + $s\nif len($s) < " +
                                     std::to_string(bytes) + ": jump 'ещё'"},
                       {"Дальше", "pl 'дальше'"}}}});
}

// A SCRIBE text of `count` locations of about a kilobyte each.
std::string LargeScribeText(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "#Локация " + std::to_string(i) + "\r\n";
        for (int line = 0; line < 16; ++line)
            text +=
                "pl 'Строка " + std::to_string(line) + " текста локации, довольно длинная.'\r\n";
        text += "-\r\n";
    }
    return gamefile::Cp1251FromUtf8(text);
}

class InterruptedSave : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    ProgramRun OrbText(const std::string& commands, const ProgramSetting& setting = {}) {
        ProgramSetting withInput = setting;
        withInput.input = commands;
        return RunProgram(ORB_TEXT_PATH, {"--json", "--no-sleep", Path("g.gam")}, withInput);
    }

    ProgramRun ImportScribe(const ProgramSetting& setting = {}) {
        return RunProgram(KILN_PATH, {"--import-scribe", Path("source.txt"), Path("out.gam")},
                          setting);
    }

    TempDir dir;
};

TEST_F(InterruptedSave, OrbTextReportsASaveBeyondTheFileSizeLimitOnceAndPlaysOn) {
    ASSERT_TRUE(gamefile::WriteGameFile(dir / "g.gam", GrowingGame(1 << 20)));
    ASSERT_EQ(OrbText("save " + Path("x.sav") + "\n").exitCode, 0);
    std::string before = dir.Read("x.sav");
    ASSERT_FALSE(before.empty());

    ProgramRun run = OrbText("act 1\nsave " + Path("x.sav") + "\nact 2\nstate\n",
                             ProgramSetting{"", kFileSizeLimit});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.out, "Нельзя сохранить игру!"), 1) << run.out;
    EXPECT_EQ(Count(run.out, R"("extra":"дальше\r\n")"), 1) << run.out;
    EXPECT_EQ(dir.Read("x.sav"), before);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"g.gam", "x.sav"}));
}

TEST_F(InterruptedSave, KilnReportsAWriteBeyondTheFileSizeLimitAndKeepsTheOldFile) {
    dir.Write("source.txt", LargeScribeText(200));
    ASSERT_EQ(
        RunProgram(KILN_PATH, {"--import-scribe", Path("source.txt"), Path("g.gam")}).exitCode, 0);
    dir.Write("out.gam", "the old file");
    struct Case {
        const char* command;
        const char* from;
    };
    for (Case c : {Case{"--import-scribe", "source.txt"}, Case{"--export-scribe", "g.gam"},
                   Case{"--export-text", "g.gam"}}) {
        SCOPED_TRACE(c.command);
        ProgramRun run = RunProgram(KILN_PATH, {c.command, Path(c.from), Path("out.gam")},
                                    ProgramSetting{"", kFileSizeLimit});
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(Count(run.err, "Ошибка при сохранении квеста!"), 1) << run.err;
        EXPECT_EQ(dir.Read("out.gam"), "the old file");
        EXPECT_EQ(TemporaryFilesIn(dir.path()), std::vector<std::string>{});
    }
}

// Waits until the program has printed `text`; false when it ended first.
bool WaitForOutput(RunningProgram& program, const std::string& text) {
    while (program.OutputSoFar().find(text) == std::string::npos) {
        if (program.WaitFor(0)) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// How a program is brought to save: `start` starts it and gives it what
// comes before the save, `save` makes it save, `done` waits until the save is
// over. All must be repeatable.
struct SaveSteps {
    std::function<std::unique_ptr<RunningProgram>()> start;
    std::function<void(RunningProgram&)> save;
    std::function<void(RunningProgram&)> done;
};

// Kills a program at random moments of a save and checks the file after each
// kill: the complete old or the complete new file.
class KilledSaves {
public:
    KilledSaves(const TempDir& dir, std::string file, std::string oldBytes, std::string newBytes)
        : dir_(dir), file_(std::move(file)), old_(std::move(oldBytes)), new_(std::move(newBytes)) {}

    void Run(const SaveSteps& steps) {
        std::chrono::microseconds saveTime = TimeOneSave(steps);
        std::mt19937 random(std::random_device{}());
        std::uniform_int_distribution<long> moment(0, saveTime.count() * 13 / 10);
        for (int run = 0; run < kKills; ++run) {
            dir_.Write(file_, old_);
            std::vector<std::string> leftBefore = TemporaryFilesIn(dir_.path());
            std::unique_ptr<RunningProgram> program = steps.start();
            steps.save(*program);
            // Every few runs the kill waits for the temporary file to appear,
            // so some kills strike the write itself however busy the machine.
            if (run % kAimedEvery == 0) WaitForANewTemporaryFile(leftBefore, saveTime * 10 + 10s);
            std::this_thread::sleep_for(
                std::chrono::microseconds(moment(random) / (run % kAimedEvery == 0 ? 8 : 1)));
            program->Signal(SIGKILL);
            program->Finish();
            std::string now = dir_.Read(file_);
            ASSERT_TRUE(now == old_ || now == new_)
                << "run " << run << ": " << now.size() << " bytes, neither old nor new";
            ++(now == old_ ? keptOld_ : tookNew_);
            for (const std::string& name : TemporaryFilesIn(dir_.path())) {
                if (std::find(leftBefore.begin(), leftBefore.end(), name) == leftBefore.end()) {
                    ++struckMidWrite_;
                    break;
                }
            }
        }
    }

    int StruckMidWrite() const { return struckMidWrite_; }
    std::string Summary() const {
        return std::to_string(keptOld_) + " old, " + std::to_string(tookNew_) + " new, " +
               std::to_string(struckMidWrite_) + " killed while writing";
    }

private:
    void WaitForANewTemporaryFile(const std::vector<std::string>& leftBefore,
                                  std::chrono::microseconds limit) const {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            for (const std::string& name : TemporaryFilesIn(dir_.path()))
                if (std::find(leftBefore.begin(), leftBefore.end(), name) == leftBefore.end())
                    return;
            std::this_thread::sleep_for(100us);
        }
    }

    std::chrono::microseconds TimeOneSave(const SaveSteps& steps) {
        dir_.Write(file_, old_);
        std::unique_ptr<RunningProgram> program = steps.start();
        auto begin = std::chrono::steady_clock::now();
        steps.save(*program);
        steps.done(*program);
        auto time = std::chrono::steady_clock::now() - begin;
        program->Finish();
        EXPECT_EQ(dir_.Read(file_), new_);
        return std::chrono::duration_cast<std::chrono::microseconds>(time);
    }

    const TempDir& dir_;
    std::string file_;
    std::string old_;
    std::string new_;
    int keptOld_ = 0;
    int tookNew_ = 0;
    int struckMidWrite_ = 0;
};

TEST_F(InterruptedSave, OrbTextKilledDuringALargeSaveLeavesTheOldOrTheNewSave) {
    ASSERT_TRUE(gamefile::WriteGameFile(dir / "g.gam", GrowingGame(4 << 20)));
    ASSERT_EQ(OrbText("save " + Path("x.sav") + "\n").exitCode, 0);
    std::string oldSave = dir.Read("x.sav");
    ASSERT_EQ(OrbText("act 1\nsave " + Path("x.sav") + "\n").exitCode, 0);
    std::string newSave = dir.Read("x.sav");
    ASSERT_GT(newSave.size(), 4u << 20);

    auto start = [&] {
        auto program = std::make_unique<RunningProgram>(
            ORB_TEXT_PATH, std::vector<std::string>{"--json", "--no-sleep", Path("g.gam")});
        program->Send("act 1\n");
        EXPECT_TRUE(WaitForOutput(*program, R"({"type":"ok","command":"act"})"));
        return program;
    };
    auto save = [&](RunningProgram& program) { program.Send("save " + Path("x.sav") + "\n"); };
    auto done = [](RunningProgram& program) {
        WaitForOutput(program, R"({"type":"ok","command":"save"})");
    };
    KilledSaves kills(dir, "x.sav", oldSave, newSave);
    kills.Run({start, save, done});
    RecordProperty("kills", kills.Summary());
    EXPECT_GT(kills.StruckMidWrite(), 0) << kills.Summary();

    // The next save clears away what the killed ones left.
    ASSERT_EQ(OrbText("act 1\nsave " + Path("x.sav") + "\n").exitCode, 0);
    EXPECT_EQ(dir.Read("x.sav"), newSave);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"g.gam", "x.sav"}));
}

TEST_F(InterruptedSave, KilnKilledDuringALargeImportLeavesTheOldOrTheNewGame) {
    dir.Write("source.txt", LargeScribeText(5000));
    ASSERT_EQ(ImportScribe().exitCode, 0);
    std::string newGame = dir.Read("out.gam");
    ASSERT_GT(newGame.size(), 4u << 20);
    ASSERT_TRUE(gamefile::WriteGameFile(dir / "out.gam", MakeGame({{"Начало", "старая", "", {}}})));
    std::string oldGame = dir.Read("out.gam");

    auto start = [&] {
        return std::make_unique<RunningProgram>(
            KILN_PATH,
            std::vector<std::string>{"--import-scribe", Path("source.txt"), Path("out.gam")});
    };
    KilledSaves kills(dir, "out.gam", oldGame, newGame);
    kills.Run({start, [](RunningProgram&) {}, [](RunningProgram& program) { program.Finish(); }});
    RecordProperty("kills", kills.Summary());
    EXPECT_GT(kills.StruckMidWrite(), 0) << kills.Summary();

    ASSERT_EQ(ImportScribe().exitCode, 0);
    EXPECT_EQ(dir.Read("out.gam"), newGame);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"out.gam", "source.txt"}));
}

} // namespace
