// The built-in functions, grouped by what they work on; the table in
// vbs_builtins.cpp names them. Each takes its evaluated arguments (an omitted
// one is an Error value) after the table has checked how many there are.
#pragma once

#include "player/script/vbs_value.h"

#include <vector>

namespace orb::vbs {

class Interpreter;
using Args = std::vector<Variant>;
using BuiltinFunction = Variant (*)(Interpreter&, Args&);

// Whether argument i was given (not omitted).
inline bool Given(const Args& a, size_t i) {
    return i < a.size() && !a[i].Is(Variant::Type::Error);
}
// An argument that must be a whole number, with its default when omitted.
int32_t IntegerArgument(const Args& a, size_t i, int32_t fallback);

namespace text {
Variant Asc(Interpreter&, Args&);
Variant AscW(Interpreter&, Args&);
Variant Chr(Interpreter&, Args&);
Variant ChrW(Interpreter&, Args&);
Variant Escape(Interpreter&, Args&);
Variant Filter(Interpreter&, Args&);
Variant Hex(Interpreter&, Args&);
Variant InStr(Interpreter&, Args&);
Variant InStrRev(Interpreter&, Args&);
Variant Join(Interpreter&, Args&);
Variant LCase(Interpreter&, Args&);
Variant Left(Interpreter&, Args&);
Variant Len(Interpreter&, Args&);
Variant LTrim(Interpreter&, Args&);
Variant Mid(Interpreter&, Args&);
Variant Oct(Interpreter&, Args&);
Variant Replace(Interpreter&, Args&);
Variant Right(Interpreter&, Args&);
Variant RTrim(Interpreter&, Args&);
Variant Space(Interpreter&, Args&);
Variant Split(Interpreter&, Args&);
Variant StrComp(Interpreter&, Args&);
Variant String(Interpreter&, Args&);
Variant StrReverse(Interpreter&, Args&);
Variant Trim(Interpreter&, Args&);
Variant UCase(Interpreter&, Args&);
Variant Unescape(Interpreter&, Args&);
} // namespace text

namespace math {
Variant Abs(Interpreter&, Args&);
Variant Atn(Interpreter&, Args&);
Variant Cos(Interpreter&, Args&);
Variant Exp(Interpreter&, Args&);
Variant Fix(Interpreter&, Args&);
Variant Int(Interpreter&, Args&);
Variant Log(Interpreter&, Args&);
Variant Rnd(Interpreter&, Args&);
Variant Round(Interpreter&, Args&);
Variant Sgn(Interpreter&, Args&);
Variant Sin(Interpreter&, Args&);
Variant Sqr(Interpreter&, Args&);
Variant Tan(Interpreter&, Args&);
Variant RGB(Interpreter&, Args&);
} // namespace math

namespace convert {
Variant CBool(Interpreter&, Args&);
Variant CByte(Interpreter&, Args&);
Variant CCur(Interpreter&, Args&);
Variant CDate(Interpreter&, Args&);
Variant CDbl(Interpreter&, Args&);
Variant CInt(Interpreter&, Args&);
Variant CLng(Interpreter&, Args&);
Variant CSng(Interpreter&, Args&);
Variant CStr(Interpreter&, Args&);
Variant IsArray(Interpreter&, Args&);
Variant IsDate(Interpreter&, Args&);
Variant IsEmpty(Interpreter&, Args&);
Variant IsNull(Interpreter&, Args&);
Variant IsNumeric(Interpreter&, Args&);
Variant IsObject(Interpreter&, Args&);
Variant TypeName(Interpreter&, Args&);
Variant VarType(Interpreter&, Args&);
Variant FormatNumber(Interpreter&, Args&);
Variant FormatCurrency(Interpreter&, Args&);
Variant FormatPercent(Interpreter&, Args&);
} // namespace convert

namespace dates {
Variant Date(Interpreter&, Args&);
Variant DateAdd(Interpreter&, Args&);
Variant DateDiff(Interpreter&, Args&);
Variant DatePart(Interpreter&, Args&);
Variant DateSerial(Interpreter&, Args&);
Variant DateValue(Interpreter&, Args&);
Variant Day(Interpreter&, Args&);
Variant FormatDateTime(Interpreter&, Args&);
Variant Hour(Interpreter&, Args&);
Variant Minute(Interpreter&, Args&);
Variant Month(Interpreter&, Args&);
Variant MonthName(Interpreter&, Args&);
Variant Now(Interpreter&, Args&);
Variant Second(Interpreter&, Args&);
Variant Time(Interpreter&, Args&);
Variant Timer(Interpreter&, Args&);
Variant TimeSerial(Interpreter&, Args&);
Variant TimeValue(Interpreter&, Args&);
Variant Weekday(Interpreter&, Args&);
Variant WeekdayName(Interpreter&, Args&);
Variant Year(Interpreter&, Args&);
} // namespace dates

namespace misc {
Variant Array(Interpreter&, Args&);
Variant CreateObject(Interpreter&, Args&);
Variant Eval(Interpreter&, Args&);
Variant Execute(Interpreter&, Args&);
Variant ExecuteGlobal(Interpreter&, Args&);
Variant GetLocale(Interpreter&, Args&);
Variant GetObject(Interpreter&, Args&);
Variant GetRef(Interpreter&, Args&);
Variant InputBox(Interpreter&, Args&);
Variant LBound(Interpreter&, Args&);
Variant MsgBox(Interpreter&, Args&);
Variant ScriptEngine(Interpreter&, Args&);
Variant ScriptEngineBuildVersion(Interpreter&, Args&);
Variant ScriptEngineMajorVersion(Interpreter&, Args&);
Variant ScriptEngineMinorVersion(Interpreter&, Args&);
Variant SetLocale(Interpreter&, Args&);
Variant UBound(Interpreter&, Args&);
} // namespace misc

} // namespace orb::vbs
