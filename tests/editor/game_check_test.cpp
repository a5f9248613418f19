/*
 * Runs CheckGame over games built from UTF-8 location specs and compares what it finds. Check
 * formats each Problem with FormatProblem and converts it to UTF-8, so the expected lines give the
 * place, then ошибка or замечание, then the message. One test reads the raw GamePlace of each
 * problem instead, and the last builds a location by hand and passes a one-element span.
 */
#include "editor/check/game_check.h"
#include "gamefile/cp1251.h"
#include "support/game_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using testing_support::LocationSpec;
using Lines = std::vector<std::string>;

// The problems of a game as the lines `kiln --check` prints, in UTF-8.
Lines Check(std::initializer_list<LocationSpec> given) {
    gamefile::GameFile game = testing_support::MakeGame(given);
    Lines lines;
    for (const Problem& problem : CheckGame(game.locations))
        lines.push_back(gamefile::Utf8FromCp1251(FormatProblem(problem)));
    return lines;
}

TEST(GameCheck, ACleanGameHasNoProblems) {
    // Names match regardless of letter case and surrounding spaces ('  сад ', 'САД', ' СНОВА ');
    // gs, the items of menu '$m' and $counter count as ways into a location, so all five are
    // reached; a jump to a label in the same act body, a line continued with _ and a line starting
    // with ! give no problem.
    EXPECT_EQ(Check({{"Начало",
                      "Вы в <<$место>>.",
                      "if a = 1:\n"
                      "  goto '  сад '\n"
                      "else\n"
                      "  gs 'Подвал' & xgt 'САД'\n"
                      "end\n"
                      ":снова & p 'x'\n"
                      "i = i + 1 & if i < 3: jump ' СНОВА '\n"
                      "$m[0] = 'Взять:Чердак'\n"
                      "menu '$m'\n"
                      "$counter = 'Таймер'\n"
                      "act 'Идти': gt 'Сад' & p 'ушли'\n"
                      "act 'Много':\n"
                      "  if b:\n"
                      "    jump 'внутри'\n"
                      "  end\n"
                      "  :внутри\n"
                      "end\n"
                      "pl 'длинная ' + _\n"
                      "   'строка'\n"
                      "! goto 'никуда'\n"
                      "close all\n"
                      "cls",
                      {{"Ждать", "wait 10"}}},
                     {"Сад", "", "", {}},
                     {"Подвал", "", "", {}},
                     {"Чердак", "", "", {}},
                     {"Таймер", "", "", {}}}),
              Lines{});
}

TEST(GameCheck, TransfersToLocationsThatDoNotExist) {
    // Each missing target is reported with its own line, both branches of a one-line if are
    // checked, visit problems come before action ones, and 'сад ' finds Сад despite the case and
    // the trailing space.
    EXPECT_EQ(Check({{"Начало",
                      "",
                      "goto 'Лес'\n"
                      "gt 'лес' & xgoto 'Сад'\n"
                      "if x: xgt 'Поле' else gs 'Луг'\n"
                      "gosub 'сад '",
                      {{"Бежать", "goto 'Край'"}}},
                     {"Сад", "", "", {}}}),
              (Lines{
                  "Начало (посещение, строка 1): ошибка: goto: локации \"Лес\" нет",
                  "Начало (посещение, строка 2): ошибка: goto: локации \"лес\" нет",
                  "Начало (посещение, строка 3): ошибка: xgoto: локации \"Поле\" нет",
                  "Начало (посещение, строка 3): ошибка: gosub: локации \"Луг\" нет",
                  "Начало (действие \"Бежать\", строка 1): ошибка: goto: локации \"Край\" нет",
              }));
}

TEST(GameCheck, TargetsBuiltAtRunTimeAreNotErrorsButNotesThatRenamingCannotFollow) {
    // Computed targets give notes, not errors, quoting the expression; since nothing names Сад
    // literally, it also gets the note that no transfer leads to it.
    EXPECT_EQ(Check({{"Начало",
                      "",
                      "goto $куда\ngosub 'С' + 'ад'\nmenu $меню\n$counter = $таймер\n$usercom = ''",
                      {}},
                     {"Сад", "", "", {}}}),
              (Lines{
                  "Начало (посещение, строка 1): замечание: goto: имя локации вычисляется "
                  "(\"$куда\"), переименование локации его не исправит",
                  "Начало (посещение, строка 2): замечание: gosub: имя локации вычисляется "
                  "(\"'С' + 'ад'\"), переименование локации его не исправит",
                  "Начало (посещение, строка 3): замечание: menu: имя локации вычисляется "
                  "(\"$меню\"), переименование локации его не исправит",
                  "Начало (посещение, строка 4): замечание: $COUNTER: имя локации вычисляется "
                  "(\"$таймер\"), переименование локации его не исправит",
                  "Сад: замечание: сюда не ведёт ни один переход, пункт меню или счётчик",
              }));
}

TEST(GameCheck, EveryProblemTellsTheEditorWhereItLies) {
    gamefile::GameFile game =
        testing_support::MakeGame({{"Начало",
                                    "Вот\n<<1 +>>",
                                    "p 1\n\ngoto 'Нет'",
                                    {{"Взять", "p 1"}, {"Уйти", "\ngs 'Нет'"}}},
                                   {"Сад", "", "", {}}});
    std::vector<Problem> problems = CheckGame(game.locations);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].at, (GamePlace{0, GameField::Description, -1, 2}));
    EXPECT_EQ(problems[1].at, (GamePlace{0, GameField::Visit, -1, 3}));
    EXPECT_EQ(problems[2].at, (GamePlace{0, GameField::ActionCode, 1, 2}));
    EXPECT_EQ(problems[3].at, (GamePlace{1, GameField::Location, -1, 0}));
}

TEST(GameCheck, MultiLineFormsWithoutEnd) {
    EXPECT_EQ(Check({{"Начало",
                      "",
                      "if a:\n"
                      "  act 'Взять':\n"
                      "    p 1\n"
                      "  end\n"
                      "act 'Уйти':\n"
                      "  if b:\n"
                      "  end\n",
                      {}}}),
              (Lines{
                  "Начало (посещение, строка 1): ошибка: if: Многострочные формы операторов "
                  "должны завершаться словом [end]!",
                  "Начало (посещение, строка 5): ошибка: act: Многострочные формы операторов "
                  "должны завершаться словом [end]!",
              }));
}

TEST(GameCheck, JumpsToLabelsOfOtherCodeTexts) {
    EXPECT_EQ(Check({{"Начало",
                      "",
                      ":начало\n"
                      "jump 'конец'\n"
                      "act 'Снова': jump 'начало'\n"
                      "act 'Тело':\n"
                      "  jump 'начало'\n"
                      "  :тело\n"
                      "end\n"
                      "jump 'тело'",
                      {{"Идти", "jump 'начало'"}}}}),
              (Lines{
                  "Начало (посещение, строка 2): ошибка: jump: метки \"конец\" в этом коде нет",
                  "Начало (посещение, строка 3): ошибка: jump: метки \"начало\" в этом коде нет",
                  "Начало (посещение, строка 5): ошибка: jump: метки \"начало\" в этом коде нет",
                  "Начало (действие \"Идти\", строка 1): ошибка: jump: метки \"начало\" в этом "
                  "коде нет",
              }));
}

TEST(GameCheck, ExpressionsThatDoNotCompile) {
    // In the description the <<...>> part is checked as an expression; set a lacks its =, and in
    // if 'abc: p 1 the colon falls inside the unclosed quote, so the if finds none.
    EXPECT_EQ(Check({{"Начало",
                      "Текст <<1 +>>",
                      "p 1 +\n"
                      "x = (1\n"
                      "set a\n"
                      "$a[2 *] = 'x'\n"
                      "if 'abc: p 1\n"
                      "act 'Идти' p 1",
                      {}}}),
              (Lines{
                  "Начало (описание): ошибка: ошибка в выражении \"1 +\": Ошибка синтаксиса!",
                  "Начало (посещение, строка 1): ошибка: ошибка в выражении \"1 +\": Ошибка "
                  "синтаксиса!",
                  "Начало (посещение, строка 2): ошибка: ошибка в выражении \"(1\": Не "
                  "соответствует количество открывающих и закрывающих скобок!",
                  "Начало (посещение, строка 3): ошибка: Знак [=] не найден!",
                  "Начало (посещение, строка 4): ошибка: ошибка в выражении \"2 *\": Ошибка "
                  "синтаксиса!",
                  "Начало (посещение, строка 5): ошибка: if: Знак [:] не найден!",
                  "Начало (посещение, строка 6): ошибка: act: Знак [:] не найден!",
              }));
}

// The check reads code by the player's own statement forms: what the player
// takes as an expression is checked, and what it drops is not.
TEST(GameCheck, StatementsAreReadAsThePlayerReadsThem) {
    // The colon of copyarr's argument lies inside quotes, and the second line ending in _ gives no
    // problem.
    EXPECT_EQ(Check({{"Начало", "", "copyarr 'a:' +\np 1 _", {}}}),
              (Lines{
                  "Начало (посещение, строка 1): ошибка: ошибка в выражении \"'a:' +\": Ошибка "
                  "синтаксиса!",
              }));
}

TEST(GameCheck, MenuItemsOfArraysShownAsMenus) {
    // Only the array named by menu is read as menu items, its name matched regardless of case
    // ($M[1]); the target after the colon keeps its spaces, and an item without a colon is an
    // error, while $other's item is never checked.
    EXPECT_EQ(Check({{"Начало",
                      "",
                      "$m[0] = 'Взять:Склад'\n"
                      "$M[1] = 'Уйти: нигде '\n"
                      "$m[2] = 'просто текст'\n"
                      "$other[0] = 'Не меню:Никуда'\n"
                      "menu 'm'",
                      {}},
                     {"Склад", "", "", {}}}),
              (Lines{
                  "Начало (посещение, строка 2): ошибка: пункт меню \"Уйти: нигде \": локации "
                  "\" нигде \" нет",
                  "Начало (посещение, строка 3): ошибка: пункт меню \"просто текст\": Знак [:] не "
                  "найден!",
              }));
}

TEST(GameCheck, TheStartLocationAndLocationsThatCannotBeReached) {
    // The game starts at a location named Начало, so its absence is an error placed under that
    // name; Старт's goto to itself does not count as a way in; кухня repeats Кухня's name up to
    // letter case, so it cannot be reached by name and gets its own note as well.
    EXPECT_EQ(Check({{"Старт", "", "goto 'Старт'\n$counter = 'Нет'", {}},
                     {"Кухня", "", "", {}},
                     {"кухня", "", "", {}}}),
              (Lines{
                  "Начало: ошибка: такой локации нет, а игра начинается с неё",
                  "Старт (посещение, строка 2): ошибка: $COUNTER: локации \"Нет\" нет",
                  "Старт: замечание: сюда не ведёт ни один переход, пункт меню или счётчик",
                  "Кухня: замечание: сюда не ведёт ни один переход, пункт меню или счётчик",
                  "кухня: ошибка: то же название у локации \"Кухня\" выше: на эту локацию перейти "
                  "нельзя",
                  "кухня: замечание: сюда не ведёт ни один переход, пункт меню или счётчик",
              }));
}

TEST(GameCheck, ActionsAfterAnEmptyNameAreNeverListedAndNotChecked) {
    // Neither the action with the empty name nor the one after it is checked, so neither missing
    // target is reported; Начало alone is the start, so it gets no note either.
    EXPECT_EQ(Check({{"Начало", "", "", {{"a", ""}, {"", "goto 'x'"}, {"c", "goto 'y'"}}}}),
              Lines{});
}

TEST(GameCheck, HostileNestingIsCheckedWithoutExhaustingTheStack) {
    // The first line holds 20000 gt 'x' statements; then come 2000 one-line act and if forms
    // nested in one line, and 2000 multi-line acts closed by 2000 ends, all balanced.
    std::string code = "p 1";
    for (int i = 0; i < 20000; ++i)
        code += " & gt 'x'";
    code += "\n";
    for (int i = 0; i < 2000; ++i)
        code += "act 'a': if b: ";
    code += "p 1\n";
    for (int i = 0; i < 2000; ++i)
        code += "act 'x':\n";
    for (int i = 0; i < 2000; ++i)
        code += "end\n";
    gamefile::Location location;
    location.name = gamefile::Cp1251FromUtf8("Начало");
    // The code goes straight into the visit text through GameText, and CheckGame takes a span of
    // this one location.
    location.visit = testing_support::GameText(code);
    std::vector<Problem> problems = CheckGame(std::span(&location, 1));
    // One error for every "gt 'x'" of the first line, and nothing else.
    EXPECT_EQ(problems.size(), 20000u);
}

} // namespace
} // namespace kiln
