#include "document_fixtures.h"
#include "editor/document/location_commands.h"
#include "editor/document/text_export.h"
#include "gamefile/cp1251.h"
#include "scripted_frontend.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using testing_support::Fill;
using testing_support::ScriptedFrontend;
using testing_support::TempDir;
using Names = std::vector<std::string>;

class TextExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Multi-line texts, apostrophes, an empty location, gapped action
        // slots (one empty name holding code), and a description ending in a
        // line break.
        Fill(document,
             {{"Дом",
               "Старый дом.\nЕго 'крыша' течёт.",
               "if a=1:\n  p 'да'\nend",
               {{"Войти 'внутрь'", "goto 'Зал'\n*pl 'x'"}, {"", "p 'скрыто'"}, {"Уйти", ""}}},
              {"Пусто", "", "", {}},
              {"Конец", "Текст\n", "", {}}});
    }
    GameDocument document;
    ScriptedFrontend frontend;
    TempDir dir;
};

TEST_F(TextExportTest, TheReadableReportByteForByte) {
    std::string expected = "Название локации: Дом\n" + std::string(21, '~') +
                           "\n"
                           "Описание локации:\n"
                           "\n"
                           "\tСтарый дом.\n"
                           "\tЕго 'крыша' течёт.\n"
                           "\n"
                           "Выполнить при посещении:\n"
                           "\tif a=1:\n"
                           "\t  p 'да'\n"
                           "\tend\n"
                           "\n"
                           "Действия на локации:\n"
                           "\tВойти 'внутрь':\n"
                           "\t\tgoto 'Зал'\n"
                           "\t\t*pl 'x'\n"
                           "\tУйти:\n"
                           "\n"
                           "------------ Конец Локации ---------------\n"
                           "\n"
                           "Название локации: Пусто\n" +
                           std::string(23, '~') +
                           "\n"
                           "Описание локации:\n"
                           "\n"
                           "\n"
                           "Выполнить при посещении:\n"
                           "\n"
                           "Действия на локации:\n"
                           "\n"
                           "------------ Конец Локации ---------------\n"
                           "\n"
                           "Название локации: Конец\n" +
                           std::string(23, '~') +
                           "\n"
                           "Описание локации:\n"
                           "\n"
                           "\tТекст\n"
                           "\t\n"
                           "\n"
                           "Выполнить при посещении:\n"
                           "\n"
                           "Действия на локации:\n"
                           "\n"
                           "------------ Конец Локации ---------------\n"
                           "\n";
    ASSERT_TRUE(ExportReadableText(document, frontend, dir / "out.txt"));
    EXPECT_EQ(dir.Read("out.txt"), testing_support::GameText(expected));
}

TEST_F(TextExportTest, TheScribeTextByteForByte) {
    std::string expected = "#Дом\n"
                           "*PL 'Старый дом.'\n"
                           "*P 'Его ''крыша'' течёт.'\n"
                           "\n"
                           "ACT 'Войти ''внутрь''':\n"
                           "goto 'Зал'\n"
                           "*pl 'x'\n"
                           "END\n"
                           "ACT 'Уйти':\n"
                           "END\n"
                           "if a=1:\n"
                           "  p 'да'\n"
                           "end\n"
                           "------------ Конец Локации ---------------\n"
                           "\n"
                           "#Пусто\n"
                           "\n"
                           "------------ Конец Локации ---------------\n"
                           "\n"
                           "#Конец\n"
                           "*PL 'Текст'\n"
                           "*P ''\n"
                           "\n"
                           "------------ Конец Локации ---------------\n"
                           "\n";
    ASSERT_TRUE(ExportScribeText(document, frontend, dir / "out.txt"));
    EXPECT_EQ(dir.Read("out.txt"), testing_support::GameText(expected));
}

TEST_F(TextExportTest, ExportsFollowTheListAndChangeNeitherPathNorModified) {
    ASSERT_TRUE(document.SetOrder(SwappedOrder(document, 1, 2)));
    document.SetModified(false);
    std::filesystem::path path = document.FilePath();
    ASSERT_TRUE(ExportScribeText(document, frontend, dir / "out"));
    std::string text = dir.Read("out"); // written to exactly the path given
    EXPECT_LT(text.find(gamefile::Cp1251FromUtf8("#Конец")),
              text.find(gamefile::Cp1251FromUtf8("#Пусто")));
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.FilePath(), path);
    EXPECT_EQ(frontend.statuses, (Names{"33% сохранено", "66% сохранено", "100% сохранено",
                                        "Квест успешно сохранен!"}));
}

TEST_F(TextExportTest, AnExportThatCannotBeWrittenIsReported) {
    for (auto exporter : {ExportReadableText, ExportScribeText}) {
        ScriptedFrontend failing;
        EXPECT_FALSE(exporter(document, failing, dir / "missing" / "out.txt"));
        EXPECT_EQ(failing.MessageTexts(), Names{"Ошибка при сохранении квеста!"});
        EXPECT_EQ(failing.messages[0].title, "Ошибка");
    }
}

} // namespace
} // namespace kiln
