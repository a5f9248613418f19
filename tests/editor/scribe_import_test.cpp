#include "document_fixtures.h"
#include "editor/document/scribe_import.h"
#include "editor/document/text_export.h"
#include "gamefile/cp1251.h"
#include "scripted_frontend.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using testing_support::Fill;
using testing_support::ListNames;
using testing_support::ScriptedFrontend;
using testing_support::TempDir;
using testing_support::Utf8;
using Names = std::vector<std::string>;

class ScribeImportTest : public ::testing::Test {
protected:
    // Writes UTF-8 lines as a Windows-1251 file with CR LF line ends.
    std::filesystem::path WriteText(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += gamefile::Cp1251FromUtf8(line) + "\r\n";
        return dir.Write("in.txt", text);
    }

    TempDir dir;
    GameDocument document;
    ScriptedFrontend frontend;
};

TEST_F(ScribeImportTest, CutsTheTextIntoBlocks) {
    auto path = WriteText({"Текст до первой локации", "-", "  #  Зал  ", "\t*pl 'Большой зал'",
                           "    if a:", "#не локация", "\tend",
                           "------------ Конец Локации ---------------", "и текст между блоками",
                           "#Кухня", "-- конец с текстом", "#Сад", "", "p 1", "-"});
    ASSERT_EQ(ImportScribeText(document, frontend, path), OpenResult::Opened);
    EXPECT_EQ(ListNames(document), (Names{"Зал", "Кухня", "Сад"}));
    const auto& locations = document.Locations();
    EXPECT_EQ(Utf8(locations[0].visit), "*pl 'Большой зал'\r\nif a:\r\n#не локация\r\nend\r\n");
    EXPECT_EQ(locations[1].visit, "");
    EXPECT_EQ(locations[2].visit, "\r\np 1\r\n");
    for (const Location& location : locations) {
        EXPECT_EQ(location.description, "");
        EXPECT_EQ(location.actions, Location().actions);
    }
    EXPECT_EQ(document.Password(), "No");
    EXPECT_EQ(document.FilePath().filename(), "NoName.gam");
    EXPECT_TRUE(document.Untitled());
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(frontend.statuses, (Names{"33% загружено", "66% загружено", "100% загружено"}));
    EXPECT_TRUE(frontend.messages.empty());
}

TEST_F(ScribeImportTest, ReadsBackTheScribeExport) {
    Fill(document,
         {{"Начало", "Две\nстроки", "  p 'в'", {{"Идти", "\tgoto 'Сад'"}}}, {"Сад", "", "", {}}});
    ASSERT_TRUE(ExportScribeText(document, frontend, dir / "game.txt"));
    GameDocument imported;
    ASSERT_EQ(ImportScribeText(imported, frontend, dir / "game.txt"), OpenResult::Opened);
    EXPECT_EQ(ListNames(imported), ListNames(document));
    EXPECT_EQ(Utf8(imported.Locations()[0].visit), "*PL 'Две'\r\n*P 'строки'\r\n\r\n"
                                                   "ACT 'Идти':\r\ngoto 'Сад'\r\nEND\r\np 'в'\r\n");
    EXPECT_EQ(imported.Locations()[1].visit, "\r\n");
}

TEST_F(ScribeImportTest, AnUnclosedLastBlockFailsAfterTheBlocksBeforeIt) {
    auto path = WriteText({"#Один", "p 1", "-", "#Два", "p 2"});
    EXPECT_EQ(ImportScribeText(document, frontend, path), OpenResult::Failed);
    EXPECT_EQ(frontend.MessageTexts(), Names{"Ошибка при конвертации файла!"});
    EXPECT_EQ(frontend.messages[0].title, "Ошибка");
    EXPECT_EQ(frontend.messages[0].icon, MessageIcon::Error);
    // Sized by the blocks read: no location without a name.
    EXPECT_EQ(ListNames(document), Names{"Один"});
}

TEST_F(ScribeImportTest, ATextWithoutALocationIsRefusedAndTheDocumentKept) {
    Fill(document, {{"Мой", "текст", "", {}}});
    document.MarkModified();
    const std::vector<std::vector<std::string>> texts = {
        {"просто текст", "-", "ещё"},
        {},
        {"#Открыт", "p 1", "#не закрыт и этот"},
    };
    for (const auto& lines : texts) {
        ScriptedFrontend refused;
        EXPECT_EQ(ImportScribeText(document, refused, WriteText(lines)), OpenResult::Failed);
        EXPECT_EQ(refused.MessageTexts(), Names{"Ошибка при конвертации файла!"});
        EXPECT_TRUE(refused.questions.empty()); // not even asked to save
        EXPECT_EQ(ListNames(document), Names{"Мой"});
        EXPECT_TRUE(document.Modified());
    }
    EXPECT_EQ(ImportScribeText(document, frontend, dir / "missing.txt"), OpenResult::Failed);
    EXPECT_EQ(ListNames(document), Names{"Мой"});
}

TEST_F(ScribeImportTest, AsksAboutUnsavedChangesFirst) {
    Fill(document, {{"Мой", "", "", {}}});
    document.MarkModified();
    frontend.answers = {Answer::Cancel};
    EXPECT_EQ(ImportScribeText(document, frontend, WriteText({"#A", "-"})), OpenResult::Cancelled);
    EXPECT_EQ(ListNames(document), Names{"Мой"});
    frontend.answers = {Answer::No};
    EXPECT_EQ(ImportScribeText(document, frontend, WriteText({"#A", "-"})), OpenResult::Opened);
    EXPECT_EQ(ListNames(document), Names{"A"});
}

} // namespace
} // namespace kiln
