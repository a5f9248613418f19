/*
 * Exercises GameDocument, the editor's list of locations in which each location keeps a LocationId
 * that list edits do not change. It also covers case-insensitive lookup, the copy buffer, and
 * edits of texts and action slots. The free helpers MeasureLocation, HasVisibleText, ActionCount,
 * FindActionIndex and TrimName are tested too. Most tests use a fixture that fills four locations,
 * A to D, and then attaches a RecordingObserver. Each test checks both the document's state and
 * the exact order of notifications. Throughout, edits leave the modified flag alone; only
 * MarkModified, SetModified and the kind of Replace decide it.
 */
#include "document_fixtures.h"
#include "editor/document/game_document.h"
#include "gamefile/cp1251.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiln {
namespace {

using namespace gamefile::literals;
using testing_support::EntryTexts;
using testing_support::Fill;
using testing_support::ListNames;
using Names = std::vector<std::string>;

// Records what the views would hear.
struct RecordingObserver : DocumentObserver {
    // Each callback appends one word, so a test can compare the whole sequence of notifications at
    // once. Replacement::Fresh logs "fresh" and any other reason logs "replaced"; the flag logs
    // "modified" or "saved".
    std::vector<std::string> events;
    void DocumentReplaced(Replacement why) override {
        events.push_back(why == Replacement::Fresh ? "fresh" : "replaced");
    }
    void ListChanged() override { events.push_back("list"); }
    void LocationChanged(LocationId) override { events.push_back("location"); }
    void TextChanged(const TextPlace&) override { events.push_back("text"); }
    void ModifiedChanged(bool modified) override {
        events.push_back(modified ? "modified" : "saved");
    }
};

class GameDocumentTest : public ::testing::Test {
protected:
    // The observer is added only after Fill, so the fill's own notifications never reach events
    // and every fixture test starts with an empty log.
    void SetUp() override {
        Fill(document,
             {{"A", "", "", {}}, {"B", "b", "", {}}, {"C", "", "", {}}, {"D", "", "", {}}});
        document.AddObserver(&observer);
    }
    // Members are destroyed in reverse order, the observer before the document, so the observer is
    // removed here while both still exist.
    void TearDown() override { document.RemoveObserver(&observer); }

    // Indexes shift with every removal or reorder while ids do not, so tests take the ids they
    // need before changing the list.
    LocationId Id(int index) const { return document.IdAt(index); }

    GameDocument document;
    RecordingObserver observer;
};

TEST(NewGameDocument, IsTheTemplateOfANewGame) {
    GameDocument document;
    EXPECT_EQ(ListNames(document), Names{"Начало"});
    EXPECT_EQ(document.Password(), "No");
    EXPECT_EQ(document.Declarations(), "");
    EXPECT_EQ(document.FilePath().filename(), "NoName.gam");
    EXPECT_EQ(document.FilePath().parent_path(), std::filesystem::current_path());
    EXPECT_TRUE(document.Untitled());
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.HasCopiedLocation());
}

// RemoveLocations hands back the removed Location values. Each of the two list edits sends exactly
// one "list", and neither sets the modified flag.
TEST_F(GameDocumentTest, ARemovedLocationComesBackAsItselfWhereItWas) {
    LocationId b = Id(1);
    std::vector<Location> removed = document.RemoveLocations({b});
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].description, "b");
    EXPECT_EQ(ListNames(document), (Names{"A", "C", "D"}));
    EXPECT_EQ(document.IndexOf(b), kNoIndex);
    EXPECT_EQ(document.Find(b), nullptr);
    // Passing the old id as the third argument restores the identity as well as the content;
    // without it the location would get a fresh id, as the next test shows.
    document.InsertLocations(1, removed, {b});
    EXPECT_EQ(ListNames(document), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(document.IndexOf(b), 1);
    EXPECT_EQ(observer.events, (Names{"list", "list"}));
    EXPECT_FALSE(document.Modified());
}

// D's id is freed by the removal, yet the inserted E still gets a new id, different from it and
// from the three ids still present.
TEST_F(GameDocumentTest, NewLocationsGetIdentitiesNeverUsedBefore) {
    LocationId d = Id(3);
    document.RemoveLocations({d});
    std::vector<LocationId> added = document.InsertLocations(3, {EmptyLocation("E")});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(added[0], d);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(added[0], Id(i));
    EXPECT_EQ(ListNames(document), (Names{"A", "B", "C", "E"}));
}

// Index 0 is pinned: asking to remove it returns an empty vector, and any order that moves it is
// refused.
TEST_F(GameDocumentTest, TheFirstLocationIsNeverRemovedOrMoved) {
    EXPECT_TRUE(document.RemoveLocations({Id(0)}).empty());
    EXPECT_FALSE(document.SetOrder({Id(1), Id(0), Id(2), Id(3)}));
    EXPECT_EQ(ListNames(document), (Names{"A", "B", "C", "D"}));
}

// SetOrder takes only a full permutation of the current ids. A short list, a duplicate and the
// unknown id 9999 are each refused without any notification.
TEST_F(GameDocumentTest, OrdersAreTakenOnlyWhenTheyHoldEveryLocationOnce) {
    std::vector<LocationId> ids = document.Order();
    EXPECT_FALSE(document.SetOrder({ids[0], ids[1], ids[2]}));
    EXPECT_FALSE(document.SetOrder({ids[0], ids[1], ids[1], ids[3]}));
    EXPECT_FALSE(document.SetOrder({ids[0], ids[1], ids[2], 9999}));
    EXPECT_TRUE(observer.events.empty());
    ASSERT_TRUE(document.SetOrder({ids[0], ids[3], ids[2], ids[1]}));
    EXPECT_EQ(ListNames(document), (Names{"A", "D", "C", "B"}));
    // The locations travel whole, and keep who they are.
    EXPECT_EQ(document.Locations()[3].description, "b");
    // ids[1] was B's id at the start; after the reorder it is found at index 3.
    EXPECT_EQ(document.IndexOf(ids[1]), 3);
}

// Locations whose names are equal ignoring case get a " (k из n)" suffix in their entry text,
// while unique names show plain. Edits addressed by id reach the intended twin.
TEST(GameDocumentIdentity, LocationsOfTheSameNameAreToldApart) {
    GameDocument document;
    Fill(document, {{"Начало", "первое", "", {}},
                    {"Начало", "второе", "", {}},
                    {"Room", "", "", {}},
                    {"room", "", "", {}},
                    {"Сад", "", "", {}}});
    // "Room" and "room" count as one group of two because case is ignored, while "Сад" has no twin
    // and so no suffix.
    EXPECT_EQ(EntryTexts(document), (Names{"Начало (1 из 2)", "Начало (2 из 2)", "Room (1 из 2)",
                                           "room (2 из 2)", "Сад"}));
    EXPECT_EQ(testing_support::Utf8(document.EntryText(3)), "room (2 из 2)");
    EXPECT_EQ(testing_support::Utf8(document.EntryText(4)), "Сад");
    // Each is edited as itself.
    document.SetText({TextField::Description, document.IdAt(3)}, "lower");
    document.SetText({TextField::Description, document.IdAt(1)}, "2"_cp);
    EXPECT_EQ(testing_support::Utf8(document.Locations()[0].description), "первое");
    EXPECT_EQ(document.Locations()[1].description, "2");
    EXPECT_EQ(document.Locations()[2].description, "");
    EXPECT_EQ(document.Locations()[3].description, "lower");
}

// Fill here replaces the fixture's four locations. The search matches the whole name ignoring
// case, Cyrillic and "Ё" included. The second argument is an index to skip, so "КУХНЯ" excluding 1
// finds nothing. A trailing blank prevents the match.
TEST_F(GameDocumentTest, FindsLocationsIgnoringCaseWithAnExclusion) {
    Fill(document, {{"Начало", "", "", {}}, {"Кухня", "", "", {}}, {"Ёлка", "", "", {}}});
    EXPECT_EQ(document.FindLocationIndex("кухня"_cp), 1);
    EXPECT_EQ(document.FindLocationIndex("КУХНЯ"_cp, 1), kNoIndex);
    EXPECT_EQ(document.FindLocationIndex("ёлка"_cp), 2);
    EXPECT_EQ(document.FindLocationIndex("Кухня "_cp), kNoIndex);
    EXPECT_EQ(document.FindLocationIndex("НАЧАЛО"_cp), 0);
}

TEST_F(GameDocumentTest, CopiesOnlyLocationsWithContent) {
    EXPECT_FALSE(document.CopyLocation(0)); // "A" holds nothing but its name
    EXPECT_FALSE(document.HasCopiedLocation());
    // B has description "b", so it has content beyond its name and is copied.
    EXPECT_TRUE(document.CopyLocation(1));
    EXPECT_TRUE(document.HasCopiedLocation());
    EXPECT_TRUE(observer.events.empty()); // copying changes nothing
}

// SetContent copies everything from the given Location except the name, which the target keeps.
// The copy buffer is a snapshot taken at CopyLocation.
TEST(GameDocumentContent, ReplacesEverythingButTheName) {
    GameDocument document;
    Fill(document, {{"Начало", "", "", {}},
                    {"Из", "описание", "p 1", {{"a", "x"}, {"", ""}, {"c", "z"}}},
                    {"В", "старое", "p 2", {{"b", "y"}}}});
    ASSERT_TRUE(document.CopyLocation(1));
    // A change after the copy does not reach the copy.
    document.SetText({TextField::Description, document.IdAt(1)}, "новое"_cp);
    // The buffer still holds "описание", not the edit made just before, so the target receives the
    // old description.
    document.SetContent(document.IdAt(2), *document.CopiedLocation());
    const Location& target = document.Locations()[2];
    EXPECT_EQ(testing_support::Utf8(target.name), "В");
    EXPECT_EQ(testing_support::Utf8(target.description), "описание");
    // Comparing whole Locations with only the name swapped checks that the visit text and every
    // action slot, the empty middle one included, came over too.
    Location expected = *document.CopiedLocation();
    expected.name = target.name;
    EXPECT_EQ(target, expected);
    // An empty content clears, the name kept.
    document.SetContent(document.IdAt(2), Location{});
    EXPECT_EQ(document.Locations()[2], EmptyLocation("В"_cp));
}

// Fill replaces the content, but the copy buffer is not part of it and keeps the copied location.
TEST(GameDocumentCopy, SurvivesReplacingTheDocument) {
    GameDocument document;
    Fill(document, {{"Начало", "d", "", {}}});
    ASSERT_TRUE(document.CopyLocation(0));
    Fill(document, {{"Другое", "", "", {}}});
    ASSERT_TRUE(document.HasCopiedLocation());
    EXPECT_EQ(document.CopiedLocation()->description, "d");
}

// Text edits of description, visit, a reaction and the declarations send "text". A rename sends
// "list" and an action edit sends "location". None of them sets the modified flag.
TEST_F(GameDocumentTest, EditsTellTheViewsAndLeaveTheModifiedFlagToTheHistory) {
    document.SetText({TextField::Description, Id(0)}, "d");
    document.SetText({TextField::Visit, Id(0)}, "v");
    document.SetText({TextField::Reaction, Id(0), 3}, "r");
    document.SetDeclarations("Sub A\r\nEnd Sub");
    document.SetName(Id(2), "Си"_cp);
    document.SetAction(Id(1), 0, {"a", "p 1"});
    // Four text places give four "text". The rename changes the list entry, and the action edit
    // changes the location.
    EXPECT_EQ(observer.events, (Names{"text", "text", "text", "text", "list", "location"}));
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.Locations()[0].description, "d");
    EXPECT_EQ(document.Text({TextField::Reaction, Id(0), 3}), "r");
    EXPECT_EQ(document.Declarations(), "Sub A\r\nEnd Sub");
    EXPECT_EQ(ListNames(document), (Names{"A", "B", "Си", "D"}));
    // A place that is not there reads empty and takes nothing.
    document.SetText({TextField::Reaction, Id(0), kActionSlots}, "x");
    document.SetText({TextField::Visit, 9999}, "x");
    EXPECT_EQ(document.Text({TextField::Visit, 9999}), "");
    observer.events.clear();
    // The second MarkModified finds the flag already set and sends nothing, so the log shows one
    // "modified" and then "saved".
    document.MarkModified();
    document.MarkModified();
    document.SetModified(false);
    EXPECT_EQ(observer.events, (Names{"modified", "saved"}));
}

// A fresh fill clears the modified flag and announces "fresh" and "saved". A Replace of kind Edit
// restores a saved DocumentContent, ids included, and keeps the flag.
TEST_F(GameDocumentTest, AFreshDocumentIsUnchangedAndAnEditKeepsTheFlag) {
    DocumentContent before = document.Content();
    document.MarkModified();
    observer.events.clear();
    Fill(document, {{"X", "", "", {}}, {"Y", "", "", {}}});
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(ListNames(document), (Names{"X", "Y"}));
    EXPECT_EQ(observer.events, (Names{"fresh", "saved"}));

    // Restored as an edit, the content comes back with its identities.
    document.MarkModified();
    // MarkModified just before leaves the flag set, and the Edit replacement keeps it, unlike the
    // fresh fill above.
    document.Replace(before, Replacement::Edit);
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(ListNames(document), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(document.Order(), before.ids);
}

// The size sums the description, the visit text and the name and reaction of each named slot. The
// expected sizes count each "\n" as two characters, so "ab\n" plus "cd" gives 6. An unnamed slot
// adds nothing, even when it holds "zzz". A named slot after the gap still counts. Its reaction "
// \n" has no visible character, so it counts as without code.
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
    // MakeGame builds the location from the spec in the same way the fixtures fill documents, so
    // the sizes reflect stored text.
    for (const Case& c : cases) {
        Location location = testing_support::MakeGame({c.given}).locations[0];
        LocationMeasure measure = MeasureLocation(location);
        EXPECT_EQ(measure.size, c.size) << c.what;
        EXPECT_EQ(measure.namedActions, c.named) << c.what;
        EXPECT_EQ(measure.actionsWithoutCode, c.withoutCode) << c.what;
    }
}

// Visibility means at least one byte above 32. Blanks, tabs, line ends and control bytes alone do
// not count.
TEST(HasVisibleText, NeedsACharacterAbove32) {
    EXPECT_FALSE(HasVisibleText(""));
    EXPECT_FALSE(HasVisibleText(" \t\r\n\x01"));
    EXPECT_TRUE(HasVisibleText("  !"));
    EXPECT_TRUE(HasVisibleText("\xA0")); // the non-breaking space is above 32
}

// ActionCount stops at the first slot with an empty name, so "late" in slot 5, behind the gap at
// slot 2, is not counted. FindActionIndex ignores case, so "B" finds "b". It searches only the
// counted slots, and its third argument excludes an index.
TEST(ActionCount, StopsAtTheFirstEmptyName) {
    Location location =
        testing_support::MakeGame({{"L", "", "", {{"a", ""}, {"b", ""}}}}).locations[0];
    location.actions[5] = {"late", "p 5"};
    EXPECT_EQ(ActionCount(location), 2);
    EXPECT_EQ(FindActionIndex(location, "B"), 1);
    EXPECT_EQ(FindActionIndex(location, "b", 1), kNoIndex);
    EXPECT_EQ(FindActionIndex(location, "late"), kNoIndex);
}

// Trace: the slots are set to a, b, c. The swap gives c, b, a. Taking slot 1 returns b, moves a up
// to slot 1 and empties slot 2. Inserting b at 1 pushes a back down to slot 2.
TEST(GameDocumentActions, SetInsertTakeAndSwapSlots) {
    GameDocument document;
    LocationId start = document.IdAt(0);
    document.SetAction(start, 0, {"a", ""});
    document.SetAction(start, 1, {"b", "code b"});
    document.SetAction(start, 2, {"c", ""});
    document.SwapActions(start, 0, 2);
    LocationAction taken = document.TakeAction(start, 1);
    EXPECT_EQ(taken, (LocationAction{"b", "code b"}));
    // A reference into the document's location, read again after InsertAction to see its effect.
    const auto& actions = document.Locations()[0].actions;
    EXPECT_EQ(actions[0], (LocationAction{"c", ""}));
    EXPECT_EQ(actions[1], (LocationAction{"a", ""}));
    EXPECT_EQ(actions[2], LocationAction{});
    document.InsertAction(start, 1, taken);
    EXPECT_EQ(actions[1], taken);
    EXPECT_EQ(actions[2], (LocationAction{"a", ""}));
}

// Slot 3 has an empty name, so slots 4 to 19 lie behind a gap. TakeAction still shifts them down
// and leaves slot 19 empty. InsertAction at the same slot shifts them back, so take and insert
// restore the location exactly, at the first slot, the last slot and the gap.
TEST(GameDocumentActions, TakingASlotIsUndoneExactlyByInsertingItAgain) {
    // Every slot holds something, the unlisted ones behind a gap too.
    GameDocument document;
    LocationId start = document.IdAt(0);
    for (int i = 0; i < kActionSlots; ++i) {
        std::string n = std::to_string(i);
        document.SetAction(start, i, {i == 3 ? "" : "a" + n, "p " + n});
    }
    Location before = document.Locations()[0];
    for (int slot : {0, 2, 3, 19}) {
        LocationAction taken = document.TakeAction(start, slot);
        EXPECT_EQ(document.Locations()[0].actions[19], LocationAction{}) << slot;
        document.InsertAction(start, slot, taken);
        EXPECT_EQ(document.Locations()[0], before) << slot;
    }
}

// With all twenty slots named, inserting at 2 shifts slots 2 to 18 down by one, and the old a19
// falls off the end.
TEST(GameDocumentActions, InsertingIntoTwentyActionsDropsTheLast) {
    GameDocument document;
    LocationId start = document.IdAt(0);
    for (int i = 0; i < kActionSlots; ++i)
        document.SetAction(start, i, {"a" + std::to_string(i), ""});
    document.InsertAction(start, 2, {"new", "p 1"});
    const auto& actions = document.Locations()[0].actions;
    EXPECT_EQ(actions[1].name, "a1");
    EXPECT_EQ(actions[2], (LocationAction{"new", "p 1"}));
    EXPECT_EQ(actions[3].name, "a2");
    EXPECT_EQ(actions[19].name, "a18");
    // Past the listed ones, an insertion keeps its slot.
    document.TakeAction(start, 0);
    // After the take, a1 moves to slot 0, a18 sits at slot 18 and slot 19 is empty. The insertion
    // fills only slot 19 and shifts nothing.
    document.InsertAction(start, 19, {"", "p 19"});
    EXPECT_EQ(actions[19].reaction, "p 19");
    EXPECT_EQ(actions[18].name, "a18");
}

// Only the blanks at either end are removed. Inner spaces stay, and an all-blank name becomes
// empty.
TEST(TrimName, DropsTheBlanksAround) {
    EXPECT_EQ(TrimName("  Дом  "), "Дом");
    EXPECT_EQ(TrimName("   "), "");
    EXPECT_EQ(TrimName("a b"), "a b");
}

} // namespace
} // namespace kiln
