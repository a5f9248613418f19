// The language as its reference describes it: subtypes of values, operators,
// statements and their syntax. Each script prints with Out.Print.
#include "script/vbs_fixture.h"

namespace orb::vbs {
namespace {

using testing::VbsScripts;
using testing::VbsTest;

TEST_F(VbsScripts, NumbersHaveTheSubtypeTheirSizeNeeds) {
    CheckValues({
        {"VarType(1)", "Integer 2"},
        {"VarType(32767)", "Integer 2"},
        {"VarType(32768)", "Integer 3"},
        {"VarType(3000000000)", "Integer 5"},
        {"VarType(1.5)", "Integer 5"},
        {"TypeName(&hFFFF) & \" \" & &hFFFF", "String Integer -1"},
        {"TypeName(&hFFFF&) & \" \" & &hFFFF&", "String Long 65535"},
        {"&H10 + &O10", "Integer 24"},
        {"32767 + 1", "Long 32768"},
        {"CInt(100) * CInt(100)", "Integer 10000"},
        {"CInt(200) * CInt(200)", "Long 40000"},
        {"2147483647 + 1", "Double 2147483648"},
        {"CByte(200) + CByte(100)", "Integer 300"},
        {"CByte(2) + CByte(3)", "Byte 5"},
        {"CSng(1.5) + 1", "Single 2,5"},
        {"CCur(1.25) * 2", "Currency 2,5"},
        {"True + True", "Integer -2"},
        {"Empty + Empty", "Integer 0"},
        {"VarType(\"a\") & VarType(True) & VarType(Empty) & VarType(Null)", "String 81101"},
        {"VarType(#1/2/2000#) & VarType(Nothing) & VarType(Array())", "String 798204"},
        {"TypeName(CByte(1)) & TypeName(CCur(1)) & TypeName(CSng(1)) & TypeName(Array())",
         "String ByteCurrencySingleVariant()"},
        {"6 / 3", "Double 2"},
        {"7 \\ 2.6", "Long 2"},
        {"7.5 Mod 2", "Long 0"},
        {"0 / 0", "error 6"},
    });
}

// Unary minus applies before ^, so -3 ^ 2 is (-3) ^ 2 = 9. ^ groups from the left, so 2 ^ 3 ^ 2 is
// 8 ^ 2 = 64. The expected texts write 0,5 with a comma. A negative base with a fractional power
// fails rather than giving a real root.
TEST_F(VbsScripts, NegationBindsTighterThanPowers) {
    CheckValues({
        {"-3 ^ 2", "Double 9"},
        {"-(3 ^ 2)", "Double -9"},
        {"2 ^ -1", "Double 0,5"},
        {"2 ^ 3 ^ 2", "Double 64"},
        {"-2 * 3", "Integer -6"},
        {"10 - -2", "Integer 12"},
        {"(-8) ^ (1 / 3)", "error 5"},
    });
}

// And, Or and Imp give a Boolean when the other operand alone settles the answer, and Null
// otherwise. With a number operand And works bitwise, so Null And 0 is Integer 0. Concatenation
// reads Null as an empty text, but Len(Null) is Null and adds nothing.
TEST_F(VbsScripts, NullPropagatesExceptWhereLogicDecides) {
    CheckValues({
        {"Null Or True", "Boolean True"},
        {"True Or Null", "Boolean True"},
        {"Null And False", "Boolean False"},
        {"IsNull(Null And True)", "Boolean True"},
        {"IsNull(Null Or False)", "Boolean True"},
        {"IsNull(Not Null)", "Boolean True"},
        {"IsNull(Null Xor True)", "Boolean True"},
        {"Null Imp True", "Boolean True"},
        {"False Imp Null", "Boolean True"},
        {"IsNull(Null = Null)", "Boolean True"},
        {"IsNull(Null + 1)", "Boolean True"},
        {"Null & \"a\"", "String a"},
        {"Null And 0", "Integer 0"},
        {"Len(Null) & \"\"", "String "},
    });
}

// =>, =< and >< are read as >=, <= and <>. A number compares less than any text, and Empty equals
// the empty text.
TEST_F(VbsScripts, ComparisonsAcceptTheirOtherSpellings) {
    CheckValues({
        {"3 => 2", "Boolean True"},
        {"3 =< 2", "Boolean False"},
        {"3 >< 2", "Boolean True"},
        {"\"b\" > \"a\"", "Boolean True"},
        {"1 < \"a\"", "Boolean True"},
        {"Empty = \"\"", "Boolean True"},
        {"#1/2/2000# < #1/3/2000#", "Boolean True"},
    });
}

// Printed lines are joined by "|", and a failure appears after them as " error N". A Case label
// may carry its statement on the same line, with or without a colon. A Sub declared inside an If
// block can be called later, Stop does not halt the script, and a Loop with no Do fails.
TEST_F(VbsScripts, StatementsOnLinesAsTheLanguageAllowsThem) {
    Check({
        {"Select Case 2\n Case 1 Out.Print \"one\"\n Case 2 Out.Print \"two\"\nEnd Select", "two"},
        {"Select Case \"x\"\nCase \"a\", \"x\": Out.Print \"found\"\nCase Else: Out.Print \"no\"\n"
         "End Select",
         "found"},
        {"If True Then\n  Sub Inner\n    Out.Print \"inner\"\n  End Sub\nEnd If\nInner", "inner"},
        {"Sub OneLine: Out.Print \"one line\": End Sub\nOneLine", "one line"},
        {"If 1 Then Out.Print \"a\": Out.Print \"b\" Else Out.Print \"c\"", "a|b"},
        {"x = 1 + _\n  2\nOut.Print x", "3"},
        {"Stop\nOut.Print \"after stop\"", "after stop"},
        {"Do While False: Loop\nOut.Print \"done\"", "done"},
        {"Loop", " error 1038"},
    });
}

// Const and Dim cover their whole procedure. A constant is usable above its declaration, and a Dim
// placed after an assignment keeps the stored value. Dim inside a loop does not reset the variable
// on each turn, so kept grows to "12".
TEST_F(VbsScripts, DeclarationsTakeEffectFromTheStartOfTheirScope) {
    Check({
        {"Sub S\n  Out.Print Limit * 2\n  Const Limit = 21\nEnd Sub\nS", "42"},
        {"Private Const A = 1\nPublic Const B = \"b\"\nOut.Print A & B", "1b"},
        {"Const K = 5\nK = 6", " error 501"},
        {"Sub S\n  x = 5\n  Dim x\n  Out.Print x\nEnd Sub\nS", "5"},
        {"Sub S\n  a(1) = \"early\"\n  Dim a(2)\n  Out.Print a(1)\nEnd Sub\nS", "early"},
        {"For i = 1 To 2\n  Dim kept\n  kept = kept & i\nNext\nOut.Print kept", "12"},
    });
}

// The undeclared b is refused only when its line runs, which is why "2" is printed before the
// error.
TEST_F(VbsScripts, OptionExplicitRefusesUndeclaredNames) {
    Check({
        {"Option Explicit\nDim x\nx = 1\nOut.Print x", "1"},
        {"Option Explicit\ny = 1", " error 500"},
        {"Option Explicit\nOut.Print z", " error 500"},
        {"Option Explicit\nSub S\n  Dim a: a = 2: Out.Print a\n  b = 3\nEnd Sub\nS", "2 error 500"},
    });
}

// For Each walks the first index fastest: m(0,0), m(1,0), m(0,1), m(1,1), so the 5 comes second.
// An array declared with empty parentheses, or emptied by Erase, has no bounds and any use of it
// fails. ReDim Preserve may change only the last dimension, so h keeps "k" while its second bound
// grows to 3.
TEST_F(VbsScripts, ArraysInArraysAndLoopsOverArrays) {
    Check({
        {"a = Array(Array(1, 2), Array(3, 4))\nOut.Print a(1)(0) & a(0)(1)", "32"},
        {"a = Array(Array(1, 2))\na(0)(1) = 9\nOut.Print a(0)(1)", "9"},
        {"a = Array(\"x\", \"y\")\nFor Each v In a: s = s & v: Next\nOut.Print s", "xy"},
        {"For Each v In Array(): Out.Print \"never\": Next\nOut.Print \"none\"", "none"},
        {"For Each v In Split(\"\", \",\"): Out.Print \"never\": Next\nOut.Print \"none\"", "none"},
        {"Dim m(1, 1)\nm(1, 0) = 5\nFor Each v In m: s = s & \"[\" & v & \"]\": Next\nOut.Print s",
         "[][5][][]"},
        {"Dim a(2)\nOut.Print UBound(a) & LBound(a)", "20"},
        {"Dim d()\nOut.Print UBound(d)", " error 9"},
        {"Dim d()\nOut.Print d()", " error 9"},
        {"Dim d()\nd()", " error 9"},
        {"Dim d()\nd() = 1", " error 9"},
        {"Sub S(n)\nEnd Sub\nDim d()\nS d()", " error 9"},
        {"ReDim e(2)\nErase e\nOut.Print e()", " error 9"},
        {"Dim f(2)\nReDim f(3)", " error 10"},
        {"ReDim g(1, 1)\nReDim Preserve g(2, 1)", " error 9"},
        {"ReDim h(1, 1)\nh(0, 1) = \"k\"\nReDim Preserve h(1, 3)\nOut.Print h(0, 1) & UBound(h, 2)",
         "k3"},
        {"Dim a(1)\nOut.Print a(2)", " error 9"},
    });
}

// A bare argument passes by reference, so Twice x makes x 4. Extra parentheses, or one argument in
// parentheses after the name, pass a copy and leave x at 2. A bare array element changes in place,
// and an unknown name passed bare is created. An empty place between commas leaves that argument
// at its default.
TEST_F(VbsScripts, ArgumentsByReferenceAndByValue) {
    Check({
        {"Sub Twice(n)\n  n = n * 2\nEnd Sub\nx = 2\nTwice x\nOut.Print x", "4"},
        {"Sub Twice(n)\n  n = n * 2\nEnd Sub\nx = 2\nCall Twice((x))\nOut.Print x", "2"},
        {"Sub Twice(n)\n  n = n * 2\nEnd Sub\nx = 2\nTwice (x)\nOut.Print x", "2"},
        {"Sub Twice(n)\n  n = n * 2\nEnd Sub\nx = 2\nTwice(x)\nOut.Print x", "2"},
        {"Sub Keep(ByVal n)\n  n = 0\nEnd Sub\nx = 2\nKeep x\nOut.Print x", "2"},
        {"Sub Twice(n)\n  n = n * 2\nEnd Sub\na = Array(1, 5)\nTwice a(1)\nOut.Print a(1)", "10"},
        {"Sub Set3(n)\n  n = 3\nEnd Sub\nSet3 fresh\nOut.Print fresh", "3"},
        {"Sub Two(a, b)\nEnd Sub\nTwo(1, 2)", " error 1044"},
        {"Sub Two(a, b)\nEnd Sub\nTwo 1", " error 450"},
        {"Out.Print Replace(\"aXa\", \"a\", \"b\", , 1) & Mid(\"abc\", 2, )", "bXabc"},
    });
}

// Execute inside a Sub defines names local to it, so local prints empty outside, while
// ExecuteGlobal defines shared at script level.
TEST_F(VbsScripts, CodeRunsFromTextsAndReferences) {
    Check({
        {"Execute \"x = 5\"\nOut.Print x", "5"},
        {"Sub S\n  Execute \"local = 1\"\n  ExecuteGlobal \"shared = 2\"\nEnd Sub\nS\n"
         "Out.Print \"[\" & local & \"]\" & shared",
         "[]2"},
        {"ExecuteGlobal \"Function Twice(x): Twice = x * 2: End Function\"\nOut.Print Twice(4)",
         "8"},
        {"Function Add(a, b)\n  Add = a + b\nEnd Function\nSet f = GetRef(\"Add\")\nOut.Print f(2, "
         "3)",
         "5"},
        {"Out.Print Eval(\"2 * 3 = 6\")", "True"},
        {"x = GetRef(\"Missing\")", " error 5"},
    });
}

// With reaches a dictionary's methods and a class's fields, and it fails on a value that is not an
// object.
TEST_F(VbsScripts, WithReachesTheMembersOfItsObject) {
    Check({
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nWith d\n  .Add \"a\", 1\n"
         "  .Item(\"b\") = 2\n  Out.Print .Count & .Item(\"a\")\nEnd With",
         "21"},
        {"Class P\n  Public Name\nEnd Class\nSet p = New P\nWith p\n  .Name = \"n\"\nEnd With\n"
         "Out.Print p.Name",
         "n"},
        {"With 5\nEnd With", " error 424"},
    });
}

// vbObjectError + 1 is -2147221504 + 1 = -2147221503. Err.Raise with only a number takes that
// number's built-in description.
TEST_F(VbsScripts, ErrorsAreCaughtAndRaised) {
    Check({
        {"On Error Resume Next\nx = 1 / 0\nOut.Print Err.Number & \" \" & (Err.Source <> \"\")",
         "11 True"},
        {"On Error Resume Next\nErr.Raise 1000, \"Игра\", \"Своя ошибка\"\n"
         "Out.Print Err.Number & \" \" & Err.Source & \" \" & Err.Description",
         "1000 Игра Своя ошибка"},
        {"On Error Resume Next\nErr.Raise 9\nOut.Print Err.Description", "Индекс выходит за "
                                                                         "пределы допустимого "
                                                                         "диапазона"},
        {"On Error Resume Next\nx = 1 / 0\nErr.Clear\nOut.Print Err.Number", "0"},
        {"Err.Raise vbObjectError + 1", " error -2147221503"},
    });
}

// An object whose members are named like the language's words.
class Words : public Object {
public:
    std::string ClassName() const override { return "Words"; }
    // Each member call returns its own name, and the expectation shows the names arrive in lower
    // case.
    Variant Call(const std::string& member, Arguments&) override { return Variant::String(member); }
};

TEST_F(VbsTest, KeywordsMayNameMembers) {
    in.AddObject("Obj", std::make_shared<Words>());
    EXPECT_EQ(Output("Out.Print Obj.Class & Obj.Property & Obj.End & Obj.Select"),
              "classpropertyendselect");
}

} // namespace
} // namespace orb::vbs
