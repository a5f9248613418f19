// The tools that read SCRIBE text, run as an author runs them on real files:
// one text saved by a Linux editor (UTF-8, LF), by another with a byte-order
// mark, and by an old Windows tool (Windows-1251, CR LF) gives one game.
#include "gamefile/cp1251.h"
#include "gamefile/game_file.h"
#include "support/game_builder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::TempDir;

// The text as a Linux editor writes it.
const std::string kText = "Игра о саде.\n"
                          "#Начало\n"
                          "  *P 'Вы у калитки — «Сад» за ней.'\n"
                          "  ACT 'Войти': goto 'Сад'\n"
                          "------------ Конец Локации ---------------\n"
                          "#Сад\n"
                          "pl 'Ёлки и яблони.'\n"
                          "-\n";
// Declarations in UTF-8 with LF; the build is expected to store them exactly as WindowsCopy gives
// them, whatever encoding the file had.
const std::string kDeclarations = "Function Привет()\n  Привет = \"Здравствуй\"\nEnd Function\n";

// The text as an old Windows tool writes it.
std::string WindowsCopy(const std::string& utf8) {
    return testing_support::GameText(utf8);
}

// Each test gets its own temporary directory holding the same text three times, and copies lists
// their paths in the order linux, mark, windows.
class ScribeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The middle copy is the unchanged text with the UTF-8 byte-order mark in front of it.
        copies = {dir.Write("linux.txt", kText).string(),
                  dir.Write("mark.txt", "\xEF\xBB\xBF" + kText).string(),
                  dir.Write("windows.txt", WindowsCopy(kText)).string()};
    }

    // A failed read is recorded as a test failure but yields an empty GameFile, so the later
    // comparisons fail instead of dereferencing nothing.
    gamefile::GameFile Read(const std::string& path) {
        gamefile::GameFileResult read = gamefile::ReadGameFile(path);
        EXPECT_TRUE(read.game) << path;
        return read.game ? *read.game : gamefile::GameFile();
    }

    TempDir dir;
    std::vector<std::string> copies;
};

// Each copy yields two games, one from orb-build-game and one from kiln --import-scribe, so
// games[2k] and games[2k+1] come from copies[k], which is why failures name copies[i / 2].
TEST_F(ScribeTextTest, BothToolsBuildTheSameGameFromEitherEncoding) {
    std::vector<gamefile::GameFile> games;
    for (const std::string& copy : copies) {
        std::string built = copy + ".built.gam";
        ProgramRun build = RunProgram(ORB_BUILD_GAME_PATH, {copy, built});
        EXPECT_EQ(build.exitCode, 0) << copy << build.err;
        EXPECT_EQ(build.err, "");
        games.push_back(Read(built));

        std::string imported = copy + ".imported.gam";
        ProgramRun import = RunProgram(KILN_PATH, {"--import-scribe", copy, imported});
        EXPECT_EQ(import.exitCode, 0) << copy << import.err;
        games.push_back(Read(imported));
    }
    ASSERT_EQ(games.size(), 6u);
    const auto& locations = games[0].locations;
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0].name, gamefile::Cp1251FromUtf8("Начало"));
    // The stored visit text is Windows-1251 with CR LF line ends, and the two spaces indenting
    // each line in the source are gone; the line before the first # and the separator lines make
    // no location, since only two are found.
    EXPECT_EQ(locations[0].visit, gamefile::Cp1251FromUtf8("*P 'Вы у калитки — «Сад» за ней.'\r\n"
                                                           "ACT 'Войти': goto 'Сад'\r\n"));
    EXPECT_EQ(locations[1].name, gamefile::Cp1251FromUtf8("Сад"));
    // Every other game, whichever tool and copy it came from, must equal the first in all its
    // locations.
    for (size_t i = 1; i < games.size(); ++i)
        EXPECT_EQ(games[i].locations, locations) << copies[i / 2];
}

TEST_F(ScribeTextTest, DeclarationsReadInEitherEncoding) {
    std::string windows = dir.Write("decl-1251.vbs", WindowsCopy(kDeclarations)).string();
    std::string unicode = dir.Write("decl-utf8.vbs", kDeclarations).string();
    for (const std::string& declarations : {windows, unicode}) {
        std::string built = declarations + ".gam";
        // The third argument of orb-build-game names the declarations file; the game text is the
        // Linux copy each time.
        ProgramRun build = RunProgram(ORB_BUILD_GAME_PATH, {copies[0], built, declarations});
        EXPECT_EQ(build.exitCode, 0) << build.err;
        EXPECT_EQ(Read(built).declarations, WindowsCopy(kDeclarations)) << declarations;
    }
}

TEST_F(ScribeTextTest, CharactersAGameCannotHoldAreNamed) {
    // The printed text is a single character, given as its UTF-8 bytes, that Windows-1251 cannot
    // hold.
    std::string text = dir.Write("star.txt", "#Начало\npl '\xE2\x98\x85'\n-\n").string();
    ProgramRun build = RunProgram(ORB_BUILD_GAME_PATH, {text, text + ".gam"});
    // The build still succeeds; the lost character only shows up as a count in a warning on
    // standard error.
    EXPECT_EQ(build.exitCode, 0);
    EXPECT_NE(build.err.find("1 characters have no Windows-1251 form"), std::string::npos)
        << build.err;
}

TEST_F(ScribeTextTest, ExportsAreWindows1251UnlessUtf8IsAsked) {
    std::string game = dir.path().string() + "/game.gam";
    ASSERT_EQ(RunProgram(ORB_BUILD_GAME_PATH, {copies[0], game}).exitCode, 0);
    std::string old = (dir / "old.txt").string();
    std::string today = (dir / "today.txt").string();
    // Without --encoding the SCRIBE export is Windows-1251 with CR LF; with utf-8 it must be
    // exactly the same text converted to UTF-8.
    EXPECT_EQ(RunProgram(KILN_PATH, {"--export-scribe", game, old}).exitCode, 0);
    ProgramRun run = RunProgram(KILN_PATH, {"--export-scribe", game, today, "--encoding", "utf-8"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(dir.Read("old.txt").starts_with(gamefile::Cp1251FromUtf8("#Начало\r\n")));
    EXPECT_EQ(dir.Read("today.txt"), gamefile::Utf8FromCp1251(dir.Read("old.txt")));
    // The encoding name is accepted in either letter case, and the readable export starts with the
    // first location's heading.
    EXPECT_EQ(RunProgram(KILN_PATH, {"--export-text", game, today, "--encoding", "UTF-8"}).exitCode,
              0);
    EXPECT_TRUE(dir.Read("today.txt").starts_with("Название локации: Начало\r\n"));
    // Both exports read back as one game.
    ASSERT_EQ(
        RunProgram(KILN_PATH, {"--export-scribe", game, today, "--encoding", "utf-8"}).exitCode, 0);
    std::string fromOld = (dir / "from-old.gam").string();
    std::string fromToday = (dir / "from-today.gam").string();
    ASSERT_EQ(RunProgram(KILN_PATH, {"--import-scribe", old, fromOld}).exitCode, 0);
    ASSERT_EQ(RunProgram(KILN_PATH, {"--import-scribe", today, fromToday}).exitCode, 0);
    EXPECT_EQ(Read(fromToday).locations, Read(fromOld).locations);
    EXPECT_EQ(Read(fromOld).locations.at(1).name, gamefile::Cp1251FromUtf8("Сад"));
}

TEST_F(ScribeTextTest, AnEncodingIsRefusedWhereNothingIsWrittenOrUnknown) {
    std::string game = dir.path().string() + "/game.gam";
    ASSERT_EQ(RunProgram(ORB_BUILD_GAME_PATH, {copies[0], game}).exitCode, 0);
    // --stats writes no text, so asking it for an encoding is a usage error with status 2, as is
    // an unknown encoding name such as koi8-r.
    EXPECT_EQ(RunProgram(KILN_PATH, {"--stats", game, "--encoding", "utf-8"}).exitCode, 2);
    EXPECT_EQ(
        RunProgram(KILN_PATH, {"--export-scribe", game, game + ".txt", "--encoding", "koi8-r"})
            .exitCode,
        2);
}

} // namespace
