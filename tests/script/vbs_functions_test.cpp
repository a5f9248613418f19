// The built-in functions on texts, numbers and conversions, and the two
// objects scripts may create, as the language's reference describes them.
#include "script/vbs_fixture.h"

namespace orb::vbs {
namespace {

using testing::VbsScripts;
using testing::VbsTest;

TEST_F(VbsScripts, TextFunctions) {
    CheckValues({
        {"Asc(\"А\") & \" \" & AscW(\"А\") & \" \" & ChrW(1041) & Chr(192)", "String 192 1040 БА"},
        {"InStr(\"abc\", \"\") & InStr(5, \"abc\", \"a\") & InStrRev(\"abcabc\", \"bc\", 4)",
         "String 102"},
        {"IsNull(InStr(Null, \"a\"))", "Boolean True"},
        {"Replace(\"aaa\", \"a\", \"b\", 2)", "String bb"},
        {"Replace(\"aaa\", \"a\", \"b\", 1, 2)", "String bba"},
        {"Join(Filter(Array(\"cat\", \"dog\", \"cow\"), \"c\"), \",\")", "String cat,cow"},
        {"Join(Filter(Array(\"cat\", \"dog\"), \"C\", False, 1), \",\")", "String dog"},
        {"UBound(Split(\"a,b,c\", \",\", 2)) & Split(\"a,b,c\", \",\", 2)(1)", "String 1b,c"},
        {"Join(Split(\"aXbxc\", \"x\", -1, vbTextCompare), \"-\")", "String a-b-c"},
        {"StrComp(\"b\", \"a\") & StrComp(\"A\", \"a\", vbTextCompare)", "String 10"},
        {"StrReverse(\"абв\")", "String вба"},
        {"String(3, 65) & String(2, \"xyz\")", "String AAAxx"},
        {"Hex(-1) & \" \" & Hex(CLng(-1)) & \" \" & Oct(8)", "String FFFF FFFFFFFF 10"},
        {"Escape(\"a b&ж\") & \" \" & Unescape(\"%41%u0416\")", "String a%20b%26%u0436 AЖ"},
        {"LCase(\"ЁЖИК\") & UCase(\"ёж\")", "String ёжикЁЖ"},
        {"Len(12345) & Len(\"\")", "String 50"},
        {"Left(\"abc\", 5) & Right(\"abc\", 0) & Mid(\"abc\", 4)", "String abc"},
        {"Left(\"abc\", -1)", "error 5"},
        {"Space(3) = \"   \"", "Boolean True"},
    });
}

TEST_F(VbsScripts, NumberFunctions) {
    CheckValues({
        {"Abs(-5) & \" \" & TypeName(Abs(-5)) & \" \" & Abs(-2.5)", "String 5 Integer 2,5"},
        {"Int(-2.5) & \" \" & Fix(-2.5) & \" \" & TypeName(Int(2.5))", "String -3 -2 Double"},
        {"Round(2.5) & Round(3.5) & Round(-2.5) & \" \" & Round(1.2345, 2)", "String 24-2 1,23"},
        {"Sgn(-3) & Sgn(0) & Sgn(7)", "String -101"},
        {"Sqr(9) & \" \" & Exp(0) & \" \" & Log(1)", "String 3 1 0"},
        {"Atn(1) * 4", "Double 3,14159265358979"},
        {"RGB(255, 0, 1)", "Long 65791"},
        {"Log(0)", "error 5"},
    });
}

// Values at and beyond the ends of their types give an overflow or a wrong
// argument, never a number read out of range.
TEST_F(VbsScripts, NumbersAtTheEndsOfTheirTypes) {
    // The smallest and largest currency are made exactly by adding: as
    // literals they would be doubles a little beyond either end.
    CheckValues({
        {"(CCur(-922337203685477) - CCur(0.5808))", "Currency -922337203685477,5808"},
        {"(CCur(922337203685477) + CCur(0.5807))", "Currency 922337203685477,5807"},
        {"CCur(922337203685477.5807)", "error 6"},
        {"CCur(922337203685476) + CCur(0.5807)", "Currency 922337203685476,5807"},
        {"Abs(CCur(-922337203685477) - CCur(0.5808))", "error 6"},
        {"-(CCur(-922337203685477) - CCur(0.5808))", "error 6"},
        {"(CCur(-922337203685477) - CCur(0.5808)) * -1", "error 6"},
        {"(CCur(922337203685477) + CCur(0.5807)) + CCur(0.0001)", "error 6"},
        {"Fix(CCur(-922337203685477) - CCur(0.5808))", "Currency -922337203685477"},
        {"Int(CCur(-922337203685477) - CCur(0.5808))", "error 6"},
        {"Int(CCur(-922337203685476.5))", "Currency -922337203685477"},
        {"Round(CCur(922337203685477) + CCur(0.5807))", "error 6"},
        {"Round((CCur(922337203685477) + CCur(0.5807)), 2)", "Currency 922337203685477,58"},
        {"Round(CCur(2.5)) & Round(CCur(3.5)) & Round(CCur(1.23456), 2)", "String 241,23"},
        {"CLng(-2147483648.5)", "Long -2147483648"},
        {"Abs(CLng(-2147483647) - 1)", "Double 2147483648"},
        {"DateAdd(\"s\", 1E+300, #1/1/2000#)", "error 5"},
        {"DateAdd(\"yyyy\", 2147483647, #1/1/2000#)", "error 5"},
    });
}

TEST_F(VbsTest, ASeedOfAnySizeStartsTheNumbers) {
    for (const char* seed : {"-1E+300", "1E+300", "0", "-0.5"}) {
        ASSERT_EQ(Run(std::string("Randomize ") + seed), "") << seed;
        double r = ToDouble(in.Evaluate("Rnd(-1E+300) + Rnd"));
        EXPECT_GE(r, 0.0) << seed;
        EXPECT_LT(r, 2.0) << seed;
    }
}

TEST_F(VbsScripts, ConversionsFollowTheLocale) {
    CheckValues({
        {"CStr(1.5)", "String 1,5"},
        {"CDbl(\"1,5\") + CDbl(\"2.5\")", "Double 4"},
        {"CInt(\"12\") + 1", "Integer 13"},
        {"CInt(2.5) & CInt(3.5) & CLng(-2.5)", "String 24-2"},
        {"CInt(40000)", "error 6"},
        {"CByte(256)", "error 6"},
        {"CInt(\"x\")", "error 13"},
        {"CStr(Null)", "error 94"},
        {"CBool(\"True\") & CBool(0) & CBool(\"1\")", "String TrueFalseTrue"},
        {"CStr(1E+20) & \" \" & CStr(0.00001) & \" \" & CStr(123456789012345678)",
         "String 1E+20 1E-05 1,23456789012346E+17"},
        {"CCur(\"1234,5678\")", "Currency 1234,5678"},
        {"IsNumeric(\"1,5\") & IsNumeric(\"abc\") & IsNumeric(Empty) & IsNumeric(Null)",
         "String TrueFalseTrueFalse"},
        {"IsNumeric(Date) & IsNumeric(True) & IsNumeric(\"&H10\")", "String FalseTrueTrue"},
        {"1 + \"2\"", "Double 3"},
    });
}

TEST_F(VbsScripts, NumbersFormattedForReading) {
    CheckValues({
        {"FormatNumber(1234.5)", "String 1\u00a0234,50"},
        {"FormatNumber(-0.5, 1, 0)", "String -,5"},
        {"FormatNumber(-3, 0, , -1)", "String (3)"},
        {"FormatNumber(1234567, 0, , , 0)", "String 1234567"},
        {"FormatCurrency(1234.5)", "String 1\u00a0234,50р."},
        {"FormatPercent(0.256, 1)", "String 25,6%"},
        {"SetLocale(1033) & FormatCurrency(-1234.5)", "String 1049($1,234.50)"},
    });
}

TEST_F(VbsScripts, ADictionaryKeepsItemsUnderKeys) {
    Check({
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"b\", 2\nd.Add \"a\", 1\n"
         "Out.Print d.Count & \" \" & d(\"a\") & \" \" & d.Item(\"b\") & \" \" & "
         "Join(d.Keys, \",\") & \" \" & Join(d.Items, \",\")",
         "2 1 2 b,a 2,1"},
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"k\", 1\nd.Add \"k\", 2",
         " error 457"},
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nd.Remove \"none\"", " error 32811"},
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nd(\"x\") = 1\nd(\"x\") = d(\"x\") + 1\n"
         "Out.Print d(\"x\") & d.Exists(\"x\") & d.Exists(\"y\")",
         "2TrueFalse"},
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nx = d(\"missing\")\n"
         "Out.Print d.Count & IsEmpty(x)",
         "1True"},
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add 1, \"number\"\n"
         "d.Add \"1\", \"text\"\nOut.Print d(1) & \" \" & d(\"1\")",
         "number text"},
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nd.CompareMode = vbTextCompare\n"
         "d.Add \"Key\", 1\nOut.Print d.Exists(\"KEY\")",
         "True"},
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"a\", 1: d.Add \"b\", 2\n"
         "For Each k In d: s = s & k & d(k): Next\nd.Key(\"a\") = \"c\"\nd.Remove \"b\"\n"
         "Out.Print s & \" \" & Join(d.Keys) & \" \" & d.Count\nd.RemoveAll\nOut.Print d.Count",
         "a1b2 c 1|0"},
        {"Set d = CreateObject(\"Scripting.Dictionary\")\nSet d(\"self\") = d\n"
         "Out.Print TypeName(d(\"self\"))",
         "Dictionary"},
    });
}

TEST_F(VbsScripts, RegularExpressionsTestMatchAndReplace) {
    Check({
        {"Set re = New RegExp\nre.Pattern = \"\\d+\"\nOut.Print re.Test(\"ab12\") & "
         "re.Test(\"ab\")",
         "TrueFalse"},
        {"Set re = New RegExp\nre.Pattern = \"(\\w)(\\d)\"\nre.Global = True\n"
         "Set ms = re.Execute(\"a1 b2 c3\")\nOut.Print ms.Count\n"
         "For Each m In ms: Out.Print m.FirstIndex & \" \" & m.Length & \" \" & m.Value & \" \" & "
         "m.SubMatches(0) & m.SubMatches(1): Next",
         "3|0 2 a1 a1|3 2 b2 b2|6 2 c3 c3"},
        {"Set re = New RegExp\nre.Pattern = \"a\"\nOut.Print re.Replace(\"banana\", \"o\")\n"
         "re.Global = True\nOut.Print re.Replace(\"banana\", \"o\")",
         "bonana|bonono"},
        {"Set re = New RegExp\nre.Pattern = \"(\\w+) (\\w+)\"\n"
         "Out.Print re.Replace(\"hello world\", \"$2 $1 [$&] $$\")",
         "world hello [hello world] $"},
        {"Set re = New RegExp\nre.Pattern = \"ЖУК\"\nre.IgnoreCase = True\n"
         "Out.Print re.Test(\"жук\") & re.Execute(\"большой жук\")(0).FirstIndex",
         "True8"},
        {"Set re = New RegExp\nre.Pattern = \"^b\"\nre.MultiLine = True\nre.Global = True\n"
         "Out.Print re.Execute(\"a\" & vbLf & \"b\").Count",
         "1"},
        {"Set re = New RegExp\nre.Pattern = \"a$\"\nOut.Print re.Test(\"a\" & vbLf)", "False"},
        {"Set re = New RegExp\nre.Pattern = \"(\"\nx = re.Test(\"a\")", " error 5020"},
        {"Set re = New RegExp\nre.Pattern = \"[a\"\nx = re.Test(\"a\")", " error 5019"},
        {"Set re = New RegExp\nre.Pattern = \"x*\"\nre.Global = True\n"
         "Out.Print re.Execute(\"ab\").Count & re.Replace(\"ab\", \"-\")",
         "3-a-b-"},
        {"Set re = New RegExp\nre.Pattern = \"(a)|(b)\"\n"
         "Out.Print IsEmpty(re.Execute(\"b\")(0).SubMatches(0))",
         "True"},
    });
}

TEST_F(VbsTest, ARunawayPatternIsStoppedNotAHang) {
    EXPECT_EQ(Output("Set re = New RegExp\nre.Pattern = \"(a|aa)+$\"\n"
                     "x = re.Test(String(40, \"a\") & \"!\")"),
              " error 28");
}

TEST_F(VbsScripts, OnlyTheEnginesOwnObjectsCanBeCreated) {
    Check({
        {"Set x = CreateObject(\"Scripting.FileSystemObject\")", " error 429"},
        {"Set x = CreateObject(\"WScript.Shell\")", " error 429"},
        {"Set x = CreateObject(\"ADODB.Stream\")", " error 429"},
        {"Set x = GetObject(\"winmgmts:\")", " error 429"},
        {"Set x = CreateObject(\"VBScript.RegExp\")\nOut.Print TypeName(x)", "IRegExp2"},
    });
}

} // namespace
} // namespace orb::vbs
