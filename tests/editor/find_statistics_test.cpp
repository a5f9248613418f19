/*
 * Checks the editor's text search over a document: FindText for the next hit from an origin,
 * PlainMatcher for case and whole-word rules, FindAll with its listed rows, ReplaceAll, and the
 * statistics report. Documents come from Fill with specs of name, description, visit code and
 * action name and code pairs; needles and expected texts pass through Windows-1251, so every
 * offset counts Windows-1251 bytes.
 */
#include "document_fixtures.h"
#include "editor/document/find.h"
#include "editor/document/location_commands.h"
#include "editor/document/statistics.h"
#include "gamefile/cp1251.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using testing_support::Fill;
using testing_support::Utf8;

// The needle is given in UTF-8 and searched as Windows-1251; by default nothing is selected and
// the search starts from the first entry of the list.
std::optional<FindHit> Find(const GameDocument& document, const std::string& utf8,
                            int selected = kNoIndex, FindOrigin origin = FindOrigin::First) {
    return FindText(document, gamefile::Cp1251FromUtf8(utf8), selected, origin);
}

TEST(FindText, TheKindFollowsThePrecedenceOfTheFields) {
    GameDocument document;
    Fill(document, {{"Начало", "", "", {}},
                    {"Всё", "в ДВЕРЬ", "дверь", {{"дверь", "дверь"}}},
                    {"Код", "", "дверь", {{"дверь", ""}}},
                    {"Имя и код", "", "", {{"a", "p 'дверь'"}, {"открыть дверь", "дверь"}}},
                    {"Третье", "", "", {{"a", ""}, {"b", ""}, {"c", "p 1 & p 'Дверь'"}}},
                    {"Пустое имя", "", "", {{"", "дверь"}}}});
    struct Case {
        int entry;
        FindKind kind;
        int slot;
        size_t offset;
    };
    // Offsets: "в " is 2 bytes before ДВЕРЬ, "p '" is 3 and "p 1 & p '" is 9. In entry 3 the code
    // of slot 0 wins over the name of slot 1, so slots are walked in order before the fields
    // within a slot.
    const Case cases[] = {
        {1, FindKind::Description, kNoIndex, 2}, // wins over everything
        {2, FindKind::Visit, kNoIndex, 0},       // wins over the actions
        {3, FindKind::ActionCode, 0, 3},         // the first slot with a hit
        {4, FindKind::ActionCode, 2, 9},
        {5, FindKind::ActionCode, 0, 0}, // slots without a name are searched too
    };
    for (const Case& c : cases) {
        // Each search starts at the case's own entry, so the earlier entries never interfere;
        // matching ignores letter case, so "Дверь" finds both "ДВЕРЬ" and "дверь".
        std::optional<FindHit> hit = Find(document, "Дверь", c.entry, FindOrigin::Selected);
        ASSERT_TRUE(hit) << c.entry;
        EXPECT_EQ(hit->entry, c.entry);
        EXPECT_EQ(hit->kind, c.kind) << c.entry;
        EXPECT_EQ(hit->slot, c.slot) << c.entry;
        EXPECT_EQ(hit->offset, c.offset) << c.entry;
    }
}

TEST(FindText, WithinASlotTheNameWinsOverTheCode) {
    GameDocument document;
    // Slot 0 has no hit; slot 1 has one in both its name and its code and reports the name, at
    // offset 8 after "открыть "; slot 2 is never reached.
    Fill(document, {{"Начало", "", "", {{"a", ""}, {"открыть ключ", "ключ"}, {"ключ", ""}}}});
    std::optional<FindHit> hit = Find(document, "КЛЮЧ");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->kind, FindKind::ActionName);
    EXPECT_EQ(hit->slot, 1);
    EXPECT_EQ(hit->offset, 8u);
}

TEST(FindText, StartsWhereTheOriginSaysAndWalksTheListOrder) {
    GameDocument document;
    Fill(document,
         {{"A", "ключ", "", {}}, {"B", "", "", {}}, {"C", "ключ", "", {}}, {"D", "ключ", "", {}}});
    // Entry numbers are list positions: after the swap Locations()[2] is D, as the last check
    // shows.
    ASSERT_TRUE(document.SetOrder(SwappedOrder(document, 2, 3))); // the list: A, B, D, C
    auto entry = [&](int selected, FindOrigin origin) {
        std::optional<FindHit> hit = Find(document, "ключ", selected, origin);
        return hit ? hit->entry : kNoIndex;
    };
    EXPECT_EQ(entry(2, FindOrigin::Selected), 2);
    EXPECT_EQ(entry(2, FindOrigin::AfterSelected), 3);
    EXPECT_EQ(entry(2, FindOrigin::First), 0);
    EXPECT_EQ(entry(kNoIndex, FindOrigin::AfterSelected), 0); // nothing selected
    EXPECT_EQ(entry(3, FindOrigin::AfterSelected), 0);        // past the end: from the first
    // B at position 1 has no hit, so a search starting there moves on to D at position 2.
    EXPECT_EQ(entry(1, FindOrigin::Selected), 2);
    std::optional<FindHit> hit = Find(document, "ключ", 2, FindOrigin::Selected);
    ASSERT_TRUE(hit);
    EXPECT_EQ(Utf8(document.Locations()[static_cast<size_t>(hit->entry)].name), "D");
}

TEST(FindText, FindsNothingForAnEmptyTextOrNoHitWithoutWrapping) {
    GameDocument document;
    Fill(document, {{"A", "ключ", "", {}}, {"B", "", "", {}}});
    EXPECT_FALSE(Find(document, ""));
    EXPECT_FALSE(Find(document, "замок"));
    // B is the last entry and has no hit, and the search does not go round to A.
    EXPECT_FALSE(Find(document, "ключ", 1, FindOrigin::Selected));
}

TEST(PlainMatcher, WholeWordsAndLetterCaseAsTheAuthorAsks) {
    struct Case {
        const char* text;
        const char* needle;
        MatchOptions options;
        std::optional<size_t> offset;
    };
    // "лампада, " is 9 bytes; in "лампа_2 лампа2 лампа" the underscore and the digit keep the
    // first two from being whole words, so the hit is at 8 + 7 = 15.
    const Case cases[] = {
        {"Взять ЛАМПУ", "лампу", {}, 6},
        {"Взять ЛАМПУ", "лампу", {.matchCase = true}, std::nullopt},
        {"лампада, лампа", "лампа", {.wholeWords = true}, 9},
        {"лампа_2 лампа2 лампа", "лампа", {.wholeWords = true}, 15},
        {"goto 'Кухня'", "кухня", {.wholeWords = true}, 6}, // quotes end words
        {"Ёлка", "ёлка", {.wholeWords = true}, 0},
        {"abc", "", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The second argument is the replacement text, unused by Next here; Next searches from
        // byte 0.
        PlainMatcher matcher(gamefile::Cp1251FromUtf8(c.needle), "", c.options);
        std::optional<TextMatch> match = matcher.Next(gamefile::Cp1251FromUtf8(c.text), 0);
        ASSERT_EQ(match.has_value(), c.offset.has_value()) << c.text << " / " << c.needle;
        if (match) {
            // Offsets count Windows-1251 bytes; ASCII and Cyrillic are one each.
            EXPECT_EQ(match->offset, *c.offset) << c.text;
        }
    }
}

// Each row is the place text, a colon and the line text of the hit, both converted to UTF-8.
std::vector<std::string> Listed(const GameDocument& document, const std::vector<FoundText>& hits) {
    std::vector<std::string> rows;
    for (const FoundText& hit : hits)
        rows.push_back(Utf8(FoundPlaceText(document, hit) + ": " + FoundLineText(document, hit)));
    return rows;
}

TEST(FindAll, ListsEveryOccurrenceInTheListsOrderWithItsLine) {
    GameDocument document;
    Fill(document, {{"Начало", "", "", {}},
                    {"Б", "раз\n  ключ и ключ  \nтри", "", {{"ключ", "p 1\nключ"}}},
                    {"А", "", "ключ", {{"", "ключ"}}}});
    ASSERT_TRUE(document.SetOrder(SwappedOrder(document, 1, 2))); // the list: Начало, А, Б
    document.SetDeclarations(gamefile::Cp1251FromUtf8("'\r\n' ключ"));
    PlainMatcher matcher(gamefile::Cp1251FromUtf8("КЛЮЧ"));
    std::vector<FoundText> hits = FindAll(document, matcher);
    // Each occurrence is its own row, so the description line with two hits appears twice, and the
    // shown line loses its surrounding spaces.
    EXPECT_EQ(Listed(document, hits), (std::vector<std::string>{
                                          "А (посещение, строка 1): ключ",
                                          "Б (описание, строка 2): ключ и ключ",
                                          "Б (описание, строка 2): ключ и ключ",
                                          "Б (название действия \"ключ\"): ключ",
                                          "Б (действие \"ключ\", строка 2): ключ",
                                          "Функции и процедуры пользователя (строка 2): ' ключ",
                                      }));
    // The second hit in Б's description: "раз" 3 bytes, CR LF 2, two spaces 2, "ключ" 4 and " и "
    // 3 give offset 14, counted from the start of the whole text.
    EXPECT_EQ(hits[2].match.offset, 14u);

    // Only the code: the description and the caption are left out.
    hits = FindAll(document, matcher, {.descriptions = false, .captions = false});
    // What stays is А's visit, Б's action code and the declarations.
    EXPECT_EQ(hits.size(), 3u);
}

TEST(ReplaceAll, RewritesEachTextOnceAndKeepsCaptionsThatWouldBreakTheList) {
    GameDocument document;
    Fill(document, {{"Начало", "ключ, ключ", "", {{"ключ", ""}, {"ключик", ""}, {"Дверь", ""}}}});
    auto replace = [&](const char* needle, const char* with) {
        PlainMatcher matcher(gamefile::Cp1251FromUtf8(needle), gamefile::Cp1251FromUtf8(with));
        return ReplaceAll(document, FindAll(document, matcher));
    };
    ReplaceResult result = replace("ключ", "");
    // The description once with both occurrences; "ключ" would empty its
    // caption (and end the list), so it stays; "ключик" becomes "ик".
    ASSERT_EQ(result.texts.size(), 2u);
    EXPECT_EQ(Utf8(result.texts[0].text), ", ");
    EXPECT_TRUE(result.texts[1].caption);
    EXPECT_EQ(result.texts[1].place.slot, 1);
    EXPECT_EQ(Utf8(result.texts[1].text), "ик");
    // Three occurrences were replaced: the two in the description and the one in "ключик".
    EXPECT_EQ(result.replaced, 3);
    EXPECT_EQ(result.captionsKept, 1);

    // "Дверь" may not become "ключ" beside another "ключ".
    result = replace("дверь", "КЛЮЧ");
    // Slot 0 is still "ключ", so turning "Дверь" into "КЛЮЧ" is refused even though the letter
    // case differs, and the description has no "дверь", so nothing is rewritten.
    EXPECT_EQ(result.texts.size(), 0u);
    EXPECT_EQ(result.captionsKept, 1);
}

TEST(GameStatistics, TheReportOfTheTwoLocationExample) {
    GameDocument document;
    Fill(document, {{"Начало", "", "", {}}, {"Дом", "0123456789", "", {{"abc", ""}}}});
    // Начало is empty and Дом holds 10 + 3 = 13 bytes, so the largest and total sizes are 13, the
    // average 6.5 rounds up to 7, and one action over two locations, 0.5, rounds up to 1.
    EXPECT_EQ(Utf8(GameStatisticsText(document)),
              "Квест содержит 2 локаци(ю/й/и).\r\n"
              "Из них локаций, не содержащих текст описания: 1.\r\n"
              "Локаций, не имеющих кода обработки события \"Посещение\": 2.\r\n"
              "Среднее число базовых действий на 1 локацию: 1.\r\n"
              "Базовых действий, не имеющих кода обработки события \"Выбор\": 1.\r\n"
              "Максимальный размер локации: 13 байт(а).\r\n"
              "Средний размер локации: 7 байт(а).\r\n"
              "Все локации квеста занимают: 13 байт(а).");
}

TEST(GameStatistics, AveragesRoundHalvesUpAndBlankTextsCountAsMissing) {
    GameDocument document;
    // A's action with an empty name is not counted, so A has two actions and B three, 5 in all;
    // the blank "\t" code of b is the one Выбор that counts as missing.
    Fill(document, {{"A", " \n", "  ", {{"a", "x"}, {"", "skipped"}, {"b", "\t"}}},
                    {"B", "d", "v", {{"c", "y"}, {"d", "z"}, {"e", "w"}}},
                    {"C", "", "", {}}});
    std::string report = Utf8(GameStatisticsText(document));
    // Sizes: A = 3 + 2 + (1+1) + (1+1) = 9, B = 1 + 1 + 6 = 8, C = 0.
    EXPECT_NE(report.find("описания: 2."), std::string::npos) << report;
    EXPECT_NE(report.find("\"Посещение\": 2."), std::string::npos) << report;
    EXPECT_NE(report.find("на 1 локацию: 2."), std::string::npos) << report; // 5/3
    EXPECT_NE(report.find("\"Выбор\": 1."), std::string::npos) << report;
    EXPECT_NE(report.find("Максимальный размер локации: 9 "), std::string::npos) << report;
    EXPECT_NE(report.find("Средний размер локации: 6 "), std::string::npos) << report; // 17/3
    EXPECT_NE(report.find("занимают: 17 "), std::string::npos) << report;

    // Fill replaces the whole document, so the report sees only these two locations with five
    // actions between them.
    Fill(document, {{"A", "", "", {{"a", "x"}, {"b", "x"}, {"c", "x"}}},
                    {"B", "", "", {{"a", "x"}, {"b", "x"}}}});
    report = Utf8(GameStatisticsText(document));
    EXPECT_NE(report.find("на 1 локацию: 3."), std::string::npos) << report; // 2.5 goes up
}

} // namespace
} // namespace kiln
