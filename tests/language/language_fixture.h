// Evaluating expressions in tests: texts are given in UTF-8 and results are
// described as short strings ("i:14", "r:2147483648", "s:текст", "empty").
#pragma once

#include "gamefile/cp1251.h"
#include "player/language/evaluator.h"
#include "player/language/variables.h"
#include "support/describe_value.h"
#include "support/test_language_host.h"

#include <gtest/gtest.h>

namespace testing_support {

// One row of an expression table: the expression, the described result and
// the error it reports (0 for none).
struct ExpressionCase {
    const char* expression;
    const char* expected;
    int error = 0;
};

class LanguageTest : public ::testing::Test {
protected:
    LanguageTest() : in(host) { orb::ResetVariables(in); }

    std::string Eval(std::string_view utf8) {
        return Describe(orb::Evaluate(in, gamefile::Cp1251FromUtf8(utf8)));
    }

    // Runs an assignment statement as the statement layer does.
    void Let(std::string_view utf8) {
        std::string text = gamefile::Cp1251FromUtf8(utf8);
        orb::Reporting(in, [&] { orb::Assign(in, text, 0); });
    }

    std::vector<int> TakeErrors() { return std::exchange(host.errors, {}); }

    // Checks every row: the result and the one error reported, if any. Each
    // row is evaluated twice: once as the text compiles, once as kept.
    void ExpectTable(std::initializer_list<ExpressionCase> cases) {
        for (const char* pass : {"compiled", "kept"}) {
            for (const ExpressionCase& c : cases) {
                EXPECT_EQ(Eval(c.expression), c.expected) << c.expression << " " << pass;
                std::vector<int> expected;
                if (c.error != 0) expected.push_back(c.error);
                EXPECT_EQ(TakeErrors(), expected) << c.expression << " " << pass;
            }
        }
    }

    TestLanguageHost host;
    orb::LanguageState in;
};

} // namespace testing_support
