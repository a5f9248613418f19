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
using testing_support::Utf8;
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

TEST_F(LocationCommandsTest, ANewLocationNameIsTrimmedAndAskedAgainOnAClashInAnyCase) {
    frontend.texts = {"  кухня ", " Столовая "};
    NameAnswer answer = AskNewLocationName(document, frontend);
    ASSERT_TRUE(answer.name);
    EXPECT_EQ(Utf8(*answer.name), "Столовая");
    ASSERT_EQ(frontend.prompts.size(), 2u);
    EXPECT_EQ(frontend.prompts[0].text, "Введите название новой локации");
    EXPECT_EQ(frontend.prompts[0].title, "Создать локацию");
    EXPECT_EQ(frontend.prompts[1].text,
              "Локация \"кухня\" уже существует!\r\nВведите новое название локации");
    EXPECT_EQ(frontend.prompts[1].title, "Ошибка");
    EXPECT_EQ(frontend.prompts[1].initial, "кухня");
    // Asking changes nothing.
    EXPECT_EQ(ListNames(document), (Names{"Начало", "Кухня", "Дом \"у моря\""}));
}

TEST_F(LocationCommandsTest, GivingUpAtAClashNamesTheExistingLocation) {
    frontend.texts = {"КУХНЯ", ""};
    NameAnswer answer = AskNewLocationName(document, frontend);
    EXPECT_FALSE(answer.name);
    EXPECT_EQ(answer.select, 1);
}

TEST_F(LocationCommandsTest, AnEmptyOrCancelledNameCancels) {
    for (std::optional<std::string> given :
         {std::optional<std::string>("   "), std::optional<std::string>()}) {
        frontend.texts = {given};
        NameAnswer created = AskNewLocationName(document, frontend);
        EXPECT_FALSE(created.name);
        EXPECT_EQ(created.select, kNoIndex);
        frontend.texts = {given};
        EXPECT_FALSE(AskLocationRename(document, frontend, 1).name);
    }
}

TEST_F(LocationCommandsTest, RenameQuotesTheOldNameAndIgnoresItsOwnClash) {
    frontend.texts = {"дом \"У МОРЯ\""};
    NameAnswer answer = AskLocationRename(document, frontend, 2);
    ASSERT_TRUE(answer.name);
    ASSERT_EQ(frontend.prompts.size(), 1u);
    EXPECT_EQ(frontend.prompts[0].text, "Введите новое название локации \"Дом \"\"у моря\"\"\"");
    EXPECT_EQ(frontend.prompts[0].title, "Переименовать локацию");
    EXPECT_EQ(frontend.prompts[0].initial, "Дом \"у моря\"");
    EXPECT_EQ(Utf8(*answer.name), "дом \"У МОРЯ\"");
}

TEST_F(LocationCommandsTest, RenameToAnotherLocationsNameAsksAgain) {
    frontend.texts = {"начало", ""};
    NameAnswer answer = AskLocationRename(document, frontend, 1);
    EXPECT_FALSE(answer.name);
    EXPECT_EQ(answer.select, 0);
    EXPECT_EQ(frontend.prompts[1].text,
              "Локация \"начало\" уже существует!\r\nВведите новое название локации");
}

TEST_F(LocationCommandsTest, TheFirstLocationCannotBeRenamedOrDeleted) {
    EXPECT_FALSE(AskLocationRename(document, frontend, 0).name);
    EXPECT_FALSE(ConfirmDeleteLocation(document, frontend, 0));
    EXPECT_TRUE(frontend.prompts.empty());
    EXPECT_TRUE(frontend.questions.empty());
}

TEST_F(LocationCommandsTest, DeleteAsksWithNoAsTheSafeAnswer) {
    frontend.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(ConfirmDeleteLocation(document, frontend, 2));
    EXPECT_TRUE(ConfirmDeleteLocation(document, frontend, 2));
    EXPECT_EQ(frontend.questions[0].text, "Желаете удалить локацию \"Дом \"\"у моря\"\"\"?");
    EXPECT_EQ(frontend.questions[0].title, "Удалить локацию");
}

TEST_F(LocationCommandsTest, QuestionsTellLocationsOfTheSameNameApart) {
    Fill(document, {{"Начало", "", "", {}}, {"Сад", "x", "", {}}, {"сад", "y", "", {}}});
    frontend.answers = {Answer::Yes, Answer::Yes};
    EXPECT_TRUE(ConfirmDeleteLocation(document, frontend, 2));
    EXPECT_TRUE(ConfirmClearLocation(document, frontend, 1));
    EXPECT_EQ(frontend.questions[0].text, "Желаете удалить локацию \"сад (2 из 2)\"?");
    EXPECT_EQ(frontend.questions[1].text, "Желаете очистить локацию \"Сад (1 из 2)\"?");
}

TEST_F(LocationCommandsTest, PasteAndClearAsk) {
    ASSERT_TRUE(document.CopyLocation(1));
    frontend.answers = {Answer::Yes, Answer::Yes};
    EXPECT_TRUE(ConfirmPasteLocation(document, frontend, 0));
    EXPECT_TRUE(ConfirmClearLocation(document, frontend, 1));
    EXPECT_EQ(frontend.questions[0].text, "Желаете заменить локацию \"Начало\"?");
    EXPECT_EQ(frontend.questions[0].title, "Вставить локацию");
    EXPECT_EQ(frontend.questions[1].text, "Желаете очистить локацию \"Кухня\"?");
    EXPECT_EQ(frontend.questions[1].title, "Очистить локацию");
    // An empty location is not cleared and nothing is asked.
    EXPECT_FALSE(ConfirmClearLocation(document, frontend, 2));
    EXPECT_EQ(frontend.questions.size(), 2u);
}

TEST_F(LocationCommandsTest, SortingAndDeletingAnActionAsk) {
    frontend.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(ConfirmSortLocations(frontend));
    EXPECT_TRUE(ConfirmDeleteAction(document, frontend, 1, 1));
    EXPECT_EQ(frontend.questions[0].text, "Желаете отсортировать локации по названию?");
    EXPECT_EQ(frontend.questions[0].title, "Сортировать локации");
    EXPECT_EQ(frontend.questions[1].text, "Желаете удалить действие \"Пить\"?");
    EXPECT_EQ(frontend.questions[1].title, "Удалить действие");
    // No action there: nothing to ask about.
    EXPECT_FALSE(ConfirmDeleteAction(document, frontend, 1, 2));
    EXPECT_EQ(frontend.questions.size(), 2u);
}

TEST_F(LocationCommandsTest, ActionNamesAreTakenAsTypedAndUniqueIgnoringCase) {
    frontend.texts = {"пить", " Пить "};
    NameAnswer answer = AskNewActionName(document, frontend, 1);
    ASSERT_TRUE(answer.name);
    EXPECT_EQ(Utf8(*answer.name), " Пить ");
    EXPECT_EQ(frontend.prompts[0].text, "Введите название нового действия");
    EXPECT_EQ(frontend.prompts[0].title, "Создать действие");
    EXPECT_EQ(frontend.prompts[1].text,
              "Действие \"пить\" уже существует!\r\nВведите новое название действия");
    EXPECT_EQ(frontend.prompts[1].title, "Ошибка");
}

TEST_F(LocationCommandsTest, ActionClashGivenUpNamesTheExistingAction) {
    frontend.texts = {"ПИТЬ", std::nullopt};
    NameAnswer answer = AskNewActionName(document, frontend, 1);
    EXPECT_FALSE(answer.name);
    EXPECT_EQ(answer.select, 1);
}

TEST_F(LocationCommandsTest, RenamingAnActionIgnoresItsOwnName) {
    frontend.texts = {"ЕСТЬ"};
    NameAnswer answer = AskActionRename(document, frontend, 1, 0);
    ASSERT_TRUE(answer.name);
    EXPECT_EQ(Utf8(*answer.name), "ЕСТЬ");
    EXPECT_EQ(frontend.prompts[0].text, "Введите новое название действия \"Есть\"");
    EXPECT_EQ(frontend.prompts[0].title, "Переименовать действие");
}

TEST_F(LocationCommandsTest, ATwentyFirstActionIsRefused) {
    for (int i = 0; i < kActionSlots; ++i)
        document.SetAction(document.IdAt(2), i, {"a" + std::to_string(i), ""});
    EXPECT_FALSE(AskNewActionName(document, frontend, 2).name);
    ASSERT_EQ(frontend.messages.size(), 1u);
    EXPECT_EQ(frontend.messages[0].text, "Нельзя создать действие!");
    EXPECT_EQ(frontend.messages[0].title, "Ошибка");
    EXPECT_EQ(frontend.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(frontend.prompts.empty());
}

TEST_F(LocationCommandsTest, ALocationBeyondWhatAGameFileHoldsIsRefused) {
    DocumentContent full;
    full.locations.resize(static_cast<size_t>(gamefile::kMaxLocations));
    for (size_t i = 0; i < full.locations.size(); ++i)
        full.locations[i].name = std::to_string(i);
    document.Replace(std::move(full));
    EXPECT_FALSE(AskNewLocationName(document, frontend).name);
    EXPECT_EQ(frontend.MessageTexts(), Names{"Нельзя создать локацию!"});
    EXPECT_TRUE(frontend.prompts.empty());
}

// The names in an order of identities.
Names NamesIn(const GameDocument& document, const std::vector<LocationId>& order) {
    Names names;
    for (LocationId id : order)
        names.push_back(Utf8(document.Find(id)->name));
    return names;
}

TEST(SortedOrder, SortsBehindTheFirstEntryUpperCaseFirst) {
    GameDocument document;
    Fill(document, {{"Начало", "", "", {}},
                    {"Б", "", "", {}},
                    {"а", "", "", {}},
                    {"В", "", "", {}},
                    {"Г", "", "", {}}});
    EXPECT_EQ(NamesIn(document, SortedOrder(document)), (Names{"Начало", "Б", "В", "Г", "а"}));
    Fill(document, {{"я", "", "", {}}, {"b", "", "", {}}, {"A", "", "", {}}});
    EXPECT_EQ(NamesIn(document, SortedOrder(document)), (Names{"я", "A", "b"}));
}

TEST(SwappedOrder, SwapsTwoEntriesButNeverTheFirst) {
    GameDocument document;
    Fill(document, {{"A", "", "", {}}, {"B", "", "", {}}, {"C", "", "", {}}});
    EXPECT_EQ(NamesIn(document, SwappedOrder(document, 1, 2)), (Names{"A", "C", "B"}));
    EXPECT_EQ(SwappedOrder(document, 0, 2), document.Order());
    EXPECT_EQ(SwappedOrder(document, 2, 0), document.Order());
    EXPECT_EQ(SwappedOrder(document, 1, 3), document.Order());
}

} // namespace
} // namespace kiln
