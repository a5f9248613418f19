/*
 * Checks the game-file format from both ends: SerializeGameFile and WriteGameFile produce the
 * bytes, and ParseGameFile and ReadGameFile turn bytes or a file back into a GameFileResult that
 * holds either a game or a GameFileError. The helpers Lines and EmptyGameBytes build the expected
 * bytes by hand, so layout tests can compare exact strings. Those bytes are a header of
 * kHeaderLines CR LF-ended lines, followed by kLinesPerLocation lines for each location. File
 * tests work inside a TempDir. Failure paths are forced either with faults::Inject, which must be
 * undone with faults::Reset, or with the FileSizeLimit scope guard that caps file writes.
 */
#include "gamefile/coding.h"
#include "gamefile/cp1251.h"
#include "gamefile/file_faults.h"
#include "gamefile/game_file.h"
#include "support/game_builder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>

namespace gamefile {
namespace {

using namespace literals;
using testing_support::MakeGame;
using testing_support::TempDir;

// Ends every line with CR LF, the last one included, so Lines({"a", "b"}) gives "a\r\nb\r\n" and
// an empty list gives an empty string.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// A well-formed file of `count` locations whose texts are all empty but the
// names "L0", "L1", ...
std::string EmptyGameBytes(int count) {
    // The first four header lines are the count, the coded password "No", the version "3.0.0" and
    // an empty declarations line; the loop below pads the header out to kHeaderLines.
    std::string out = std::to_string(count) + "\r\n" + EncodeText("No") + "\r\n3.0.0\r\n\r\n";
    for (int i = 4; i < kHeaderLines; ++i)
        out += "\r\n";
    for (int i = 0; i < count; ++i) {
        // Each location is its coded name followed by kLinesPerLocation - 1 empty lines, so
        // EmptyGameBytes(2) holds kHeaderLines + 2 * kLinesPerLocation lines.
        out += EncodeText("L" + std::to_string(i)) + "\r\n";
        for (int j = 1; j < kLinesPerLocation; ++j)
            out += "\r\n";
    }
    return out;
}

TEST(GameFile, WritesTheExactLayout) {
    GameFile game =
        MakeGame({{"Начало", "Две\nстроки", "p 1", {{"Идти", "goto 'Дом'"}}}}, "секрет");
    game.declarations = "Sub A\r\nEnd Sub";
    // The description given with a bare LF is expected below coded with CR LF, while the
    // declarations already carry CR LF and are coded as given.
    std::string bytes = SerializeGameFile(game, "3.0.0");

    std::string expected =
        Lines({"1", EncodeText("секрет"_cp), "3.0.0", EncodeText("Sub A\r\nEnd Sub")});
    for (int i = 4; i < kHeaderLines; ++i)
        expected += "\r\n";
    expected += Lines({EncodeText("Начало"_cp), EncodeText("Две\r\nстроки"_cp), EncodeText("p 1"),
                       EncodeText("Идти"_cp), EncodeText("goto 'Дом'"_cp)});
    // Every unused slot after the first still takes two lines, an empty caption and an empty
    // reaction.
    for (int j = 1; j < kActionSlots; ++j)
        expected += "\r\n\r\n";
    EXPECT_EQ(bytes, expected);
    // Counting LF bytes proves that no coded field carries a raw line break: one location yields
    // exactly kHeaderLines + kLinesPerLocation lines.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kHeaderLines + kLinesPerLocation);
}

TEST(GameFile, RoundTripsThroughTheWriterAndReader) {
    TempDir dir;
    GameFile game = MakeGame({
        {"Начало", "Описание\nв три\nстроки", "x = 1\nif x: p 'да'", {{"Взять", "addobj 'ключ'"}}},
        {"Кухня", "", "", {{"A", "1"}, {"", ""}, {"C", "после пропуска"}}},
    });
    game.declarations = "Function F()\r\nEnd Function";
    ASSERT_TRUE(WriteGameFile(dir / "g.gam", game));

    GameFileResult read = ReadGameFile(dir / "g.gam");
    ASSERT_TRUE(read.game);
    // Comparing whole locations covers the multi-line texts; the check on actions[2] below shows
    // that the empty slot between "A" and "C" stays in place rather than being closed up.
    EXPECT_EQ(read.game->locations, game.locations);
    EXPECT_EQ(read.game->declarations, game.declarations);
    // No password was given to MakeGame, and the file reads back with the password "No".
    EXPECT_EQ(read.game->Password(), "No");
    EXPECT_EQ(read.game->locations[1].actions[2].name, "C");
}

TEST(GameFile, KeepsThePasswordCodedAsStored) {
    GameFile game = MakeGame({{"Начало", "", "", {}}}, "пароль");
    GameFileResult read = ParseGameFile(SerializeGameFile(game, "1.2.3"));
    ASSERT_TRUE(read.game);
    // codedPassword keeps the coded bytes of the password line as they stood in the file;
    // Password() gives the decoded text.
    EXPECT_EQ(read.game->codedPassword, EncodeText("пароль"_cp));
    EXPECT_EQ(read.game->Password(), "пароль"_cp);
}

TEST(GameFile, IgnoresTheVersionAndReservedLines) {
    std::string bytes = EmptyGameBytes(1);
    // Any text on the version line is accepted.
    bytes.replace(bytes.find("3.0.0"), 5, "какая угодно строка"_cp);
    // The first run of three CR LF starts at the end of the version line, so the stray bytes land
    // right after it inside the header, and the file must still parse.
    bytes.replace(bytes.find("\r\n\r\n\r\n") + 2, 0, "мусор");
    EXPECT_TRUE(ParseGameFile(bytes).game);
}

TEST(GameFile, LoadsAFileWithoutTheFinalLineBreak) {
    GameFile game = MakeGame({{"Начало", "", "", {{"a", "b"}}}});
    game.locations[0].actions[19] = {"last", "code"};
    std::string bytes = SerializeGameFile(game, "3.0.0");
    // Cuts the final CR LF, so the last line has no line break; the reaction set in slot 19 above
    // must still read back.
    bytes.resize(bytes.size() - 2);
    GameFileResult read = ParseGameFile(bytes);
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->locations[0].actions[19].reaction, "code");

    // An empty last line without its line break is still a line.
    std::string empty = EmptyGameBytes(1);
    // EmptyGameBytes ends with empty lines, so this cut leaves an empty final line with no break
    // at all; the reader must still count it, or the location would come up one line short.
    empty.resize(empty.size() - 2);
    EXPECT_TRUE(ParseGameFile(empty).game);
}

TEST(GameFile, KeepsLoneCarriageReturnsAndLineFeedsInsideALine) {
    std::string bytes = EmptyGameBytes(1);
    size_t name = bytes.find(EncodeText("L0"));
    // Only a CR LF pair ends a line: the lone LF and CR put in place of the name stay inside it,
    // and the field is decoded as a whole, matching DecodeText of the same bytes.
    bytes.replace(name, 2, "a\nb\rc");
    GameFileResult read = ParseGameFile(bytes);
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->locations[0].name, DecodeText("a\nb\rc"));
}

TEST(GameFile, NeverWritesALineBreakIntoACodedField) {
    // The control codes 18 and 15 would be coded as CR LF.
    GameFile game = MakeGame({{"Начало", "", "", {}}, {"Дом", "", "", {}}});
    // The literal is split so that the hex escape stops at 0F and "b" is not read as part of it.
    game.locations[0].name = "a\x12\x0F"
                             "b";
    game.locations[0].visit = "\x12\x12\x0F";
    GameFileResult read = ParseGameFile(SerializeGameFile(game, "3.0.0"));
    ASSERT_TRUE(read.game);
    // The expectations require that each 18 standing right before a 15 is dropped, and dropping
    // one brings the 18 before it next to the 15: "\x12\x12\x0F" loses both and becomes "\x0F".
    EXPECT_EQ(read.game->locations[0].name, "a\x0F"
                                            "b");
    EXPECT_EQ(read.game->locations[0].visit, "\x0F");
    // The second location still reads at its place, so no extra line was written into the first.
    EXPECT_EQ(read.game->locations[1].name, game.locations[1].name);
}

TEST(GameFile, RefusesDamagedFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        GameFileError error;
    };
    // Dropping the last four bytes of two removes two CR LF; because a final empty line without a
    // break still counts, the file ends exactly one line short.
    std::string two = EmptyGameBytes(2);
    // Everything before the first location's name, which is the header lines alone, with the count
    // line "1\r\n" in its first three bytes.
    std::string header = EmptyGameBytes(1).substr(0, EmptyGameBytes(1).find(EncodeText("L0")));
    // A bad number gives BadCount, and zero, negative, 32768 and numbers past any integer all
    // count as bad; a valid count with too few lines after it gives TooFewLines, as when "3" +
    // two.substr(1) turns the count of a two-location file into 3.
    const Case cases[] = {
        {"empty file", "", GameFileError::BadCount},
        {"count not a number", "abc\r\n", GameFileError::BadCount},
        {"count with a fraction", "1.5\r\n", GameFileError::BadCount},
        {"count with text after it", "1x\r\n", GameFileError::BadCount},
        {"negative count", "-1\r\n", GameFileError::BadCount},
        {"zero count", "0\r\n" + header.substr(3), GameFileError::BadCount},
        {"count beyond the location limit", "32768\r\n", GameFileError::BadCount},
        {"count beyond any integer", "99999999999999999999999\r\n", GameFileError::BadCount},
        {"count larger than the file holds", "3" + two.substr(1), GameFileError::TooFewLines},
        {"huge count on a tiny file", "30000\r\n", GameFileError::TooFewLines},
        {"header cut short", "1\r\nIj\r\n", GameFileError::TooFewLines},
        {"one line missing", two.substr(0, two.size() - 4), GameFileError::TooFewLines},
    };
    for (const Case& c : cases) {
        GameFileResult read = ParseGameFile(c.bytes);
        EXPECT_FALSE(read.game) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
    }
}

TEST(GameFile, AcceptsBlanksAroundTheCount) {
    std::string bytes = EmptyGameBytes(2);
    // Replaces the count "2" with " 2\t", so a space before the number and a tab after it must
    // both be skipped.
    bytes.replace(0, 1, " 2\t");
    GameFileResult read = ParseGameFile(bytes);
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->locations.size(), 2u);
    EXPECT_EQ(read.game->locations[1].name, "L1");
}

TEST(GameFile, KeepsEveryActionSlotThroughReadingAndWriting) {
    // Captions past a gap, code without a caption, the last slot alone.
    GameFile game = MakeGame({{"Начало", "", "", {{"a", "p 1"}}}, {"Пусто", "", "", {}}});
    // Slot 3 has code but no caption, slot 7 has a caption but no code, and the second location
    // uses only slot 19.
    game.locations[0].actions[3] = {"", "p 'без имени'"_cp};
    game.locations[0].actions[7] = {"после пропуска"_cp, ""};
    game.locations[1].actions[19] = {"last", "code"};
    std::string bytes = SerializeGameFile(game, "3.0.0");
    GameFileResult read = ParseGameFile(bytes);
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->locations, game.locations);
    EXPECT_EQ(read.game->locations[0].actions[3].reaction, "p 'без имени'"_cp);
    // Slot 0 of the second location stays empty, so slot 19 was not moved forward.
    EXPECT_EQ(read.game->locations[1].actions[0], LocationAction{});
    // Writing out what was read gives the same bytes again.
    EXPECT_EQ(SerializeGameFile(*read.game, "3.0.0"), bytes);
}

TEST(GameFile, ReportsFilesThatCannotBeRead) {
    TempDir dir;
    EXPECT_EQ(ReadGameFile(dir / "missing.gam").error, GameFileError::Missing);
    std::filesystem::create_directory(dir / "folder.gam");
    EXPECT_EQ(ReadGameFile(dir / "folder.gam").error, GameFileError::NotAFile);

    // A file far larger than any game is refused without reading it.
    std::filesystem::path huge = dir.Write("huge.gam", "1\r\n");
    // 300u << 20 is 300 MiB; resize_file extends the file so that the size check is reached
    // without writing that much data.
    std::filesystem::resize_file(huge, 300u << 20);
    EXPECT_EQ(ReadGameFile(huge).error, GameFileError::TooLarge);
}

// A large game is read from its file a part at a time. Wherever a line break
// falls, a lone CR next to it or a line longer than any part, the file reads
// as its bytes parse.
TEST(GameFile, ReadsLongLinesFromAFileAsTheBytesSay) {
    TempDir dir;
    struct Case {
        size_t crAt;       // where the CR LF after the first description falls
        bool loneCrBefore; // a lone CR just before it, then a plain letter
        // Whether the file keeps its final CR LF.
        bool finalBreak;
    };
    std::vector<Case> cases;
    // Four part sizes from 4 KiB to 1 MiB, each tried with the break two bytes before, one byte
    // before, on and one byte after the size. Even offsets add the lone CR, and offsets not
    // divisible by 3 keep the final break, so 4096 gets a lone CR and a final break while 4095
    // gets neither.
    for (size_t part : {size_t{4} << 10, size_t{64} << 10, size_t{256} << 10, size_t{1} << 20})
        for (size_t at : {part - 2, part - 1, part, part + 1})
            cases.push_back({at, at % 2 == 0, at % 3 != 0});
    // A line of over 3 MiB, longer than the largest part size tried.
    cases.push_back({(size_t{3} << 20) + 7, true, false});
    for (const Case& c : cases) {
        std::string bytes = EmptyGameBytes(3);
        // Skips the two bytes of the coded "L0" and its CR LF to reach the start of the first
        // description line.
        size_t description = bytes.find(EncodeText("L0") + "\r\n") + 4;
        ASSERT_LT(description, c.crAt);
        // Sized so that the CR LF ending the description falls exactly at crAt.
        std::string long_line(c.crAt - description, 'x');
        // Makes a CR the line's second-to-last byte, so a plain 'x' sits between it and the CR LF.
        if (c.loneCrBefore) long_line[long_line.size() - 2] = '\r';
        bytes.insert(description, long_line);
        // The third location's name gets a lone LF and a lone CR, which must not split lines in
        // the file reader either.
        bytes.replace(bytes.rfind(EncodeText("L2")), 2, "a\nb\rc");
        if (!c.finalBreak) bytes.resize(bytes.size() - 2);
        ASSERT_EQ(bytes.substr(c.crAt, 2), "\r\n");

        std::filesystem::path file = dir.Write("long.gam", bytes);
        GameFileResult read = ReadGameFile(file);
        // The in-memory parse of the same bytes is the reference that the file reader must match.
        GameFileResult parsed = ParseGameFile(bytes);
        ASSERT_TRUE(read.game) << c.crAt;
        ASSERT_TRUE(parsed.game);
        EXPECT_EQ(read.game->locations, parsed.game->locations) << c.crAt;
        EXPECT_EQ(read.game->locations[0].description.size(), long_line.size()) << c.crAt;
        EXPECT_EQ(read.game->locations[1].name, "L1") << c.crAt;
    }
}

TEST(GameFile, AReadFailingPartWayIsReportedAsUnreadable) {
    TempDir dir;
    // A 3 MiB description makes the file large enough to be read in several parts.
    GameFile game = MakeGame({{"Начало", std::string(3u << 20, 'x'), "", {}}, {"Дом", "", "", {}}});
    std::filesystem::path file = dir / "g.gam";
    ASSERT_TRUE(WriteGameFile(file, game));

    faults::Inject({{faults::Call::Read, 2, EIO}});
    GameFileResult failed = ReadGameFile(file);
    // Despite these injected faults, this run must yield the whole game, as checked below.
    faults::Inject({{faults::Call::Read, 1, 0}, {faults::Call::Read, 3, 0}});
    GameFileResult shortReads = ReadGameFile(file);
    // Faults are reset before any ASSERT, because a failing ASSERT returns from the test and would
    // leave them active for the tests that follow.
    faults::Reset();

    EXPECT_FALSE(failed.game);
    EXPECT_EQ(failed.error, GameFileError::Unreadable);
    ASSERT_TRUE(shortReads.game);
    EXPECT_EQ(shortReads.game->locations, game.locations);
}

TEST(GameFile, ReadsThePasswordLineAlone) {
    TempDir dir;
    ASSERT_TRUE(WriteGameFile(dir / "g.gam", MakeGame({{"Начало", "", "", {}}}, "abc")));
    // ReadCodedPassword returns the password line still coded, as it stands in the file.
    EXPECT_EQ(ReadCodedPassword(dir / "g.gam"), EncodeText("abc"));
    // A file of only "1" has no password line, so no value comes back.
    dir.Write("short.gam", "1");
    EXPECT_FALSE(ReadCodedPassword(dir / "short.gam"));
}

TEST(GameFile, ReplacesTheTargetAndLeavesNoTemporaryFile) {
    TempDir dir;
    ASSERT_TRUE(WriteGameFile(dir / "g.gam", MakeGame({{"Начало", "old", "", {}}})));
    ASSERT_TRUE(WriteGameFile(dir / "g.gam", MakeGame({{"Начало", "new", "", {}}})));
    EXPECT_EQ(ReadGameFile(dir / "g.gam").game->locations[0].description, "new");
    // One entry in the folder after two writes shows that the replacement left no temporary file
    // beside the target.
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(GameFile, FailsWhenTheFolderIsMissing) {
    TempDir dir;
    // The folder is never created, so the write must fail rather than create it.
    EXPECT_FALSE(
        WriteGameFile(dir / "no-such-folder" / "g.gam", MakeGame({{"Начало", "", "", {}}})));
}

// Limits the size of files this process may write, for one scope.
class FileSizeLimit {
public:
    // Saves the current limit and the SIGXFSZ handler, then ignores SIGXFSZ so that going over the
    // limit makes the write fail with an error instead of ending the process; only the soft limit
    // is lowered, so it can be raised back later.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and handler, undoing the constructor's changes.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(GameFile, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    GameFile old = MakeGame({{"Начало", "old", "", {}}});
    ASSERT_TRUE(WriteGameFile(dir / "g.gam", old));
    std::string before = dir.Read("g.gam");

    GameFile big = MakeGame({{"Начало", std::string(100000, 'x'), "", {}}});
    {
        // 4096 bytes is far below the 100000-byte description, so the write fails; the braces end
        // the limit before the old file is read back.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(WriteGameFile(dir / "g.gam", big));
    }
    EXPECT_EQ(dir.Read("g.gam"), before);
    // No temporary file is left behind after the failed write either.
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

} // namespace
} // namespace gamefile
