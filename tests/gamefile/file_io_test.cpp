#include "gamefile/file_io.h"
#include "support/failure_points.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gamefile {
namespace {

using testing_support::FailurePoint;
using testing_support::FailurePointsOf;
using testing_support::RunWithFault;
using testing_support::TempDir;
using testing_support::TemporaryFilesIn;

// The number of a process that has ended.
pid_t GoneProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::string NameOf(const std::filesystem::path& path) {
    return path.filename().string();
}

TEST(FileIo, AWriteFailingAtAnyStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::filesystem::path target = dir / "g.sav";
    const std::string before = "old contents";
    const std::string after(200000, 'n');
    auto save = [&] { return WriteFileAtomically(target, after); };
    std::vector<FailurePoint> points = FailurePointsOf([&] { save(); });
    ASSERT_GE(points.size(), 5u * 3u);
    for (const FailurePoint& point : points) {
        SCOPED_TRACE(point.Describe());
        dir.Write("g.sav", before);
        bool saved = false;
        RunWithFault(point, [&] { saved = save(); });
        EXPECT_EQ(saved, point.ShortTransfer());
        EXPECT_EQ(dir.Read("g.sav"), saved ? after : before);
        EXPECT_EQ(TemporaryFilesIn(dir.path()), std::vector<std::string>{});
    }
}

TEST(FileIo, AReadFailingAtAnyStepGivesNoBytes) {
    TempDir dir;
    const std::string contents(100000, 'r');
    std::filesystem::path file = dir.Write("g.gam", contents);
    std::vector<FailurePoint> points = FailurePointsOf([&] { ReadWholeFile(file, 1 << 20); });
    ASSERT_FALSE(points.empty());
    for (const FailurePoint& point : points) {
        SCOPED_TRACE(point.Describe());
        FileBytes read;
        RunWithFault(point, [&] { read = ReadWholeFile(file, 1 << 20); });
        EXPECT_EQ(read.ok(), point.ShortTransfer());
        EXPECT_EQ(read.bytes, read.ok() ? contents : "");
    }
}

TEST(FileIo, RefusesWhatIsNoRegularFileOrTooLarge) {
    TempDir dir;
    dir.Write("big", std::string(101, 'x'));
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(dir / "missing", 100).failure, ReadFailure::Missing);
    EXPECT_EQ(ReadWholeFile(dir / "big" / "below", 100).failure, ReadFailure::Missing);
    EXPECT_EQ(ReadWholeFile(dir / "folder", 100).failure, ReadFailure::NotAFile);
    EXPECT_EQ(ReadWholeFile(dir / "pipe", 100).failure, ReadFailure::NotAFile);
    EXPECT_EQ(ReadWholeFile(dir / "big", 100).failure, ReadFailure::TooLarge);
    EXPECT_TRUE(ReadWholeFile(dir / "big", 101).ok());
}

TEST(FileIo, SavingRemovesTheTemporaryFilesOfWritersThatAreGone) {
    TempDir dir;
    pid_t gone = GoneProcess();
    std::vector<std::string> stale = {
        NameOf(TemporaryPathBeside(dir / "g.sav", gone, 0)),
        NameOf(TemporaryPathBeside(dir / "other.gam", gone, 7)),
    };
    std::vector<std::string> kept = {
        // A writer still running: its parent runs this test.
        NameOf(TemporaryPathBeside(dir / "g.sav", ::getppid(), 0)),
        // Not of our naming.
        ".g.sav.tmp",
        ".g.sav." + std::to_string(gone) + ".x.tmp",
        "g.sav." + std::to_string(gone) + ".0.tmp",
        ".g.sav." + std::to_string(gone) + ".0.tmp.keep",
    };
    for (const std::string& name : stale)
        dir.Write(name, "half a save");
    for (const std::string& name : kept)
        dir.Write(name, "someone's file");
    // A folder of that name is not a file a writer left.
    std::filesystem::path folder = TemporaryPathBeside(dir / "d", gone, 0);
    std::filesystem::create_directory(folder);

    ASSERT_TRUE(WriteFileAtomically(dir / "g.sav", "new"));
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(dir.Read(name), "someone's file") << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(dir.Read("g.sav"), "new");
}

TEST(FileIo, NamesLeftByAnEarlierProcessOfTheSameNumberDoNotStopASave) {
    TempDir dir;
    for (unsigned n = 0; n < 50; ++n)
        dir.Write(NameOf(TemporaryPathBeside(dir / "g.sav", ::getpid(), n)), "left");
    EXPECT_TRUE(WriteFileAtomically(dir / "g.sav", "new"));
    EXPECT_EQ(dir.Read("g.sav"), "new");
}

TEST(FileIo, ANewFileTakesTheModeOfTheFileItReplaces) {
    TempDir dir;
    std::filesystem::path target = dir.Write("g.gam", "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

} // namespace
} // namespace gamefile
