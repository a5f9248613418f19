#include "document_fixtures.h"
#include "editor/document/game_document.h"
#include "gamefile/cp1251.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiln {
namespace {

using namespace gamefile::literals;
using testing_support::Fill;
using testing_support::ListNames;
using testing_support::TableNames;
using Names = std::vector<std::string>;

// Records what the views would hear.
struct RecordingObserver : DocumentObserver {
    std::vector<std::string> events;
    void DocumentReplaced() override { events.push_back("replaced"); }
    void LocationsChanged() override { events.push_back("locations"); }
    void ListChanged() override { events.push_back("list"); }
    void LocationRenamed(const std::string& oldName, const std::string& newName) override {
        events.push_back("renamed " + gamefile::Utf8FromCp1251(oldName) + " " +
                         gamefile::Utf8FromCp1251(newName));
    }
    void LocationRemoved(const std::string& name) override {
        events.push_back("removed " + gamefile::Utf8FromCp1251(name));
    }
    void ModifiedChanged(bool modified) override {
        events.push_back(modified ? "modified" : "saved");
    }
};

class GameDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fill(document,
             {{"A", "", "", {}}, {"B", "b", "", {}}, {"C", "", "", {}}, {"D", "", "", {}}});
        document.AddObserver(&observer);
    }
    void TearDown() override { document.RemoveObserver(&observer); }

    GameDocument document;
    RecordingObserver observer;
};

TEST(NewGameDocument, IsTheTemplateOfANewGame) {
    GameDocument document;
    EXPECT_EQ(ListNames(document), Names{"Начало"});
    EXPECT_EQ(TableNames(document), Names{"Начало"});
    EXPECT_EQ(document.Password(), "No");
    EXPECT_EQ(document.Declarations(), "");
    EXPECT_EQ(document.FilePath().filename(), "NoName.gam");
    EXPECT_EQ(document.FilePath().parent_path(), std::filesystem::current_path());
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.HasCopiedLocation());
}

TEST_F(GameDocumentTest, DeletingMovesTheLastRecordIntoTheHoleUntilTheNextSync) {
    ASSERT_TRUE(document.DeleteLocation(1));
    EXPECT_EQ(ListNames(document), (Names{"A", "C", "D"}));
    EXPECT_EQ(TableNames(document), (Names{"A", "D", "C"}));
    document.SyncTableToList();
    EXPECT_EQ(TableNames(document), (Names{"A", "C", "D"}));
    EXPECT_EQ(observer.events, (Names{"removed B", "list", "modified"}));
}

TEST_F(GameDocumentTest, TheFirstLocationIsNeverRenamedDeletedOrMoved) {
    EXPECT_FALSE(document.DeleteLocation(0));
    EXPECT_FALSE(document.RenameLocation(0, "X"));
    EXPECT_FALSE(document.SwapListEntries(0, 2));
    EXPECT_FALSE(document.SwapListEntries(2, 0));
    EXPECT_EQ(ListNames(document), (Names{"A", "B", "C", "D"}));
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(GameDocumentTest, DraggingSwapsListEntriesAndLeavesTheTable) {
    ASSERT_TRUE(document.SwapListEntries(1, 3));
    EXPECT_EQ(ListNames(document), (Names{"A", "D", "C", "B"}));
    EXPECT_EQ(TableNames(document), (Names{"A", "B", "C", "D"}));
    EXPECT_TRUE(document.Modified());
    document.SyncTableToList();
    EXPECT_EQ(TableNames(document), (Names{"A", "D", "C", "B"}));
    // The records travel whole.
    EXPECT_EQ(document.Locations()[3].description, "b");
}

TEST(GameDocumentSort, SortsBehindTheFirstEntryUpperCaseFirst) {
    GameDocument document;
    Fill(document, {{"Начало", "", "", {}},
                    {"Б", "", "", {}},
                    {"а", "", "", {}},
                    {"В", "", "", {}},
                    {"Г", "", "", {}}});
    ASSERT_TRUE(document.SortList());
    EXPECT_EQ(ListNames(document), (Names{"Начало", "Б", "В", "Г", "а"}));
    EXPECT_EQ(TableNames(document), (Names{"Начало", "Б", "а", "В", "Г"}));
    EXPECT_TRUE(document.Modified());
}

TEST(GameDocumentSort, KeepsTheFirstEntryAndNeedsThreeEntries) {
    GameDocument document;
    Fill(document, {{"я", "", "", {}}, {"b", "", "", {}}, {"A", "", "", {}}});
    ASSERT_TRUE(document.SortList());
    EXPECT_EQ(ListNames(document), (Names{"я", "A", "b"}));
    Fill(document, {{"я", "", "", {}}, {"b", "", "", {}}});
    EXPECT_FALSE(document.SortList());
    EXPECT_FALSE(document.Modified());
}

TEST_F(GameDocumentTest, FindsRecordsIgnoringCaseWithAnExclusion) {
    Fill(document, {{"Начало", "", "", {}}, {"Кухня", "", "", {}}, {"Ёлка", "", "", {}}});
    EXPECT_EQ(document.FindLocationIndex("кухня"_cp), 1);
    EXPECT_EQ(document.FindLocationIndex("КУХНЯ"_cp, 1), kNoIndex);
    EXPECT_EQ(document.FindLocationIndex("ёлка"_cp), 2);
    EXPECT_EQ(document.FindLocationIndex("Кухня "_cp), kNoIndex);
    EXPECT_EQ(document.FindListEntry("НАЧАЛО"_cp), 0);
}

TEST(GameDocumentSync, KeepsTheOrderOfNamesThatDifferOnlyInCase) {
    // Games written elsewhere may hold such names; a sync must not mix them.
    GameDocument document;
    Fill(document, {{"S", "", "", {}}, {"a", "1", "", {}}, {"A", "2", "", {}}, {"x", "", "", {}}});
    ASSERT_TRUE(document.SwapListEntries(1, 2));
    document.SyncTableToList();
    EXPECT_EQ(TableNames(document), (Names{"S", "A", "a", "x"}));
    EXPECT_EQ(document.Locations()[1].description, "2");
}

TEST_F(GameDocumentTest, RenamingChangesTheListAndTheRecordAfterASync) {
    ASSERT_TRUE(document.DeleteLocation(1)); // table A, D, C against list A, C, D
    observer.events.clear();
    ASSERT_TRUE(document.RenameLocation(1, "Си"_cp));
    EXPECT_EQ(ListNames(document), (Names{"A", "Си", "D"}));
    EXPECT_EQ(TableNames(document), (Names{"A", "Си", "D"}));
    EXPECT_EQ(observer.events, (Names{"renamed C Си", "list"}));
}

TEST_F(GameDocumentTest, CopiesOnlyLocationsWithContent) {
    EXPECT_FALSE(document.CopyLocation(0)); // "A" holds nothing but its name
    EXPECT_FALSE(document.HasCopiedLocation());
    EXPECT_TRUE(document.CopyLocation(1));
    EXPECT_TRUE(document.HasCopiedLocation());
    EXPECT_FALSE(document.Modified()); // copying changes nothing
}

TEST(GameDocumentPaste, ReplacesEverythingButTheName) {
    GameDocument document;
    Fill(document, {{"Начало", "", "", {}},
                    {"Из", "описание", "p 1", {{"a", "x"}, {"", ""}, {"c", "z"}}},
                    {"В", "старое", "p 2", {{"b", "y"}}}});
    ASSERT_TRUE(document.CopyLocation(1));
    // A change after the copy does not reach the copy.
    document.SetDescription(1, "новое"_cp);
    ASSERT_TRUE(document.PasteLocation(2));
    const Location& target = document.Locations()[2];
    EXPECT_EQ(testing_support::Utf8(target.name), "В");
    EXPECT_EQ(testing_support::Utf8(target.description), "описание");
    EXPECT_EQ(target.visit, "p 1");
    Location expected = *document.CopiedLocation();
    expected.name = target.name;
    EXPECT_EQ(target, expected);
    EXPECT_TRUE(document.Modified());
    // The first location can be pasted over too.
    EXPECT_TRUE(document.PasteLocation(0));
    EXPECT_EQ(testing_support::Utf8(document.Locations()[0].name), "Начало");
}

TEST(GameDocumentClear, EmptiesANonEmptyLocationKeepingItsName) {
    GameDocument document;
    Fill(document, {{"Начало", "d", "v", {{"a", "x"}}}, {"Пусто", "", "", {}}});
    EXPECT_FALSE(document.ClearLocation(1));
    EXPECT_FALSE(document.Modified());
    ASSERT_TRUE(document.ClearLocation(0));
    Location expected;
    expected.name = "Начало"_cp;
    EXPECT_EQ(document.Locations()[0], expected);
    EXPECT_TRUE(document.Modified());
}

TEST(GameDocumentCopy, SurvivesReplacingTheDocument) {
    GameDocument document;
    Fill(document, {{"Начало", "d", "", {}}});
    ASSERT_TRUE(document.CopyLocation(0));
    Fill(document, {{"Другое", "", "", {}}});
    ASSERT_TRUE(document.HasCopiedLocation());
    EXPECT_EQ(document.CopiedLocation()->description, "d");
}

TEST_F(GameDocumentTest, WriteThroughEditsDoNotMarkTheDocumentModified) {
    document.SetDescription(0, "d");
    document.SetVisit(0, "v");
    document.SetReaction(0, 3, "r");
    document.SetDeclarations("Sub A\r\nEnd Sub");
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.Locations()[0].description, "d");
    EXPECT_EQ(document.Locations()[0].actions[3].reaction, "r");
    EXPECT_EQ(document.Declarations(), "Sub A\r\nEnd Sub");
    document.MarkModified(); // a key typed
    document.MarkModified();
    EXPECT_EQ(observer.events, Names{"modified"});
    document.SetModified(false);
    EXPECT_EQ(observer.events, (Names{"modified", "saved"}));
}

TEST_F(GameDocumentTest, ReplacingTheDocumentClearsModifiedAndRebuildsTheList) {
    document.MarkModified();
    observer.events.clear();
    Fill(document, {{"X", "", "", {}}, {"Y", "", "", {}}});
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(ListNames(document), (Names{"X", "Y"}));
    EXPECT_EQ(observer.events, (Names{"replaced", "saved"}));
}

TEST_F(GameDocumentTest, AddsALocationAtTheEndOfListAndTable) {
    ASSERT_TRUE(document.DeleteLocation(1));
    document.AddLocation("E");
    EXPECT_EQ(ListNames(document), (Names{"A", "C", "D", "E"}));
    EXPECT_EQ(TableNames(document), (Names{"A", "D", "C", "E"}));
    document.SyncTableToList();
    EXPECT_EQ(TableNames(document), (Names{"A", "C", "D", "E"}));
}

TEST(LocationMeasure, CountsTextsAndNamedActionsOnly) {
    struct Case {
        const char* what;
        testing_support::LocationSpec given;
        size_t size;
        int named;
        int withoutCode;
    };
    const Case cases[] = {
        {"nothing at all", {"Имя", "", "", {}}, 0, 0, 0},
        {"a description of blanks", {"Имя", "   ", "", {}}, 3, 0, 0},
        {"description and visit", {"Имя", "ab\n", "cd", {}}, 6, 0, 0},
        {"actions, gapped", {"Имя", "", "", {{"ab", "x"}, {"", "zzz"}, {"c", " \n"}}}, 7, 2, 1},
        {"action without code", {"Имя", "", "", {{"abc", ""}}}, 3, 1, 1},
    };
    for (const Case& c : cases) {
        Location location = testing_support::MakeGame({c.given}).locations[0];
        LocationMeasure measure = MeasureLocation(location);
        EXPECT_EQ(measure.size, c.size) << c.what;
        EXPECT_EQ(measure.namedActions, c.named) << c.what;
        EXPECT_EQ(measure.actionsWithoutCode, c.withoutCode) << c.what;
    }
}

TEST(HasVisibleText, NeedsACharacterAbove32) {
    EXPECT_FALSE(HasVisibleText(""));
    EXPECT_FALSE(HasVisibleText(" \t\r\n\x01"));
    EXPECT_TRUE(HasVisibleText("  !"));
    EXPECT_TRUE(HasVisibleText("\xA0")); // the non-breaking space is above 32
}

TEST(ActionCount, StopsAtTheFirstEmptyName) {
    Location location =
        testing_support::MakeGame({{"L", "", "", {{"a", ""}, {"b", ""}}}}).locations[0];
    location.actions[5] = {"late", "p 5"};
    EXPECT_EQ(ActionCount(location), 2);
    EXPECT_EQ(FindActionIndex(location, "B"), 1);
    EXPECT_EQ(FindActionIndex(location, "b", 1), kNoIndex);
    EXPECT_EQ(FindActionIndex(location, "late"), kNoIndex);
}

TEST(GameDocumentActions, AddRenameDeleteAndSwap) {
    GameDocument document;
    ASSERT_TRUE(document.AddAction(0, "a"));
    ASSERT_TRUE(document.AddAction(0, "b"));
    ASSERT_TRUE(document.AddAction(0, "c"));
    document.SetReaction(0, 1, "code b");
    ASSERT_TRUE(document.SwapActions(0, 0, 2));
    ASSERT_TRUE(document.RenameAction(0, 0, "C"));
    ASSERT_TRUE(document.DeleteAction(0, 1));
    const auto& actions = document.Locations()[0].actions;
    EXPECT_EQ(actions[0], (LocationAction{"C", ""}));
    EXPECT_EQ(actions[1], (LocationAction{"a", ""}));
    EXPECT_EQ(actions[2], LocationAction{});
    EXPECT_TRUE(document.Modified());
}

TEST(GameDocumentActions, HoldsAtMostTwentyAndDeletingTheLastFreesSlot19) {
    GameDocument document;
    for (int i = 0; i < kActionSlots; ++i)
        ASSERT_TRUE(document.AddAction(0, "a" + std::to_string(i)));
    EXPECT_FALSE(document.AddAction(0, "one more"));
    ASSERT_TRUE(document.DeleteAction(0, 19));
    EXPECT_EQ(ActionCount(document.Locations()[0]), 19);
    EXPECT_TRUE(document.AddAction(0, "again"));
    EXPECT_EQ(document.Locations()[0].actions[19].name, "again");
}

TEST(TrimName, DropsTheBlanksAround) {
    EXPECT_EQ(TrimName("  Дом  "), "Дом");
    EXPECT_EQ(TrimName("   "), "");
    EXPECT_EQ(TrimName("a b"), "a b");
}

} // namespace
} // namespace kiln
