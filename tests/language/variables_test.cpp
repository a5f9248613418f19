#include "language/language_fixture.h"

namespace orb {
namespace {

using namespace gamefile::literals;
using testing_support::LanguageTest;

class VariablesTest : public LanguageTest {
protected:
    const Variable& Named(std::string_view name) {
        return in.variables.Slot(in.variables.FindSlot(name));
    }
};

TEST_F(VariablesTest, NumbersAndTextsShareOneRecord) {
    Let("x = 5");
    EXPECT_EQ(Eval("$x"), "s:");
    EXPECT_EQ(Eval("x[1]"), "i:0");
    Let("$x[4] = 'a'");
    EXPECT_EQ(Named("x").Count(), 5);
    EXPECT_EQ(Eval("x[4]"), "i:0");
    EXPECT_EQ(Eval("x"), "i:5");
    EXPECT_EQ(Eval("$x[4]"), "s:a");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(VariablesTest, NamesIgnoreCaseAndKeepTheLatestSpelling) {
    Let("Gold = 3");
    EXPECT_EQ(Eval("GOLD"), "i:3");
    EXPECT_EQ(Named("gold").name, "Gold");
    Let("GoLd[1] = 4");
    EXPECT_EQ(Named("gold").name, "GoLd");
    Let("Золото = 1");
    EXPECT_EQ(Eval("ЗОЛОТО"), "i:1");
}

TEST_F(VariablesTest, WritesNeverShrinkAVariable) {
    Let("a[9] = 1");
    Let("a[2] = 5");
    EXPECT_EQ(Named("a").Count(), 10);
}

TEST_F(VariablesTest, RefusedAssignmentsChangeNothing) {
    struct Case {
        const char* statement;
        int error;
    };
    const Case cases[] = {
        {"x[-1] = 1", kErrIndex},
        {"x['a'] = 1", kErrTypeMismatch},
        {"x = 'a'", kErrTypeMismatch},
        {"$x = 1", kErrTypeMismatch},
        {"1x = 1", kErrBadName},
        {"a b = 1", kErrBadName},
        {"a-b = 1", kErrBadName},
        {"a:b = 1", kErrBadName},
        {"= 5", kErrBadName},
        {"[2] = 5", kErrBadName},
        {"$ = 'a'", kErrBadName},
        {"x 5", kErrNoEquals},
        {"x = 2147483647 + 1", kErrOverflow},
    };
    for (const Case& c : cases) {
        Let(c.statement);
        EXPECT_EQ(TakeErrors(), std::vector<int>{c.error}) << c.statement;
        EXPECT_EQ(CountVariables(in), 1) << c.statement; // only ORBVER
    }
}

TEST_F(VariablesTest, AReferenceWithAnUnclosedBracketIsRefused) {
    Reporting(in, [&] { SetVariable(in, "x[1", Value::Integer(5)); });
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrBadName});
    EXPECT_EQ(CountVariables(in), 1);
}

TEST_F(VariablesTest, OddButAllowedNames) {
    Let("a.b = 1");
    Let("a&b = 2");
    Let("a_b = 3");
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(Named("a.b").numbers.at(0), 1);
    EXPECT_EQ(Named("a&b").numbers.at(0), 2);
    EXPECT_EQ(Eval("a_b"), "i:3");
}

TEST_F(VariablesTest, ReadsWithANegativeIndexAreRefused) {
    EXPECT_EQ(Eval("x[-1]"), "empty");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrIndex});
}

TEST_F(VariablesTest, PlacementByTheSumOfCodes) {
    Let(std::string(110, 'Z') + " = 1"); // sum 9900
    EXPECT_TRUE(TakeErrors().empty());
    Let(std::string(111, 'Z') + " = 1"); // sum 9990
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrNameTooLong});
    EXPECT_EQ(Eval(std::string(111, 'z')), "empty");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrNameTooLong});

    Let("AB = 1");
    Let("BA = 2");
    EXPECT_EQ(in.variables.FindSlot("AB"), 'A' + 'B');
    EXPECT_EQ(in.variables.FindSlot("ba"), 'A' + 'B' + 1);
    EXPECT_EQ(Eval("ab + ba"), "i:3");
    // Lower-case letters count as upper-case ones.
    EXPECT_EQ(in.variables.FindSlot("ab"), in.variables.FindSlot("AB"));
}

TEST_F(VariablesTest, NamesOfOneCodeSumFindTheirSlotsWhateverTheOrderOfReadsAndWrites) {
    // "ba" is read while absent (its window's first free slot), then "AB"
    // takes that slot: "ba" must move on to the next one.
    EXPECT_EQ(Eval("ba"), "i:0");
    Let("AB = 1");
    EXPECT_EQ(Eval("ba"), "i:0");
    Let("ba = 2");
    EXPECT_EQ(Eval("ab + ba * 10"), "i:21");
    Let("killed = 0");
    ResetVariables(in);
    EXPECT_EQ(Eval("ab + ba * 10"), "i:0");
    Let("ba = 3");
    EXPECT_EQ(in.variables.FindSlot("BA"), 'A' + 'B');
    EXPECT_EQ(Eval("ab + ba * 10"), "i:30");
    Reporting(in, [&] { CopyArray(in, "copyarr 'ab:ba'", 8); });
    Let("ba = 4");
    EXPECT_EQ(Eval("ab + ba * 10"), "i:43");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(VariablesTest, AFullProbeWindowNeverOverwritesAnotherName) {
    // 51 different names with the same code sum fill one window.
    std::vector<std::string> names;
    for (char a = 'A'; a <= 'Z' && names.size() < 52; ++a) {
        for (char b = 'A'; b <= 'Z' && names.size() < 52; ++b) {
            int c = 3 * 'M' - a - b;
            if (c >= 'A' && c <= 'Z') names.push_back({a, b, static_cast<char>(c)});
        }
    }
    ASSERT_EQ(names.size(), 52u);
    for (size_t i = 0; i < 51; ++i)
        Let(names[i] + " = " + std::to_string(i + 1));
    EXPECT_TRUE(TakeErrors().empty());
    Let(names[51] + " = 99");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrNameTooLong});
    for (size_t i = 0; i < 51; ++i)
        EXPECT_EQ(Eval(names[i]), "i:" + std::to_string(i + 1));
}

TEST_F(VariablesTest, TheFirstEqualsSignOutsideBracketsSplitsTheAssignment) {
    Let("a = 0");
    Let("x[a=1] = 2"); // index a=1 is 0 here
    EXPECT_EQ(Eval("x[0]"), "i:2");
    Let("a = 1");
    Let("x[a=1] = 3"); // index -1
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrIndex});
    Let("b = 1 = 1");
    EXPECT_EQ(Eval("b"), "i:-1");
    Let("$s = 'x=y'");
    EXPECT_EQ(Eval("$s"), "s:x=y");
}

TEST_F(VariablesTest, AFailedRightSideStoresItsEmptyValue) {
    Let("x = 7");
    Let("x = 1/0");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrDivisionByZero});
    EXPECT_EQ(Eval("x"), "i:0");
    Let("$s = 1/0"); // the empty value is no text: a second, own error
    EXPECT_EQ(TakeErrors(), (std::vector<int>{kErrDivisionByZero, kErrTypeMismatch}));
}

TEST_F(VariablesTest, RealsAreRoundedToEven) {
    Let("x = '2.5' + 0");
    Let("y = '3.5' + 0");
    Let("z = '-2.5' + 0");
    EXPECT_EQ(Eval("x & y & z"), "s:24-2");
}

TEST_F(VariablesTest, ArraysGrowOnlyWithinTheirLimit) {
    Let("big[" + std::to_string(kMaxArrayCells - 1) + "] = 1");
    EXPECT_TRUE(TakeErrors().empty());
    Let("huge[2000000000] = 1");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrOutOfMemory});
    EXPECT_EQ(Named("huge").Count(), 0);
}

TEST_F(VariablesTest, CopyArrayMakesAnIndependentCopy) {
    Let("b[0] = 1");
    Let("$b[2] = 'z'");
    Reporting(in, [&] { CopyArray(in, "copyarr '$a:b'", 8); });
    EXPECT_TRUE(TakeErrors().empty());
    Let("b[0] = 5");
    EXPECT_EQ(Eval("a[0]"), "i:1");
    EXPECT_EQ(Eval("$a[2]"), "s:z");
    EXPECT_EQ(Named("a").Count(), 3);
    EXPECT_EQ(Named("a").name, "a");

    Reporting(in, [&] { CopyArray(in, "copyarr 'c:nothing'", 8); });
    EXPECT_EQ(Named("c").name, "c");
    EXPECT_EQ(Named("c").Count(), 0);

    Reporting(in, [&] { CopyArray(in, "copyarr 'ab'", 8); });
    Reporting(in, [&] { CopyArray(in, "copyarr 5", 8); });
    EXPECT_EQ(TakeErrors(), (std::vector<int>{kErrNoColon, kErrNeedString}));
}

TEST_F(VariablesTest, ResetLeavesOnlyTheVersion) {
    Let("x = 1");
    Let("$y = 'a'");
    ResetVariables(in);
    EXPECT_EQ(CountVariables(in), 1);
    EXPECT_EQ(Eval("$ORBVER"), "s:3.0.0");
    EXPECT_EQ(Eval("x"), "i:0");
    EXPECT_EQ(Eval("$y"), "s:");
}

TEST_F(VariablesTest, ArrayPositionComparesAsEquals) {
    Let("$inv[0] = 'key'");
    Let("$inv[1] = 'map'");
    EXPECT_EQ(ArrayPosition(in, 0, "$inv", Value::String("map")), 1);
    EXPECT_EQ(ArrayPosition(in, 0, "inv", Value::Integer(0)), 0);
    EXPECT_EQ(ArrayPosition(in, 0, "$inv", Value()), -1); // the empty text is not there
    Let("$inv[2] = ''");
    EXPECT_EQ(ArrayPosition(in, 0, "$inv", Value()), 2);
}

} // namespace
} // namespace orb
