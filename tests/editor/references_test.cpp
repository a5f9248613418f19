#include "editor/check/references.h"
#include "gamefile/cp1251.h"
#include "support/game_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using testing_support::LocationSpec;

// A reference as one readable line: kind, where it is, the name (or the
// expression in brackets) and the location found.
std::string Describe(const gamefile::GameFile& game, const Reference& reference) {
    static const char* const kKinds[] = {"goto",    "xgoto",   "gosub",   "menu", "usercom",
                                         "counter", "ongsave", "ongload", "desc", "curloc"};
    static const char* const kFields[] = {"", "описание", "посещение", "название", "код"};
    std::string line = kKinds[static_cast<int>(reference.kind)];
    line += " " + gamefile::Utf8FromCp1251(game.locations[reference.at.record].name) + "/" +
            kFields[static_cast<int>(reference.at.field)];
    if (reference.at.slot >= 0) line += std::to_string(reference.at.slot);
    line += ":" + std::to_string(reference.at.line) + " ";
    line += reference.name ? "'" + gamefile::Utf8FromCp1251(*reference.name) + "'"
                           : "(" + gamefile::Utf8FromCp1251(reference.expression) + ")";
    line += " -> ";
    line += reference.target < 0 ? "нет"
                                 : gamefile::Utf8FromCp1251(game.locations[reference.target].name);
    return line;
}

std::vector<std::string> References(const gamefile::GameFile& game) {
    std::vector<std::string> lines;
    for (const Reference& reference : FindReferences(game.locations))
        lines.push_back(Describe(game, reference));
    return lines;
}

TEST(References, EveryWayTheCodeNamesALocation) {
    gamefile::GameFile game = testing_support::MakeGame(
        {{"Начало",
          "Там <<desc('Сад')>>.",
          "goto 'Сад'\n"
          "if a: gt 'сад' else xgt ' САД '\n"
          "gs 'Погреб' & gosub 'Чердак'\n"
          "$counter = 'Часы' & $USERCOM = 'Ввод'\n"
          "set $ongsave = 'Запись'\n"
          "$ongload = ''\n"
          "$m[0] = 'Взять:Погреб' & $m[1] = 'Уйти: Сад' & $прочее = 'а:б'\n"
          "menu '$m'\n"
          "if $curloc = 'Сад' or 'Погреб' <> $CurLoc: p 1",
          {{"Идти", "act 'Дальше': goto 'Лес'"}}},
         {"Сад", "", "", {}},
         {"Погреб", "", "", {}},
         {"Чердак", "", "", {}},
         {"Часы", "", "", {}},
         {"Ввод", "", "", {}},
         {"Запись", "", "", {}}});
    EXPECT_EQ(References(game), (std::vector<std::string>{
                                    "desc Начало/описание:1 'Сад' -> Сад",
                                    "goto Начало/посещение:1 'Сад' -> Сад",
                                    "goto Начало/посещение:2 'сад' -> Сад",
                                    "xgoto Начало/посещение:2 ' САД ' -> Сад",
                                    "gosub Начало/посещение:3 'Погреб' -> Погреб",
                                    "gosub Начало/посещение:3 'Чердак' -> Чердак",
                                    "counter Начало/посещение:4 'Часы' -> Часы",
                                    "usercom Начало/посещение:4 'Ввод' -> Ввод",
                                    "ongsave Начало/посещение:5 'Запись' -> Запись",
                                    "curloc Начало/посещение:9 'Сад' -> Сад",
                                    "curloc Начало/посещение:9 'Погреб' -> Погреб",
                                    "goto Начало/код0:1 'Лес' -> нет",
                                    "menu Начало/посещение:7 'Погреб' -> Погреб",
                                    "menu Начало/посещение:7 ' Сад' -> Сад",
                                }));
}

TEST(References, NamesBuiltAtRunTimeAreComputed) {
    gamefile::GameFile game = testing_support::MakeGame(
        {{"Начало", "", "goto $куда\ngs 'С' + 'ад'\nmenu $меню\n$counter = $таймер", {}}});
    EXPECT_EQ(References(game), (std::vector<std::string>{
                                    "goto Начало/посещение:1 ($куда) -> нет",
                                    "gosub Начало/посещение:2 ('С' + 'ад') -> нет",
                                    "menu Начало/посещение:3 ($меню) -> нет",
                                    "counter Начало/посещение:4 ($таймер) -> нет",
                                }));
}

TEST(References, CodeThePlayerNeverRunsIsLeftOut) {
    gamefile::GameFile game =
        testing_support::MakeGame({{"Начало",
                                    "",
                                    "! goto 'Сад'\n"
                                    "p 1 & ! goto 'Сад'\n"
                                    "goto 'Сад' :\n"
                                    "p 'goto ''Сад'''\n"
                                    "$m[0] = 'Взять:Сад'",
                                    {{"Идти", "goto 'Сад'"}, {"", ""}, {"Потом", "goto 'Сад'"}}},
                                   {"Сад", "", "", {}}});
    // The menu item is no reference while no menu shows its array; the
    // action after an empty name is never listed.
    EXPECT_EQ(References(game), (std::vector<std::string>{"goto Начало/код0:1 'Сад' -> Сад"}));
}

TEST(References, TheFirstOfTwoEqualNamesIsTheOneFound) {
    gamefile::GameFile game = testing_support::MakeGame(
        {{"Начало", "", "goto 'сад'", {}}, {"Сад", "", "", {}}, {"САД", "", "", {}}});
    std::vector<Reference> references = FindReferences(game.locations);
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0].target, 1);
    EXPECT_EQ(CountReferences(references, 2).literal, 0);
}

// The texts of the game after renaming location `record`, as UTF-8.
std::vector<std::string> Renamed(const gamefile::GameFile& game, int record,
                                 const std::string& name) {
    std::vector<std::string> texts;
    for (const TextRewrite& rewrite :
         RenameReferences(game.locations, FindReferences(game.locations), record,
                          gamefile::Cp1251FromUtf8(name))) {
        std::string text = gamefile::Utf8FromCp1251(rewrite.text);
        std::erase(text, '\r');
        texts.push_back(std::to_string(rewrite.at.record) + "/" +
                        std::to_string(static_cast<int>(rewrite.at.field)) +
                        (rewrite.at.slot >= 0 ? std::to_string(rewrite.at.slot) : "") + ": " +
                        text);
    }
    return texts;
}

TEST(References, RenamingRewritesEveryLiteralReferenceAndKeepsWhatSurroundsTheName) {
    gamefile::GameFile game =
        testing_support::MakeGame({{"Начало",
                                    "<<desc('кладовая')>>",
                                    "goto ' Кладовая ' & p 'Кладовая'\n"
                                    "$m[0] = 'Взять: кладовая' & menu 'm'\n"
                                    "if $curloc = 'Кладовая': gs 'Сад' else gs 'КЛАДОВАЯ'",
                                    {{"Уйти", "xgt 'Кладовая'"}}},
                                   {"Кладовая", "", "$counter = 'кладовая'", {}},
                                   {"Сад", "", "goto 'Сад'", {}}});
    EXPECT_EQ(Renamed(game, 1, "Д'Артаньян"),
              (std::vector<std::string>{
                  "0/1: <<desc('Д''Артаньян')>>",
                  "0/2: goto ' Д''Артаньян ' & p 'Кладовая'\n"
                  "$m[0] = 'Взять: Д''Артаньян' & menu 'm'\n"
                  "if $curloc = 'Д''Артаньян': gs 'Сад' else gs 'Д''Артаньян'",
                  "0/40: xgt 'Д''Артаньян'",
                  "1/2: $counter = 'Д''Артаньян'",
              }));
    ReferenceCount count = CountReferences(FindReferences(game.locations), 1);
    EXPECT_EQ(count.literal, 7);
    EXPECT_EQ(count.rewritable, 7);
}

TEST(References, ANameContinuedOverTwoLinesIsCountedButNotRewritten) {
    gamefile::GameFile game =
        testing_support::MakeGame({{"Начало", "", "p 1 _\n & goto 'Сад'\ngoto 'Сад _\nовник'", {}},
                                   {"Сад", "", "", {}},
                                   {"Садовник", "", "", {}}});
    EXPECT_EQ(Renamed(game, 1, "Парк"),
              (std::vector<std::string>{"0/2: p 1 _\n & goto 'Парк'\ngoto 'Сад _\nовник'"}));
    ReferenceCount count = CountReferences(FindReferences(game.locations), 2);
    EXPECT_EQ(count.literal, 1);
    EXPECT_EQ(count.rewritable, 0);
}

} // namespace
} // namespace kiln
