/*
 * Checks RecognizeStatement on CP1251 statement texts. Each case gives the expected statement code
 * and the offset where the statement's argument begins. The cases show keywords matched without
 * regard to case and a single space or tab allowed inside a two-word keyword. A quote or bracket
 * may follow a keyword directly, but a longer word such as "gotoroom" or "p1" is no keyword.
 */
#include "gamefile/cp1251.h"
#include "player/language/keywords.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

// With no keyword found, the offset lands after the leading word, as with "x=1" at 1. Two spaces
// in "add  obj" break the two-word keyword.
TEST(RecognizeStatement, KeywordsAndWhereTheirArgumentStarts) {
    struct Case {
        const char* text;
        int code;
        size_t argumentStart;
    };
    const Case cases[] = {
        {"ADD OBJ 'Меч'", kStmtAddObj, 7},
        {"add  obj 'x'", kStmtNone, 3}, // two spaces: the word "add"
        {"Del\tAct 'x'", kStmtDelAct, 7},
        {"del obj'x'", kStmtDelObj, 7},
        {"add objx", kStmtAddObj, 7},
        {":конец", kStmtLabel, 1}, // the argument of a label is never used
        {"GS 'room'", kStmtGosub, 2},
        {"XGT 'room'", kStmtXGoto, 3},
        {"exit", kStmtExit, 4},
        {"x=1", kStmtNone, 1},
        {"set x=1", kStmtSet, 3},
        {"let x=1", kStmtSet, 3},
        {"gotoroom", kStmtNone, 8},
        {"p1", kStmtNone, 2},
        {"p'text'", kStmtPrint, 1},
        {"pl(1+2)", kStmtPrintLine, 2},
        {"goto'Дом'", kStmtGoto, 4},
        {"else:", kStmtElse, 4},
        {"end if", kStmtEnd, 3},
        {"*p 'x'", kStmtMainPrint, 2},
        {"*CLR", kStmtMainClear, 4},
        {"p,1", kStmtNone, 3},
        {"'Привет'", kStmtNone, 0},
        {"cmdclr", kStmtCmdClear, 6},
        {"unsel", kStmtUnselect, 5},
        {"if a=1: p", kStmtIf, 2},
        {"act 'a': p", kStmtAct, 3},
        {"", kStmtNone, 0},
    };
    for (const Case& c : cases) {
        Recognized r = RecognizeStatement(gamefile::Cp1251FromUtf8(c.text));
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.argumentStart, c.argumentStart) << c.text;
    }
}

} // namespace
} // namespace orb
