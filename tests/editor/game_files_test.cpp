/*
 * Tests the file operations over a GameDocument: saving, loading with a password, Save As, New,
 * and merging another game into the open one. Every dialog goes through a ScriptedFrontend. It
 * answers file choices, texts and questions from queues the test fills in advance, and it records
 * every status, repaint, prompt, question, message and file dialog for the test to check. Each
 * test works in its own TempDir. Results are checked both on the document and by reading the
 * written file back with gamefile::ReadGameFile.
 */
#include "document_fixtures.h"
#include "editor/document/game_files.h"
#include "editor/document/location_commands.h"
#include "gamefile/coding.h"
#include "gamefile/cp1251.h"
#include "gamefile/text_lines.h"
#include "gamefile/version.h"
#include "scripted_frontend.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using namespace gamefile::literals;
using testing_support::Fill;
using testing_support::ListNames;
using testing_support::MakeGame;
using testing_support::ScriptedFrontend;
using testing_support::TempDir;
using Names = std::vector<std::string>;

class GameFilesTest : public ::testing::Test {
protected:
    // A document of three locations with multi-line texts and declarations.
    void FillSample() {
        // Дом has an unnamed slot between two named ones and Сад has a blank description, so a
        // save and load round trip must keep gaps and blanks.
        Fill(document, {{"Начало", "Первая\nвторая", "p 1\n", {{"Идти", "goto 'Дом'"}}},
                        {"Дом", "", "", {{"а", ""}, {"", ""}, {"в", "p 'в'"}}},
                        {"Сад", "  ", "", {}}});
        document.SetDeclarations("Sub A\r\nEnd Sub");
    }

    // LoadGameDocument takes a string path, as a command line gives it, so tests pass paths
    // through this helper.
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    TempDir dir;
    GameDocument document;
    ScriptedFrontend frontend;
};

// With progress on, a save reports one status per location, as an integer percentage: 33, 66, 100
// for three. It then shows the success text, repaints once per location and clears the modified
// flag.
TEST_F(GameFilesTest, SavesInTheGameFileLayoutWithProgress) {
    FillSample();
    document.MarkModified();
    ASSERT_TRUE(SaveGameDocument(document, frontend, dir / "a.gam", "No", true));
    EXPECT_EQ(frontend.statuses, (Names{"33% сохранено", "66% сохранено", "100% сохранено",
                                        "Квест успешно сохранен!"}));
    EXPECT_EQ(frontend.repaints, 3);
    EXPECT_FALSE(document.Modified());

    std::string bytes = dir.Read("a.gam");
    std::vector<std::string_view> lines = gamefile::SplitCrLf(bytes);
    // 30 header lines, 43 lines per location and one empty piece after the final CR LF make 30 +
    // 129 + 1 = 160.
    ASSERT_EQ(lines.size(), 30u + 43u * 3u + 1u); // the last line ends with CR LF too
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], gamefile::EncodeText("No"));
    EXPECT_EQ(lines[2], gamefile::kVersionText);
    EXPECT_EQ(gamefile::DecodeText(lines[3]), "Sub A\r\nEnd Sub");
    // The "\n" given to Fill comes back as "\r\n" once the stored line is decoded.
    EXPECT_EQ(gamefile::DecodeText(lines[31]), "Первая\r\nвторая"_cp);
    gamefile::GameFileResult read = gamefile::ReadGameFile(dir / "a.gam");
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->locations, document.Locations());
}

// A game saved with the password "No" opens without any prompt. It shows load progress and takes
// its path from the file, so it is titled and unmodified.
TEST_F(GameFilesTest, OpensWhatItSavedWithoutAPrompt) {
    FillSample();
    ASSERT_TRUE(SaveGameDocument(document, frontend, dir / "a.gam", "No", true));
    GameDocument opened;
    ScriptedFrontend openFrontend;
    ASSERT_EQ(LoadGameDocument(opened, openFrontend, PathOf("a.gam")), OpenResult::Opened);
    EXPECT_EQ(opened.Locations(), document.Locations());
    EXPECT_EQ(ListNames(opened), ListNames(document));
    EXPECT_FALSE(opened.Untitled());
    EXPECT_EQ(opened.Declarations(), "Sub A\r\nEnd Sub");
    EXPECT_EQ(opened.Password(), "No");
    EXPECT_EQ(opened.FilePath(), dir / "a.gam");
    EXPECT_FALSE(opened.Modified());
    EXPECT_TRUE(openFrontend.prompts.empty());
    EXPECT_EQ(openFrontend.statuses, (Names{"33% загружено", "66% загружено", "100% загружено"}));
}

// The two-argument save writes to the document's own path. The file follows the current list
// order, so after B's removal C and D are written at 1 and 2.
TEST_F(GameFilesTest, TheSaveFollowsTheListOrder) {
    Fill(document, {{"A", "", "", {}}, {"B", "", "", {}}, {"C", "", "", {}}, {"D", "", "", {}}});
    document.RemoveLocations({document.IdAt(1)});
    document.SetFilePath(dir / "order.gam");
    ASSERT_TRUE(SaveGameDocument(document, frontend));
    gamefile::GameFileResult read = gamefile::ReadGameFile(document.FilePath());
    ASSERT_TRUE(read.game);
    ASSERT_EQ(read.game->locations.size(), 3u);
    EXPECT_EQ(read.game->locations[1].name, "C");
    EXPECT_EQ(read.game->locations[2].name, "D");
}

// The password comparison is case-sensitive. "секрет" is rejected and asked again, with the
// rejected answer as the new prompt's initial text. The first prompt starts from a fixed text.
TEST_F(GameFilesTest, APasswordIsAskedUntilItIsGivenExactly) {
    FillSample();
    ASSERT_TRUE(SaveGameDocument(document, frontend, dir / "p.gam", "Секрет"_cp, true));
    GameDocument opened;
    ScriptedFrontend openFrontend;
    openFrontend.texts = {"секрет", "Секрет"};
    ASSERT_EQ(LoadGameDocument(opened, openFrontend, PathOf("p.gam")), OpenResult::Opened);
    ASSERT_EQ(openFrontend.prompts.size(), 2u);
    EXPECT_EQ(openFrontend.prompts[0].text, "Введите пароль");
    EXPECT_EQ(openFrontend.prompts[0].title, "Пароль");
    EXPECT_EQ(openFrontend.prompts[0].initial, "<Opqbgfkg>");
    EXPECT_EQ(openFrontend.prompts[1].initial, "секрет");
    EXPECT_EQ(opened.Password(), "Секрет"_cp);
    EXPECT_EQ(opened.Locations(), document.Locations());
}

// After one wrong answer, both an empty answer and a cancelled prompt give Cancelled with no
// message. Loading has already replaced "Старый" with a new document, and that new document is
// what remains.
TEST_F(GameFilesTest, AnEmptyPasswordAnswerLeavesANewDocumentSilently) {
    FillSample();
    ASSERT_TRUE(SaveGameDocument(document, frontend, dir / "p.gam", "x", true));
    for (std::optional<std::string> answer :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        ScriptedFrontend openFrontend;
        openFrontend.texts = {"y", answer};
        GameDocument opened;
        Fill(opened, {{"Старый", "", "", {}}});
        EXPECT_EQ(LoadGameDocument(opened, openFrontend, PathOf("p.gam")), OpenResult::Cancelled);
        EXPECT_EQ(ListNames(opened), Names{"Начало"});
        EXPECT_EQ(opened.FilePath().filename(), "NoName.gam");
        EXPECT_TRUE(openFrontend.messages.empty());
    }
}

// A file cut short after the password, a count that is not a number, and a file that is not there
// each give Failed and one error message.
TEST_F(GameFilesTest, AFileThatIsNotAGameFailsWithTheLoadMessage) {
    dir.Write("short.gam", "3\r\n" + gamefile::EncodeText("No") + "\r\n");
    dir.Write("count.gam", "x\r\n" + gamefile::EncodeText("No") + "\r\n");
    for (const char* name : {"short.gam", "count.gam", "missing.gam"}) {
        ScriptedFrontend openFrontend;
        GameDocument opened;
        EXPECT_EQ(LoadGameDocument(opened, openFrontend, PathOf(name)), OpenResult::Failed) << name;
        ASSERT_EQ(openFrontend.messages.size(), 1u) << name;
        EXPECT_EQ(openFrontend.messages[0].text, "Ошибка при загрузке квеста!");
        EXPECT_EQ(openFrontend.messages[0].title, "Ошибка");
        EXPECT_EQ(openFrontend.messages[0].icon, MessageIcon::Error);
        // Never a half-read table: the new document of the open stays.
        EXPECT_EQ(ListNames(opened), Names{"Начало"}) << name;
        EXPECT_EQ(opened.FilePath().filename(), "NoName.gam");
    }
}

// Surrounding double quotes are removed from the path before the file is opened, so a path with a
// space opens.
TEST_F(GameFilesTest, AQuotedCommandLinePathIsUnquoted) {
    FillSample();
    ASSERT_TRUE(SaveGameDocument(document, frontend, dir / "a b.gam", "No", false));
    GameDocument opened;
    EXPECT_EQ(LoadGameDocument(opened, frontend, "\"" + PathOf("a b.gam") + "\""),
              OpenResult::Opened);
    EXPECT_EQ(opened.FilePath(), dir / "a b.gam");
}

// Saving into a directory that does not exist fails. It reports an error, keeps the modified flag,
// and never shows the success status.
TEST_F(GameFilesTest, AFailedSaveIsReportedAndKeepsTheOldFileAndModified) {
    FillSample();
    document.MarkModified();
    EXPECT_FALSE(SaveGameDocument(document, frontend, dir / "missing" / "a.gam", "No", true));
    EXPECT_EQ(frontend.MessageTexts(), Names{"Ошибка при сохранении квеста!"});
    EXPECT_EQ(frontend.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(document.Modified());
    EXPECT_NE(frontend.statuses.back(), "Квест успешно сохранен!");

    // A target that cannot be replaced keeps its old bytes.
    std::filesystem::create_directory(dir / "folder.gam");
    EXPECT_FALSE(SaveGameDocument(document, frontend, dir / "folder.gam", "No", true));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.gam"));
}

// Without progress a save shows no statuses and leaves the modified flag as it was.
TEST_F(GameFilesTest, ASaveWithoutProgressShowsNothingAndKeepsModified) {
    FillSample();
    document.MarkModified();
    ASSERT_TRUE(SaveGameDocument(document, frontend, dir / "t.gam", "No", false));
    EXPECT_TRUE(frontend.statuses.empty());
    EXPECT_TRUE(document.Modified());
}

// Save As asks for a file, then a password, and adopts both. The ".gam" extension is added unless
// the name already ends in lowercase ".gam", so "a.GAM" becomes "a.GAM.gam".
TEST_F(GameFilesTest, SaveAsAddsTheExtensionAndSetsThePassword) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    for (Case c :
         {Case{"мой квест", "мой квест.gam"}, Case{"a.GAM", "a.GAM.gam"}, Case{"b.gam", "b.gam"}}) {
        frontend.files = {dir / c.chosen};
        frontend.texts = {"пароль"};
        ASSERT_TRUE(SaveGameDocumentAs(document, frontend));
        EXPECT_TRUE(std::filesystem::exists(dir / c.written)) << c.written;
        EXPECT_EQ(document.FilePath(), dir / c.written);
        EXPECT_EQ(document.Password(), "пароль"_cp);
        EXPECT_FALSE(document.Untitled());
    }
    EXPECT_EQ(frontend.fileDialogs[0].title, "Сохранить квест");
    EXPECT_EQ(frontend.fileDialogs[0].text, "Файлы игр (*.gam)");
    EXPECT_EQ(frontend.prompts[0].text, "Введите пароль");
    EXPECT_EQ(frontend.prompts[0].title, "Пароль");
    // A game without password shows an empty box, not the stored "No"; a
    // game with one shows it.
    EXPECT_EQ(frontend.prompts[0].initial, "");
    EXPECT_EQ(frontend.prompts[1].initial, "пароль");
}

// An empty password answer is stored as "No", both in the document and in the written file.
TEST_F(GameFilesTest, SaveAsWithAnEmptyPasswordSavesWithoutOne) {
    frontend.files = {dir / "x"};
    frontend.texts = {""};
    ASSERT_TRUE(SaveGameDocumentAs(document, frontend));
    gamefile::GameFileResult read = gamefile::ReadGameFile(dir / "x.gam");
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->Password(), "No");
    EXPECT_EQ(document.Password(), "No");
}

// The first call is cancelled at the file dialog. The second picks a file but cancels at the
// password. Neither writes anything, and the path and modified flag stay unchanged.
TEST_F(GameFilesTest, SaveAsCancelledAtTheDialogOrThePasswordSavesNothing) {
    document.MarkModified();
    frontend.files = {std::nullopt, dir / "x"};
    frontend.texts = {std::nullopt};
    EXPECT_FALSE(SaveGameDocumentAs(document, frontend));
    EXPECT_FALSE(SaveGameDocumentAs(document, frontend));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.gam"));
    EXPECT_EQ(document.FilePath().filename(), "NoName.gam");
    EXPECT_TRUE(document.Modified());
}

// Refusing the overwrite question returns false and leaves the old bytes. Choosing "taken" gets
// the extension, hits the same file and asks again; this time the answer is Yes. The question
// names the full path, extension included.
TEST_F(GameFilesTest, SaveAsOntoAnExistingFileAsksFirst) {
    FillSample();
    std::string old(7000, 'x');
    dir.Write("taken.gam", old);
    frontend.files = {dir / "taken.gam", dir / "taken"};
    frontend.answers = {Answer::No, Answer::Yes};
    frontend.texts = {""};
    EXPECT_FALSE(SaveGameDocumentAs(document, frontend));
    EXPECT_EQ(dir.Read("taken.gam"), old);
    EXPECT_TRUE(SaveGameDocumentAs(document, frontend));
    ASSERT_EQ(frontend.questions.size(), 2u);
    EXPECT_EQ(frontend.questions[1].text,
              "Файл \"" + (dir / "taken.gam").string() + "\" уже существует. Заменить его?");
    EXPECT_EQ(frontend.questions[1].title, "Сохранить квест");
    EXPECT_TRUE(gamefile::ReadGameFile(dir / "taken.gam").game);
    // The replaced file is kept one generation back.
    EXPECT_EQ(dir.Read("taken.gam.bak"), old);
}

// A document still untitled at a path where another file lies never writes there. The save goes to
// the Save As dialog instead, and cancelling it returns false.
TEST_F(GameFilesTest, AnUntitledGameNeverTakesOverAFileAtItsPath) {
    // "NoName.gam" of a new game where another game already lies.
    FillSample();
    document.SetFilePath(dir / "NoName.gam");
    document.MarkModified();
    std::string other(7000, 'o');
    dir.Write("NoName.gam", other);
    frontend.files = {std::nullopt};
    EXPECT_FALSE(SaveGameDocument(document, frontend));
    EXPECT_EQ(dir.Read("NoName.gam"), other);
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(frontend.fileDialogs.size(), 1u);

    // "Сохранить как..." takes over, and from then on the game has its own file.
    frontend.files = {dir / "мой"};
    frontend.texts = {""};
    ASSERT_TRUE(SaveGameDocument(document, frontend));
    EXPECT_EQ(document.FilePath(), dir / "мой.gam");
    EXPECT_FALSE(document.Modified());
    document.MarkModified();
    ASSERT_TRUE(SaveGameDocument(document, frontend));
    EXPECT_EQ(frontend.fileDialogs.size(), 2u);
    EXPECT_EQ(dir.Read("NoName.gam"), other);
}

// When nothing lies at the untitled path, the save writes there directly and the document becomes
// titled.
TEST_F(GameFilesTest, AnUntitledGameSavesToAFreePathWithoutADialog) {
    FillSample();
    document.SetFilePath(dir / "NoName.gam");
    ASSERT_TRUE(SaveGameDocument(document, frontend));
    EXPECT_TRUE(gamefile::ReadGameFile(dir / "NoName.gam").game);
    EXPECT_FALSE(document.Untitled());
    // Its own file now: saved again without a question.
    ASSERT_TRUE(SaveGameDocument(document, frontend));
    EXPECT_TRUE(frontend.fileDialogs.empty());
}

// With progress, each save over an existing file first keeps its previous bytes in the ".bak" file
// beside it. Only one generation is kept, and the first save of a new file makes none.
TEST_F(GameFilesTest, TheAuthorsSavesKeepThePreviousVersionAndWorkCopiesDoNot) {
    Fill(document, {{"Первая", "", "", {}}});
    document.SetFilePath(dir / "g.gam");
    ASSERT_TRUE(SaveGameDocument(document, frontend));
    EXPECT_FALSE(std::filesystem::exists(dir / "g.gam.bak"));
    std::string first = dir.Read("g.gam");
    document.SetName(document.IdAt(0), "Вторая"_cp);
    ASSERT_TRUE(SaveGameDocument(document, frontend));
    EXPECT_EQ(dir.Read("g.gam.bak"), first);
    std::string second = dir.Read("g.gam");
    document.SetName(document.IdAt(0), "Третья"_cp);
    ASSERT_TRUE(SaveGameDocument(document, frontend));
    EXPECT_EQ(dir.Read("g.gam.bak"), second); // one generation
    // A save without progress (autosave, test run) leaves the backup alone.
    ASSERT_TRUE(SaveGameDocument(document, frontend, dir / "g.gam", "No", false));
    EXPECT_EQ(dir.Read("g.gam.bak"), second);
    // BackupPath appends ".bak" to the full file name rather than replacing the extension.
    EXPECT_EQ(BackupPath(dir / "g.gam"), dir / "g.gam.bak");
}

// With unsaved changes, New asks its question first. Cancel keeps the document and returns false.
// Yes saves to the current path and then resets. No resets without saving. Any reset gives the
// password "No" and empty declarations.
TEST_F(GameFilesTest, NewAsksAboutUnsavedChanges) {
    FillSample();
    document.SetFilePath(dir / "old.gam");
    document.MarkModified();

    frontend.answers = {Answer::Cancel};
    EXPECT_FALSE(NewGameDocument(document, frontend));
    EXPECT_EQ(document.LocationCount(), 3u);
    EXPECT_EQ(frontend.questions[0].text, "Сохранить изменения в квесте?");
    EXPECT_EQ(frontend.questions[0].title, "Новый квест");

    frontend.answers = {Answer::Yes};
    EXPECT_TRUE(NewGameDocument(document, frontend));
    EXPECT_TRUE(std::filesystem::exists(dir / "old.gam"));
    EXPECT_EQ(ListNames(document), Names{"Начало"});
    EXPECT_FALSE(document.Modified());

    document.MarkModified();
    frontend.answers = {Answer::No};
    EXPECT_TRUE(NewGameDocument(document, frontend));
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.Password(), "No");
    EXPECT_EQ(document.Declarations(), "");
}

// When the save that Yes asks for fails, New returns false. It shows the save error and keeps the
// document with its modified flag.
TEST_F(GameFilesTest, NewKeepsTheDocumentWhenTheSaveItAskedForFails) {
    FillSample();
    document.SetFilePath(dir / "missing" / "old.gam");
    document.MarkModified();
    frontend.answers = {Answer::Yes};
    EXPECT_FALSE(NewGameDocument(document, frontend));
    EXPECT_EQ(frontend.MessageTexts(), Names{"Ошибка при сохранении квеста!"});
    EXPECT_EQ(document.LocationCount(), 3u);
    EXPECT_TRUE(document.Modified());
}

// Opening over a modified document asks the save question first. Cancel keeps the current content,
// unlike a cancelled password, which leaves a new document.
TEST_F(GameFilesTest, OpenCancelledAtTheSaveQuestionKeepsTheDocument) {
    FillSample();
    ASSERT_TRUE(SaveGameDocument(document, frontend, dir / "a.gam", "No", false));
    Fill(document, {{"Другой", "", "", {}}});
    document.MarkModified();
    frontend.answers = {Answer::Cancel};
    EXPECT_EQ(LoadGameDocument(document, frontend, PathOf("a.gam")), OpenResult::Cancelled);
    EXPECT_EQ(ListNames(document), Names{"Другой"});
}

class MergeTest : public GameFilesTest {
protected:
    // Writes the file with gamefile::WriteGameFile, bypassing GameDocument. The declarations are
    // converted from UTF-8 to CP1251.
    void WriteGame(const std::string& name,
                   std::initializer_list<testing_support::LocationSpec> given,
                   const std::string& declarations = "", const std::string& password = "No") {
        gamefile::GameFile game = MakeGame(given, password);
        game.declarations = gamefile::Cp1251FromUtf8(declarations);
        ASSERT_TRUE(gamefile::WriteGameFile(dir / name, game));
    }

    // The merge as the windows make it: read, then appended as one step.
    OpenResult Merge(const std::string& name) {
        // ReadMergedGame only reads and prepares the locations. The document changes afterwards,
        // through one InsertLocations and one SetDeclarations.
        MergedGame merged = ReadMergedGame(document, frontend, dir / name);
        if (merged.result == OpenResult::Opened) {
            // Inserting at LocationCount appends after every current location.
            document.InsertLocations(static_cast<int>(document.LocationCount()),
                                     std::move(merged.locations));
            document.SetDeclarations(
                JoinDeclarations(document.Declarations(), merged.declarations));
        }
        return merged.result;
    }
};

// The merged game's first location is dropped, its description "чужое" included. The others are
// appended in file order. Progress counts the four locations added. The declarations are joined
// with CR LF, and the path and password stay the document's own.
TEST_F(MergeTest, AddsAllButTheFirstLocationAndJoinsTheDeclarations) {
    Fill(document, {{"Начало", "", "", {}}, {"Дом", "", "", {}}, {"Сад", "", "", {}}});
    document.SetDeclarations("Sub A\r\nEnd Sub");
    document.SetFilePath(dir / "mine.gam");
    WriteGame("other.gam",
              {{"Начало", "чужое", "", {}},
               {"Лес", "лес", "", {}},
               {"Река", "", "", {}},
               {"Поле", "", "", {}},
               {"Гора", "", "", {{"Лезть", "p 1"}}}},
              "Sub B\r\nEnd Sub");
    ASSERT_EQ(Merge("other.gam"), OpenResult::Opened);
    EXPECT_EQ(ListNames(document), (Names{"Начало", "Дом", "Сад", "Лес", "Река", "Поле", "Гора"}));
    EXPECT_EQ(testing_support::Utf8(document.Locations()[3].description), "лес");
    EXPECT_EQ(document.Locations()[6].actions[0].reaction, "p 1");
    EXPECT_EQ(document.Locations()[0].description, "");
    EXPECT_EQ(document.Declarations(), "Sub A\r\nEnd Sub\r\nSub B\r\nEnd Sub");
    EXPECT_EQ(document.FilePath(), dir / "mine.gam");
    EXPECT_EQ(document.Password(), "No");
    EXPECT_EQ(frontend.statuses,
              (Names{"25% загружено", "50% загружено", "75% загружено", "100% загружено"}));
}

// Joining onto empty declarations gives the merged ones with nothing prepended. A one-location
// file adds no location.
TEST_F(MergeTest, DeclarationsMergedIntoNoneAreTakenUnchanged) {
    WriteGame("other.gam", {{"Начало", "", "", {}}}, "Sub B\r\nEnd Sub");
    ASSERT_EQ(Merge("other.gam"), OpenResult::Opened);
    EXPECT_EQ(document.Declarations(), "Sub B\r\nEnd Sub");
    EXPECT_EQ(document.LocationCount(), 1u);
}

// "КУХНЯ" clashes with "Кухня" ignoring case. Trace: "" and a cancelled prompt are each refused
// with a message and the name is asked again. "  Кладовая  " is trimmed and accepted. "сени"
// clashes with the "Сени" just merged, and the answer "Сени" clashes again before "Двор" is taken.
// The unnamed location is then renamed "Чердак".
TEST_F(MergeTest, ClashingNamesAreAskedAnewAndAnEmptyAnswerIsRefused) {
    Fill(document, {{"Начало", "", "", {}}, {"Кухня", "своя", "", {}}});
    WriteGame("other.gam", {{"Старт", "", "", {}},
                            {"КУХНЯ", "чужая", "", {}},
                            {"Сени", "", "", {}},
                            {"сени", "", "", {}},
                            {"", "", "", {}}});
    frontend.texts = {"", std::nullopt, "  Кладовая  ", "Сени", "Двор", "Чердак"};
    ASSERT_EQ(Merge("other.gam"), OpenResult::Opened);
    EXPECT_EQ(ListNames(document),
              (Names{"Начало", "Кухня", "Кладовая", "Сени", "Двор", "Чердак"}));
    // The renamed location keeps its content: "чужая" now sits under "Кладовая".
    EXPECT_EQ(testing_support::Utf8(document.Locations()[2].description), "чужая");

    ASSERT_EQ(frontend.prompts.size(), 6u);
    EXPECT_EQ(frontend.prompts[0].text,
              "Локация \"КУХНЯ\" уже существует!\r\nВведите новое название добавляемой локации");
    EXPECT_EQ(frontend.prompts[0].title, "Ошибка");
    EXPECT_EQ(frontend.prompts[0].initial, "КУХНЯ");
    // A name merged before counts, and so does a name given in answer.
    EXPECT_EQ(frontend.prompts[3].initial, "сени");
    EXPECT_EQ(frontend.prompts[4].initial, "Сени");
    // An empty name always clashes.
    EXPECT_EQ(frontend.prompts[5].initial, "");
    EXPECT_EQ(frontend.MessageTexts(), (Names{"Нельзя отменить переименование локации!",
                                              "Нельзя отменить переименование локации!"}));
    EXPECT_EQ(frontend.messages[0].icon, MessageIcon::Error);
}

// An empty password answer cancels the merge and adds nothing. The right password merges.
TEST_F(MergeTest, AProtectedGameIsMergedOnlyWithItsPassword) {
    WriteGame("other.gam", {{"Начало", "", "", {}}, {"Лес", "", "", {}}}, "", "тайна");
    frontend.texts = {""};
    EXPECT_EQ(Merge("other.gam"), OpenResult::Cancelled);
    EXPECT_EQ(document.LocationCount(), 1u);
    frontend.texts = {"тайна"};
    EXPECT_EQ(Merge("other.gam"), OpenResult::Opened);
    EXPECT_EQ(ListNames(document), (Names{"Начало", "Лес"}));
}

// The document holds kMaxLocations - 1 locations. Merging two more would pass the limit, so the
// merge fails with the load error and adds nothing, while one more reaches the limit exactly and
// is accepted.
TEST_F(MergeTest, AMergeBeyondWhatAGameFileHoldsIsRefused) {
    DocumentContent large;
    large.locations.resize(static_cast<size_t>(gamefile::kMaxLocations) - 1);
    for (size_t i = 0; i < large.locations.size(); ++i)
        large.locations[i].name = std::to_string(i);
    document.Replace(std::move(large));
    WriteGame("other.gam", {{"Начало", "", "", {}}, {"Лес", "", "", {}}, {"Река", "", "", {}}});
    EXPECT_EQ(Merge("other.gam"), OpenResult::Failed);
    EXPECT_EQ(frontend.MessageTexts(), Names{"Ошибка при загрузке квеста!"});
    EXPECT_EQ(document.LocationCount(), static_cast<size_t>(gamefile::kMaxLocations) - 1);
    // One more still fits.
    WriteGame("one.gam", {{"Начало", "", "", {}}, {"Лес", "", "", {}}});
    EXPECT_EQ(Merge("one.gam"), OpenResult::Opened);
}

// The count of 5 promises more than the file holds, so the read fails before the document is
// touched.
TEST_F(MergeTest, AFileThatCannotBeReadChangesNothing) {
    Fill(document, {{"Начало", "", "", {}}, {"Дом", "", "", {}}});
    dir.Write("bad.gam", "5\r\n" + gamefile::EncodeText("No") + "\r\n");
    EXPECT_EQ(Merge("bad.gam"), OpenResult::Failed);
    EXPECT_EQ(frontend.MessageTexts(), Names{"Ошибка при загрузке квеста!"});
    EXPECT_EQ(ListNames(document), (Names{"Начало", "Дом"}));
}

// SortedOrder keeps the first location in place and sorts the rest. The merged location is
// appended after the sorted ones, and the sorted order stays.
TEST_F(MergeTest, TheListOrderSurvivesAMerge) {
    Fill(document,
         {{"Начало", "", "", {}}, {"Б", "", "", {}}, {"А", "", "", {}}, {"В", "", "", {}}});
    ASSERT_TRUE(document.SetOrder(SortedOrder(document)));
    WriteGame("other.gam", {{"Начало", "", "", {}}, {"Г", "", "", {}}});
    ASSERT_EQ(Merge("other.gam"), OpenResult::Opened);
    EXPECT_EQ(ListNames(document), (Names{"Начало", "А", "Б", "В", "Г"}));
}

} // namespace
} // namespace kiln
