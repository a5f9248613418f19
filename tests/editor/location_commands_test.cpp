#include "document_fixtures.h"
#include "editor/document/location_commands.h"
#include "gamefile/cp1251.h"
#include "scripted_frontend.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using namespace gamefile::literals;
using testing_support::Fill;
using testing_support::ListNames;
using testing_support::ScriptedFrontend;
using Names = std::vector<std::string>;

class LocationCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fill(document, {{"Начало", "", "", {}},
                        {"Кухня", "еда", "", {{"Есть", "p 1"}, {"Пить", ""}}},
                        {"Дом \"у моря\"", "", "", {}}});
    }
    GameDocument document;
    ScriptedFrontend frontend;
};

TEST_F(LocationCommandsTest, CreateTrimsTheNameAndAsksAgainOnAClashInAnyCase) {
    frontend.texts = {"  кухня ", " Столовая "};
    CommandResult result = CreateLocationCommand(document, frontend);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.select, 3);
    EXPECT_EQ(ListNames(document), (Names{"Начало", "Кухня", "Дом \"у моря\"", "Столовая"}));
    EXPECT_TRUE(document.Modified());
    ASSERT_EQ(frontend.prompts.size(), 2u);
    EXPECT_EQ(frontend.prompts[0].text, "Введите название новой локации");
    EXPECT_EQ(frontend.prompts[0].title, "Создать локацию");
    EXPECT_EQ(frontend.prompts[1].text,
              "Локация \"кухня\" уже существует!\r\nВведите новое название локации");
    EXPECT_EQ(frontend.prompts[1].title, "Ошибка");
    EXPECT_EQ(frontend.prompts[1].initial, "кухня");
}

TEST_F(LocationCommandsTest, CreateGivenUpOnAClashSelectsTheExistingLocation) {
    frontend.texts = {"КУХНЯ", ""};
    CommandResult result = CreateLocationCommand(document, frontend);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.select, 1);
    EXPECT_EQ(document.List().size(), 3u);
    EXPECT_FALSE(document.Modified());
}

TEST_F(LocationCommandsTest, AnEmptyOrCancelledNameCancels) {
    for (std::optional<std::string> answer :
         {std::optional<std::string>("   "), std::optional<std::string>()}) {
        frontend.texts = {answer};
        EXPECT_FALSE(CreateLocationCommand(document, frontend).changed);
        frontend.texts = {answer};
        EXPECT_FALSE(RenameLocationCommand(document, frontend, 1).changed);
    }
    EXPECT_EQ(document.List().size(), 3u);
    EXPECT_FALSE(document.Modified());
}

TEST_F(LocationCommandsTest, RenameQuotesTheOldNameAndIgnoresItsOwnClash) {
    frontend.texts = {"дом \"У МОРЯ\""};
    CommandResult result = RenameLocationCommand(document, frontend, 2);
    EXPECT_TRUE(result.changed);
    ASSERT_EQ(frontend.prompts.size(), 1u);
    EXPECT_EQ(frontend.prompts[0].text, "Введите новое название локации \"Дом \"\"у моря\"\"\"");
    EXPECT_EQ(frontend.prompts[0].title, "Переименовать локацию");
    EXPECT_EQ(frontend.prompts[0].initial, "Дом \"у моря\"");
    EXPECT_EQ(ListNames(document)[2], "дом \"У МОРЯ\"");
}

TEST_F(LocationCommandsTest, RenameToAnotherLocationsNameAsksAgain) {
    frontend.texts = {"начало", ""};
    CommandResult result = RenameLocationCommand(document, frontend, 1);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.select, 0);
    EXPECT_EQ(frontend.prompts[1].text,
              "Локация \"начало\" уже существует!\r\nВведите новое название локации");
    EXPECT_EQ(ListNames(document)[1], "Кухня");
}

TEST_F(LocationCommandsTest, TheFirstLocationCannotBeRenamedOrDeleted) {
    EXPECT_FALSE(RenameLocationCommand(document, frontend, 0).changed);
    EXPECT_FALSE(DeleteLocationCommand(document, frontend, 0));
    EXPECT_TRUE(frontend.prompts.empty());
    EXPECT_TRUE(frontend.questions.empty());
}

TEST_F(LocationCommandsTest, DeleteAsksAndNoKeepsTheLocation) {
    frontend.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(DeleteLocationCommand(document, frontend, 2));
    EXPECT_EQ(document.List().size(), 3u);
    EXPECT_TRUE(DeleteLocationCommand(document, frontend, 2));
    EXPECT_EQ(ListNames(document), (Names{"Начало", "Кухня"}));
    EXPECT_EQ(frontend.questions[0].text, "Желаете удалить локацию \"Дом \"\"у моря\"\"\"?");
    EXPECT_EQ(frontend.questions[0].title, "Удалить локацию");
}

TEST_F(LocationCommandsTest, PasteAndClearAsk) {
    ASSERT_TRUE(document.CopyLocation(1));
    frontend.answers = {Answer::Yes, Answer::Yes};
    EXPECT_TRUE(PasteLocationCommand(document, frontend, 0));
    EXPECT_TRUE(ClearLocationCommand(document, frontend, 1));
    EXPECT_EQ(frontend.questions[0].text, "Желаете заменить локацию \"Начало\"?");
    EXPECT_EQ(frontend.questions[0].title, "Вставить локацию");
    EXPECT_EQ(frontend.questions[1].text, "Желаете очистить локацию \"Кухня\"?");
    EXPECT_EQ(frontend.questions[1].title, "Очистить локацию");
    // An empty location is not cleared and nothing is asked.
    EXPECT_FALSE(ClearLocationCommand(document, frontend, 1));
    EXPECT_EQ(frontend.questions.size(), 2u);
}

TEST_F(LocationCommandsTest, ActionNamesAreTakenAsTypedAndUniqueIgnoringCase) {
    frontend.texts = {"пить", " Пить "};
    CommandResult result = CreateActionCommand(document, frontend, 1);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.select, 2);
    EXPECT_EQ(testing_support::Utf8(document.Locations()[1].actions[2].name), " Пить ");
    EXPECT_EQ(frontend.prompts[0].text, "Введите название нового действия");
    EXPECT_EQ(frontend.prompts[0].title, "Создать действие");
    EXPECT_EQ(frontend.prompts[1].text,
              "Действие \"пить\" уже существует!\r\nВведите новое название действия");
    EXPECT_EQ(frontend.prompts[1].title, "Ошибка");
}

TEST_F(LocationCommandsTest, ActionClashGivenUpSelectsTheExistingAction) {
    frontend.texts = {"ПИТЬ", std::nullopt};
    CommandResult result = CreateActionCommand(document, frontend, 1);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.select, 1);
}

TEST_F(LocationCommandsTest, RenamingAnActionIgnoresItsOwnName) {
    frontend.texts = {"ЕСТЬ"};
    EXPECT_TRUE(RenameActionCommand(document, frontend, 1, 0).changed);
    EXPECT_EQ(frontend.prompts[0].text, "Введите новое название действия \"Есть\"");
    EXPECT_EQ(frontend.prompts[0].title, "Переименовать действие");
    EXPECT_EQ(testing_support::Utf8(document.Locations()[1].actions[0].name), "ЕСТЬ");
}

TEST_F(LocationCommandsTest, ATwentyFirstActionIsRefused) {
    for (int i = 0; i < kActionSlots; ++i)
        document.AddAction(2, "a" + std::to_string(i));
    EXPECT_FALSE(CreateActionCommand(document, frontend, 2).changed);
    ASSERT_EQ(frontend.messages.size(), 1u);
    EXPECT_EQ(frontend.messages[0].text, "Нельзя создать действие!");
    EXPECT_EQ(frontend.messages[0].title, "Ошибка");
    EXPECT_EQ(frontend.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(frontend.prompts.empty());
}

} // namespace
} // namespace kiln
