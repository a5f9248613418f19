// The editor's files when the disk fails: every system call of a save, an
// export, a test-run copy, an autosave and an open is made to fail in turn.
// The file written to is the old one or the new one, never a mix; a failure
// is reported once; no temporary file stays; and the next write succeeds.
#include "document_fixtures.h"
#include "editor/document/game_files.h"
#include "editor/document/text_export.h"
#include "editor/document/work_files.h"
#include "scripted_frontend.h"
#include "support/failure_points.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace kiln {
namespace {

using testing_support::FailurePoint;
using testing_support::FailurePointsOf;
using testing_support::Fill;
using testing_support::RunWithFault;
using testing_support::ScriptedFrontend;
using testing_support::TempDir;
using testing_support::TemporaryFilesIn;

namespace fs = std::filesystem;

// One way the editor writes a file: the file it writes, and the write itself
// (false when it failed).
struct Writer {
    const char* name;
    const char* file;
    bool reports; // whether the write itself tells the author of a failure
    std::function<bool(GameDocument&, ScriptedFrontend&, const fs::path&)> write;
};

const Writer kWriters[] = {
    {"save", "g.gam", true,
     [](GameDocument& document, ScriptedFrontend& frontend, const fs::path& file) {
         return SaveGameDocument(document, frontend, file, "No", true);
     }},
    {"readable export", "g.txt", true,
     [](GameDocument& document, ScriptedFrontend& frontend, const fs::path& file) {
         return ExportReadableText(document, frontend, file);
     }},
    {"SCRIBE export", "s.txt", true,
     [](GameDocument& document, ScriptedFrontend& frontend, const fs::path& file) {
         return ExportScribeText(document, frontend, file);
     }},
    {"test run", "Temp.gam", true,
     [](GameDocument& document, ScriptedFrontend& frontend, const fs::path&) {
         return SaveForTestRun(document, frontend).has_value();
     }},
    // The window tells of a failed autosave (once until one succeeds).
    {"autosave", "Auto.gam", false,
     [](GameDocument& document, ScriptedFrontend&, const fs::path& file) {
         return WriteRecoveryFile(document, file);
     }},
};

class EditorFileFaults : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        Fill(document, {{"Начало", "Первая\nвторая", "p 1", {{"Идти", "goto 'Дом'"}}},
                        {"Дом", std::string(50000, 'x'), "", {}}});
        document.SetFilePath(dir / "g.gam");
        document.MarkModified();
    }

    // Writes with the fault of `point` armed; false when the write failed.
    bool WriteWithFault(const FailurePoint& point) {
        bool written = false;
        RunWithFault(point, [&] { written = GetParam().write(document, frontend, Target()); });
        return written;
    }
    fs::path Target() const { return dir / GetParam().file; }

    TempDir dir;
    GameDocument document;
    ScriptedFrontend frontend;
};

TEST_P(EditorFileFaults, EveryFailingCallKeepsTheOldFileAndIsReportedOnce) {
    const Writer& writer = GetParam();
    const std::string before = "the old file";
    ASSERT_TRUE(writer.write(document, frontend, Target()));
    const std::string after = dir.Read(writer.file);
    std::vector<FailurePoint> points =
        FailurePointsOf([&] { writer.write(document, frontend, Target()); });
    ASSERT_FALSE(points.empty());

    for (const FailurePoint& point : points) {
        SCOPED_TRACE(point.Describe());
        dir.Write(writer.file, before);
        document.MarkModified();
        frontend.messages.clear();
        bool written = WriteWithFault(point);
        EXPECT_TRUE(written || !point.ShortTransfer());
        EXPECT_EQ(dir.Read(writer.file), written ? after : before);
        EXPECT_EQ(frontend.messages.size(), writer.reports && !written ? 1u : 0u);
        EXPECT_EQ(TemporaryFilesIn(dir.path()), std::vector<std::string>{});
        // The editor goes on: the document is as it was, and the next write
        // succeeds.
        EXPECT_TRUE(document.Modified() || (written && std::string(writer.name) == "save"));
        EXPECT_TRUE(writer.write(document, frontend, Target()));
        EXPECT_EQ(dir.Read(writer.file), after);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, EditorFileFaults, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& param) {
                             std::string name;
                             for (char c : std::string(param.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(EditorFileFaultsOnOpen, EveryFailingReadIsReportedOnceAndLeavesANewDocument) {
    TempDir dir;
    GameDocument document;
    ScriptedFrontend frontend;
    Fill(document, {{"Начало", "", "", {}}, {"Дом", "", "", {}}});
    ASSERT_TRUE(SaveGameDocument(document, frontend, dir / "g.gam", "No", false));
    std::vector<FailurePoint> points =
        FailurePointsOf([&] { LoadGameDocument(document, frontend, (dir / "g.gam").string()); });
    ASSERT_FALSE(points.empty());
    for (const FailurePoint& point : points) {
        SCOPED_TRACE(point.Describe());
        frontend.messages.clear();
        OpenResult result = OpenResult::Failed;
        RunWithFault(point, [&] {
            result = LoadGameDocument(document, frontend, (dir / "g.gam").string());
        });
        if (result == OpenResult::Opened) {
            EXPECT_EQ(document.LocationCount(), 2u);
            EXPECT_TRUE(frontend.messages.empty());
        } else {
            EXPECT_FALSE(point.ShortTransfer());
            EXPECT_EQ(frontend.MessageTexts(),
                      std::vector<std::string>{"Ошибка при загрузке квеста!"});
            EXPECT_EQ(document.LocationCount(), 1u); // the new game's start
        }
    }
}

} // namespace
} // namespace kiln
