/*
 * Checks PreparedCode, which splits source text into CodeLine entries and links each block header
 * to its end and else lines. It also checks PrepareStatement and PrepareLine, which cut a single
 * line into its parts.
 */
#include "player/language/prepared_code.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

// Collects each line's blockEnd, where -1 means the line has no matching end.
std::vector<int> Ends(const PreparedCode& code) {
    std::vector<int> ends;
    for (const CodeLine& line : code.Lines())
        ends.push_back(line.blockEnd);
    return ends;
}

TEST(PreparedCode, EveryHeaderFindsItsOwnEndAndElse) {
    PreparedCode code("if a:\r\nif b:\r\nelse\r\nend\r\nelse\r\nact 'x':\r\nend\r\nend\r\n"
                      ":Label & p 1");
    EXPECT_EQ(Ends(code), (std::vector<int>{7, 3, -1, -1, -1, 6, -1, -1, -1}));
    EXPECT_EQ(code.Line(0).elseLine, 4);
    EXPECT_EQ(code.Line(1).elseLine, 2);
    EXPECT_EQ(code.Line(5).elseLine, -1);
    EXPECT_EQ(code.FindLabel(0, code.Size(), "LABEL"), 8);
    EXPECT_EQ(code.FindLabel(0, 8, "label"), -1); // not among the first eight lines
    EXPECT_EQ(code.FindLabel(0, code.Size(), "x"), -1);
}

TEST(PreparedCode, HeadersWithoutEndAndStrayEnds) {
    // A header counts by its last colon, whatever its first one; an "end"
    // with nothing open closes nothing.
    PreparedCode code("end\r\nif a:\r\nact 'x': p 1:\r\nend\r\nif b:");
    EXPECT_EQ(Ends(code), (std::vector<int>{-1, -1, 3, -1, -1}));
    EXPECT_TRUE(code.Line(2).opensBlock);
    EXPECT_FALSE(code.Line(2).multiLine); // its first colon does not end the line
    EXPECT_TRUE(code.Line(1).multiLine);
}

TEST(PreparedCode, ContinuationLinesAreJoinedAndKeepTheLineTheyStartOn) {
    // A line ending in " _" is joined with the next one, and leading spaces are dropped. A final "
    // _" with nothing after it is simply removed. firstSourceLine keeps the source line where each
    // joined line starts.
    PreparedCode code("  p 'a' _\r\n  + 'b'\r\nnl\r\np 'c' _");
    std::vector<std::string_view> texts;
    std::vector<int> starts;
    for (const CodeLine& line : code.Lines()) {
        texts.push_back(line.text);
        starts.push_back(line.firstSourceLine);
    }
    EXPECT_EQ(texts, (std::vector<std::string_view>{"p 'a'+ 'b'", "nl", "p 'c'"}));
    EXPECT_EQ(starts, (std::vector<int>{0, 2, 3}));
}

TEST(PreparedCode, TheHeadOfAnIfAndItsBranches) {
    // The colon inside quotes is not taken as the split point. "ELSE" splits the branches without
    // regard to case, and the then branch holds two steps. Without a colon, "act" has no head.
    PreparedStatement statement = PrepareStatement("if x = 'else:': p 1 & p 2 ELSE p 3");
    ASSERT_TRUE(statement.head);
    EXPECT_EQ(statement.expression, " x = 'else:'");
    EXPECT_EQ(statement.branches.then, " p 1 & p 2 ");
    EXPECT_EQ(statement.branches.otherwise, " p 3");
    EXPECT_EQ(statement.Then().steps.size(), 2u);
    EXPECT_EQ(statement.Otherwise().steps.size(), 1u);
    EXPECT_FALSE(PrepareStatement("act 'x' p 1").head);
}

TEST(PreparedCode, AStatementLineIsCutAtEveryAmpersandOutsideQuotes) {
    // Each "&" outside quotes ends a step, and back-to-back "&" give an empty step. "!" starts a
    // comment that ends the line, leaving three steps.
    std::unique_ptr<PreparedLine> line = PrepareLine(" p 'a&b' & & x = 1 & ! p 2 & p 3");
    ASSERT_EQ(line->steps.size(), 3u);
    EXPECT_EQ(line->steps[0].statement.text, "p 'a&b'");
    EXPECT_TRUE(line->steps[1].empty);
    EXPECT_TRUE(line->steps[2].statement.assignment);
    EXPECT_FALSE(line->endsWithRest); // the comment ends it
    // After "if", the rest of the line after the colon belongs to the if, so the line ends with
    // that rest.
    line = PrepareLine("p 1 & if a: p 2 & p 3");
    ASSERT_EQ(line->steps.size(), 2u);
    EXPECT_EQ(line->steps[1].statement.code, kStmtIf);
    EXPECT_TRUE(line->endsWithRest);
}

} // namespace
} // namespace orb
