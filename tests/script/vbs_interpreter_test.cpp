#include "script/vbs_fixture.h"

namespace orb::vbs {
namespace {

using testing::Case;
using testing::VbsTest;

TEST_F(VbsTest, OperatorsAndTheirPrecedence) {
    const Case cases[] = {
        {"2 + 3 * 4", "Integer 14"},
        {"(2 + 3) * 4", "Integer 20"},
        {"-2 ^ 2", "Double 4"},
        {"2 ^ 3 ^ 2", "Double 64"},
        {"2 ^ -1", "Double 0,5"},
        {"7 \\ 2", "Integer 3"},
        {"-7 \\ 2", "Integer -3"},
        {"7 Mod 3", "Integer 1"},
        {"7 / 2", "Double 3,5"},
        {"6 / 3", "Double 2"},
        {"10 - 4 - 3", "Integer 3"},
        {"1 + 2 & 3", "String 33"},
        {"\"a\" & 1 & True", "String a1True"},
        {"Not 1 = 2", "Boolean True"},
        {"1 < 2 And 2 < 3", "Boolean True"},
        {"5 And 3", "Integer 1"},
        {"5 Or 3", "Integer 7"},
        {"True Xor True", "Boolean False"},
        {"Not 0", "Integer -1"},
        {"2147483647 + 1", "Double 2147483648"},
        {"-2147483647 - 2", "Double -2147483649"},
        {"\"5\" + 5", "Double 10"},
        {"\"5\" + \"5\"", "String 55"},
        {"\"a\" + 1", "error 13"},
        {"1 / 0", "error 11"},
        {"5 Mod 0", "error 11"},
        {"&HFF", "Integer 255"},
        {"&HFFFFFFFF", "Long -1"},
        {".5 + 1", "Double 1,5"},
        {"1e3", "Double 1000"},
        {"Null + 1", "Null"},
        {"Null & \"x\"", "String x"},
        {"\"abc\" = \"ABC\"", "Boolean False"},
        {"\"abc\" < \"abd\"", "Boolean True"},
        {"1 = \"1\"", "Boolean False"},
        {"Empty = 0", "Boolean True"},
        {"Empty = \"\"", "Boolean True"},
        {"\"Ёж\" < \"Аист\"", "Boolean True"},
        {"1 2", "error 1025"},
        {"(1", "error 1006"},
        {"", "error 1023"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.code), c.expected) << c.code;
}

TEST_F(VbsTest, BuiltInFunctions) {
    const Case cases[] = {
        {"Len(\"абв\")", "Long 3"},
        {"UCase(\"ёлка\") & LCase(\"ABC\")", "String ЁЛКАabc"},
        {"Mid(\"abcdef\", 2, 3) & Mid(\"abc\", 2)", "String bcdbc"},
        {"Mid(\"abc\", 0)", "error 5"},
        {"InStr(\"abcabc\", \"c\")", "Long 3"},
        {"InStr(4, \"abcabc\", \"c\")", "Long 6"},
        {"InStr(1, \"ABC\", \"b\", 1)", "Long 2"},
        {"InStrRev(\"abcabc\", \"c\")", "Long 6"},
        {"InStrRev(\"abcabc\", \"c\", 5)", "Long 3"},
        {"Replace(\"aXbx\", \"x\", \"-\")", "String aXb-"},
        {"Replace(\"aXbx\", \"x\", \"-\", 1, -1, 1)", "String a-b-"},
        {"Join(Split(\"a,b,c\", \",\"), \"-\")", "String a-b-c"},
        {"UBound(Split(\"\", \",\"))", "Long -1"},
        {"UBound(Array(1, 2, 3)) & LBound(Array(1))", "String 20"},
        {"CInt(2.5) & CInt(3.5) & CLng(\"12\")", "String 2412"},
        {"CInt(40000)", "error 6"},
        {"CStr(True) & CStr(1.5)", "String True1,5"},
        {"TypeName(1.5) & TypeName(\"\") & TypeName(Empty) & TypeName(Nothing)",
         "String DoubleStringEmptyNothing"},
        {"IsNumeric(\"12\") And Not IsNumeric(\"x\")", "Boolean True"},
        {"Round(2.567, 2)", "Double 2,57"},
        {"Round(2.5) & Round(3.5)", "String 24"},
        {"Int(-2.5) & \" \" & Fix(-2.5)", "String -3 -2"},
        {"Chr(65) & Asc(\"B\")", "String A66"},
        {"String(3, \"x\") & Space(2) & \"|\"", "String xxx  |"},
        {"Left(\"abc\", 2) & Right(\"abc\", 1) & Trim(\"  d  \")", "String abcd"},
        {"StrComp(\"a\", \"A\", 1) & StrComp(\"a\", \"b\")", "String 0-1"},
        {"Hex(255) & Oct(8)", "String FF10"},
        {"Abs(-3) & Sgn(-2) & Sqr(16)", "String 3-14"},
        {"Sqr(-1)", "error 5"},
        {"VarType(\"x\") & VarType(1)", "String 82"},
        {"Day(\"05.11.2024\") & Month(\"05.11.2024\") & Year(\"05.11.2024\")", "String 5112024"},
        {"Eval(\"1 + 1\")", "Integer 2"},
        {"vbCrLf = Chr(13) & Chr(10)", "Boolean True"},
        {"CreateObject(\"WScript.Shell\")", "error 429"},
        {"Len(1, 2)", "error 450"},
        {"NoSuchThing(1)", "error 13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.code), c.expected) << c.code;
}

TEST_F(VbsTest, RandomNumbersStayBelowOne) {
    ASSERT_EQ(Run("Randomize 3"), "");
    std::string first = Eval("Rnd");
    for (int i = 0; i < 200; ++i) {
        double r = ToDouble(in.Evaluate("Rnd"));
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    ASSERT_EQ(Run("Randomize 3"), "");
    EXPECT_EQ(Eval("Rnd"), first);
}

// A recorded play replays: with a fixed seed even a Randomize that would read
// the clock gives the same numbers, and another seed gives others.
TEST_F(VbsTest, AFixedSeedStandsInForTheClock) {
    auto numbers = [this](uint64_t seed) {
        in.FixRandomSeed(seed);
        std::string drawn = Eval("Rnd");
        EXPECT_EQ(Run("Randomize"), "");
        return drawn + " " + Eval("Rnd") + " " + Eval("Rnd");
    };
    std::string first = numbers(7);
    EXPECT_EQ(Run("Randomize"), "");
    Eval("Rnd"); // what came before the seed does not count
    EXPECT_EQ(numbers(7), first);
    EXPECT_NE(numbers(8), first);
}

TEST_F(VbsTest, ProceduresFunctionsAndRecursion) {
    ASSERT_EQ(Run("Function Fact(n)\n"
                  "  If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)\n"
                  "End Function\n"
                  "Private Sub Twice(ByRef x)\n  x = x * 2\nEnd Sub\n"
                  "Sub Keep(ByVal x)\n  x = 0\nEnd Sub\n"
                  "Function Early(n)\n  Early = \"early\"\n  If n Then Exit Function\n  Early = "
                  "\"late\"\nEnd Function\n"
                  "v = 5\nTwice v\nKeep v\nCall Twice(v)\n"),
              "");
    EXPECT_EQ(Eval("Fact(10)"), "Long 3628800");
    EXPECT_EQ(Eval("v"), "Integer 20");
    EXPECT_EQ(Eval("Early(1) & Early(0)"), "String earlylate");
    EXPECT_EQ(Eval("Fact(1, 2)"), "error 450");
}

TEST_F(VbsTest, LocalVariablesStayInTheirProcedure) {
    ASSERT_EQ(Run("g = 1\n"
                  "Sub S\n  Dim local\n  local = 5\n  g = g + 1\n  fresh = 3\nEnd Sub\n"
                  "S\n"),
              "");
    EXPECT_EQ(Eval("g"), "Integer 2");
    EXPECT_EQ(Eval("local"), "Empty");
    EXPECT_EQ(Eval("fresh"), "Empty");
}

TEST_F(VbsTest, Loops) {
    ASSERT_EQ(Run("s = \"\"\n"
                  "For i = 1 To 10 Step 3\n  s = s & i\nNext\n"
                  "For i = 3 To 1 Step -1: s = s & i: Next\n"
                  "For i = 1 To 100\n  If i > 2 Then Exit For\n  s = s & \"f\"\nNext\n"
                  "n = 0\nDo While n < 3\n  n = n + 1\nLoop\n"
                  "Do\n  n = n + 1\nLoop Until n >= 5\n"
                  "Do\n  n = n + 1\n  If n = 7 Then Exit Do\nLoop\n"
                  "While n < 9\n  n = n + 1\nWend\n"
                  "For Each x In Array(\"a\", \"b\")\n  s = s & x\nNext\n"),
              "");
    EXPECT_EQ(Eval("s"), "String 14710321ffab");
    EXPECT_EQ(Eval("n"), "Integer 9");
    EXPECT_EQ(Eval("i"), "Integer 3");
}

TEST_F(VbsTest, ConditionsAndSelect) {
    ASSERT_EQ(Run("Function Kind(n)\n"
                  "  Select Case n\n"
                  "    Case 1, 2: Kind = \"small\"\n"
                  "    Case \"x\"\n      Kind = \"text\"\n"
                  "    Case Else\n      Kind = \"other\"\n"
                  "  End Select\n"
                  "End Function\n"
                  "Function Sign(n)\n"
                  "  If n > 0 Then\n    Sign = \"+\"\n  ElseIf n < 0 Then\n    Sign = \"-\"\n"
                  "  Else\n    Sign = \"0\"\n  End If\n"
                  "End Function\n"),
              "");
    EXPECT_EQ(Eval("Kind(2) & Kind(\"x\") & Kind(9)"), "String smalltextother");
    EXPECT_EQ(Eval("Sign(5) & Sign(-5) & Sign(0)"), "String +-0");
    ASSERT_EQ(Run("If 1 > 2 Then a = 1 Else a = 2: b = 3"), "");
    EXPECT_EQ(Eval("a & b"), "String 23");
    ASSERT_EQ(Run("If Null Then c = 1 Else c = 2"), "");
    EXPECT_EQ(Eval("c"), "Integer 2");
}

TEST_F(VbsTest, Arrays) {
    ASSERT_EQ(Run("Dim a(2)\na(0) = \"x\": a(2) = 5\n"
                  "Dim m(1, 2)\nm(1, 2) = 7\n"
                  "ReDim d(1)\nd(1) = \"keep\"\nReDim Preserve d(3)\n"
                  "b = a\nb(0) = \"copy\"\n"),
              "");
    EXPECT_EQ(Eval("a(0) & a(2) & m(1, 2) & d(1) & UBound(d)"), "String x57keep3");
    EXPECT_EQ(Eval("b(0) & a(0)"), "String copyx"); // arrays are copied
    EXPECT_EQ(Eval("a(3)"), "error 9");
    EXPECT_EQ(Run("ReDim a(5)"), "error 10 at 1");
    EXPECT_EQ(Run("Dim big(100000000)"), "error 7 at 1");
}

TEST_F(VbsTest, ErrorsCanBeResumedAndRead) {
    ASSERT_EQ(Run("Function Safe(x)\n"
                  "  On Error Resume Next\n"
                  "  Safe = 10 / x\n"
                  "  If Err.Number <> 0 Then Safe = \"error \" & Err.Number: Err.Clear\n"
                  "End Function\n"
                  "Sub Fails\n  x = 1 / 0\n  after = 1\nEnd Sub\n"
                  "On Error Resume Next\nFails\nnumber = Err.Number\nOn Error GoTo 0\n"),
              "");
    EXPECT_EQ(Eval("Safe(2) & \"|\" & Safe(0)"), "String 5|error 11");
    EXPECT_EQ(Eval("number"), "Long 11");
    EXPECT_EQ(Eval("after"), "Empty");
    EXPECT_EQ(Run("Err.Raise 1234"), "error 1234 at 1");
}

TEST_F(VbsTest, ContinuationsCommentsAndCase) {
    ASSERT_EQ(Run("' a comment\nREM another\nX = 1 + _\n    2 ' trailing\nDIM Y: y = x * 2\n"), "");
    EXPECT_EQ(Eval("x + Y"), "Integer 9");
    EXPECT_EQ(Run("Execute \"z = 4\""), "");
    EXPECT_EQ(Eval("z"), "Integer 4");
}

TEST_F(VbsTest, CompileErrorsNameTheirLine) {
    struct Error {
        const char* code;
        const char* expected;
    };
    const Error cases[] = {
        {"If x Then\n  y = 1\n", "error 1014 at 3"},
        {"x = \"open\n", "error 1033 at 1"},
        {"Sub A\nEnd Function\n", "error 1016 at 2"},
        {"For i = 1\nNext\n", "error 1013 at 1"},
        {"x = 1 +\n", "error 1023 at 1"},

        {"x = 1 §\n", "error 1032 at 1"},
    };
    for (const Error& c : cases)
        EXPECT_EQ(Run(c.code), c.expected) << c.code;
}

TEST_F(VbsTest, HostileNestingIsRefusedNotACrash) {
    std::string brackets = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_EQ(Eval(brackets), "error 28");
    std::string chain = "1";
    for (int i = 0; i < 100000; ++i)
        chain += "+1";
    EXPECT_EQ(Eval(chain), "error 28");
    std::string nots;
    for (int i = 0; i < 100000; ++i)
        nots += "Not ";
    EXPECT_EQ(Eval(nots + "0"), "error 28");
    std::string ifs;
    for (int i = 0; i < 100000; ++i)
        ifs += "If 1 Then ";
    EXPECT_EQ(Run(ifs + "x = 1"), "error 28 at 1");
    EXPECT_EQ(Eval("1+1+1+1+1+1+1+1+1+1"), "Integer 10");
}

TEST_F(VbsTest, RunawayCodeIsStopped) {
    in.SetTimeout(std::chrono::milliseconds(50));
    EXPECT_EQ(Run("Do\nLoop"), "error 1200 at 1");
    EXPECT_EQ(Run("For i = 1 To 2 Step 0\nNext"), "error 1200 at 1");
    EXPECT_EQ(Run("On Error Resume Next\nDo: x = x + 1: Loop"), "error 1200 at 2");
    EXPECT_EQ(Run("Sub R\n  R\nEnd Sub\nR"), "error 28 at 2");
}

// An object of the host with one property and one method.
class Counter : public Object {
public:
    std::string ClassName() const override { return "Test"; }
    Variant Call(const std::string& member, std::vector<Variant>& arguments) override {
        if (member == "value") return Variant::Long(value);
        if (member == "add" && arguments.size() == 1) {
            value += ToLong(arguments[0]);
            return Variant::Long(value);
        }
        Fail(kNoSuchMember);
    }
    void Let(const std::string& member, std::vector<Variant>&, const Variant& v) override {
        if (member != "value") Fail(kNoSuchMember);
        value = ToLong(v);
    }
    int value = 0;
};

// A host object that starts a new game: the interpreter is reset while the
// code that called it still runs.
class Restarter : public Object {
public:
    explicit Restarter(Interpreter& in) : in_(in) {}
    std::string ClassName() const override { return "Test"; }
    Variant Call(const std::string& member, std::vector<Variant>&) override {
        if (member != "restart") Fail(kNoSuchMember);
        in_.Reset();
        in_.AddCode("fresh = 1");
        return {};
    }

private:
    Interpreter& in_;
};

TEST_F(VbsTest, AResetWhileCodeRunsLetsThatCodeFinish) {
    in.AddObject("Game", std::make_shared<Restarter>(in));
    ASSERT_EQ(Run("Sub Go\n  Dim local\n  local = \"still here\"\n  Game.Restart\n"
                  "  after = local & \"!\"\nEnd Sub\nGo\nold = 2\n"),
              "");
    EXPECT_EQ(Eval("fresh"), "Integer 1");
    EXPECT_EQ(Run("Go"), "error 13 at 1"); // the old game's procedures are gone
    EXPECT_EQ(Eval("old"), "Empty");       // its code finished in its own world
}

TEST_F(VbsTest, HostObjects) {
    auto counter = std::make_shared<Counter>();
    in.AddObject("Counter", counter);
    ASSERT_EQ(Run("Counter.Value = 5\nCounter.Add 2\nx = Counter.Add(3)\nSet c = Counter\nc.Add 1"),
              "");
    EXPECT_EQ(counter->value, 11);
    EXPECT_EQ(Eval("x"), "Long 10");
    EXPECT_EQ(Eval("Counter.Missing"), "error 438");
    EXPECT_EQ(Run("y = Counter"), "error 438 at 1");
    EXPECT_EQ(Run("Set y = 5"), "error 424 at 1");
    EXPECT_EQ(Eval("Nothing Is Nothing"), "Boolean True");
}

} // namespace
} // namespace orb::vbs
