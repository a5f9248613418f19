#include "player/script/vbs_builtins.h"

#include "player/script/vbs_builtin_functions.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"

#include <unordered_map>

namespace orb::vbs {

struct BuiltinRow {
    const char* name; // lower-cased
    int minArgs;
    int maxArgs;
    BuiltinFunction run;
};

namespace {

using Row = BuiltinRow;

// Array takes any number of values, as long as an array may be.
constexpr int kManyArguments = 1 << 16;

constexpr Row kRows[] = {
    {"abs", 1, 1, math::Abs},
    {"array", 0, kManyArguments, misc::Array},
    {"asc", 1, 1, text::Asc},
    {"ascb", 1, 1, text::Asc},
    {"ascw", 1, 1, text::AscW},
    {"atn", 1, 1, math::Atn},
    {"cbool", 1, 1, convert::CBool},
    {"cbyte", 1, 1, convert::CByte},
    {"ccur", 1, 1, convert::CCur},
    {"cdate", 1, 1, convert::CDate},
    {"cdbl", 1, 1, convert::CDbl},
    {"chr", 1, 1, text::Chr},
    {"chrb", 1, 1, text::Chr},
    {"chrw", 1, 1, text::ChrW},
    {"cint", 1, 1, convert::CInt},
    {"clng", 1, 1, convert::CLng},
    {"cos", 1, 1, math::Cos},
    {"createobject", 1, 2, misc::CreateObject},
    {"csng", 1, 1, convert::CSng},
    {"cstr", 1, 1, convert::CStr},
    {"date", 0, 0, dates::Date},
    {"dateadd", 3, 3, dates::DateAdd},
    {"datediff", 3, 5, dates::DateDiff},
    {"datepart", 2, 4, dates::DatePart},
    {"dateserial", 3, 3, dates::DateSerial},
    {"datevalue", 1, 1, dates::DateValue},
    {"day", 1, 1, dates::Day},
    {"escape", 1, 1, text::Escape},
    {"eval", 1, 1, misc::Eval},
    {"execute", 1, 1, misc::Execute},
    {"executeglobal", 1, 1, misc::ExecuteGlobal},
    {"exp", 1, 1, math::Exp},
    {"filter", 2, 4, text::Filter},
    {"fix", 1, 1, math::Fix},
    {"formatcurrency", 1, 5, convert::FormatCurrency},
    {"formatdatetime", 1, 2, dates::FormatDateTime},
    {"formatnumber", 1, 5, convert::FormatNumber},
    {"formatpercent", 1, 5, convert::FormatPercent},
    {"getlocale", 0, 0, misc::GetLocale},
    {"getobject", 0, 2, misc::GetObject},
    {"getref", 1, 1, misc::GetRef},
    {"hex", 1, 1, text::Hex},
    {"hour", 1, 1, dates::Hour},
    {"inputbox", 1, 7, misc::InputBox},
    {"instr", 2, 4, text::InStr},
    {"instrb", 2, 4, text::InStr},
    {"instrrev", 2, 4, text::InStrRev},
    {"int", 1, 1, math::Int},
    {"isarray", 1, 1, convert::IsArray},
    {"isdate", 1, 1, convert::IsDate},
    {"isempty", 1, 1, convert::IsEmpty},
    {"isnull", 1, 1, convert::IsNull},
    {"isnumeric", 1, 1, convert::IsNumeric},
    {"isobject", 1, 1, convert::IsObject},
    {"join", 1, 2, text::Join},
    {"lbound", 1, 2, misc::LBound},
    {"lcase", 1, 1, text::LCase},
    {"left", 2, 2, text::Left},
    {"leftb", 2, 2, text::Left},
    {"len", 1, 1, text::Len},
    {"lenb", 1, 1, text::Len},
    {"log", 1, 1, math::Log},
    {"ltrim", 1, 1, text::LTrim},
    {"mid", 2, 3, text::Mid},
    {"midb", 2, 3, text::Mid},
    {"minute", 1, 1, dates::Minute},
    {"month", 1, 1, dates::Month},
    {"monthname", 1, 2, dates::MonthName},
    {"msgbox", 1, 5, misc::MsgBox},
    {"now", 0, 0, dates::Now},
    {"oct", 1, 1, text::Oct},
    {"replace", 3, 6, text::Replace},
    {"rgb", 3, 3, math::RGB},
    {"right", 2, 2, text::Right},
    {"rightb", 2, 2, text::Right},
    {"rnd", 0, 1, math::Rnd},
    {"round", 1, 2, math::Round},
    {"rtrim", 1, 1, text::RTrim},
    {"scriptengine", 0, 0, misc::ScriptEngine},
    {"scriptenginebuildversion", 0, 0, misc::ScriptEngineBuildVersion},
    {"scriptenginemajorversion", 0, 0, misc::ScriptEngineMajorVersion},
    {"scriptengineminorversion", 0, 0, misc::ScriptEngineMinorVersion},
    {"second", 1, 1, dates::Second},
    {"setlocale", 0, 1, misc::SetLocale},
    {"sgn", 1, 1, math::Sgn},
    {"sin", 1, 1, math::Sin},
    {"space", 1, 1, text::Space},
    {"split", 1, 4, text::Split},
    {"sqr", 1, 1, math::Sqr},
    {"strcomp", 2, 3, text::StrComp},
    {"string", 2, 2, text::String},
    {"strreverse", 1, 1, text::StrReverse},
    {"tan", 1, 1, math::Tan},
    {"time", 0, 0, dates::Time},
    {"timer", 0, 0, dates::Timer},
    {"timeserial", 3, 3, dates::TimeSerial},
    {"timevalue", 1, 1, dates::TimeValue},
    {"trim", 1, 1, text::Trim},
    {"typename", 1, 1, convert::TypeName},
    {"ubound", 1, 2, misc::UBound},
    {"ucase", 1, 1, text::UCase},
    {"unescape", 1, 1, text::Unescape},
    {"vartype", 1, 1, convert::VarType},
    {"weekday", 1, 2, dates::Weekday},
    {"weekdayname", 1, 3, dates::WeekdayName},
    {"year", 1, 1, dates::Year},
};

const std::unordered_map<std::string, const Row*>& Builtins() {
    static const auto table = [] {
        std::unordered_map<std::string, const Row*> map;
        for (const Row& row : kRows)
            map.emplace(row.name, &row);
        return map;
    }();
    return table;
}

Variant Long(int32_t n) {
    return Variant::Long(n);
}
Variant Text(const char* s) {
    return Variant::String(s);
}

const std::unordered_map<std::string, Variant>& Constants() {
    static const std::unordered_map<std::string, Variant> table = {
        // Strings
        {"vbcrlf", Text("\r\n")},
        {"vbnewline", Text("\r\n")},
        {"vbcr", Text("\r")},
        {"vblf", Text("\n")},
        {"vbtab", Text("\t")},
        {"vbformfeed", Text("\f")},
        {"vbverticaltab", Text("\v")},
        {"vbnullstring", Text("")},
        {"vbnullchar", Variant::String(std::string(1, '\0'))},
        {"vbback", Text("\b")},
        // Tristate and comparison
        {"vbtrue", Long(-1)},
        {"vbfalse", Long(0)},
        {"vbusedefault", Long(-2)},
        {"vbbinarycompare", Long(0)},
        {"vbtextcompare", Long(1)},
        {"vbdatabasecompare", Long(2)},
        // MsgBox
        {"vbokonly", Long(0)},
        {"vbokcancel", Long(1)},
        {"vbabortretryignore", Long(2)},
        {"vbyesnocancel", Long(3)},
        {"vbyesno", Long(4)},
        {"vbretrycancel", Long(5)},
        {"vbcritical", Long(16)},
        {"vbquestion", Long(32)},
        {"vbexclamation", Long(48)},
        {"vbinformation", Long(64)},
        {"vbdefaultbutton1", Long(0)},
        {"vbdefaultbutton2", Long(256)},
        {"vbdefaultbutton3", Long(512)},
        {"vbdefaultbutton4", Long(768)},
        {"vbapplicationmodal", Long(0)},
        {"vbsystemmodal", Long(4096)},
        {"vbmsgboxhelpbutton", Long(16384)},
        {"vbmsgboxsetforeground", Long(65536)},
        {"vbmsgboxright", Long(524288)},
        {"vbmsgboxrtlreading", Long(1048576)},
        {"vbok", Long(1)},
        {"vbcancel", Long(2)},
        {"vbabort", Long(3)},
        {"vbretry", Long(4)},
        {"vbignore", Long(5)},
        {"vbyes", Long(6)},
        {"vbno", Long(7)},
        // VarType
        {"vbempty", Long(0)},
        {"vbnull", Long(1)},
        {"vbinteger", Long(2)},
        {"vblong", Long(3)},
        {"vbsingle", Long(4)},
        {"vbdouble", Long(5)},
        {"vbcurrency", Long(6)},
        {"vbdate", Long(7)},
        {"vbstring", Long(8)},
        {"vbobject", Long(9)},
        {"vberror", Long(10)},
        {"vbboolean", Long(11)},
        {"vbvariant", Long(12)},
        {"vbdataobject", Long(13)},
        {"vbdecimal", Long(14)},
        {"vbbyte", Long(17)},
        {"vbarray", Long(8192)},
        {"vbobjecterror", Long(-2147221504)},
        // Dates
        {"vbusesystem", Long(0)},
        {"vbusesystemdayofweek", Long(0)},
        {"vbsunday", Long(1)},
        {"vbmonday", Long(2)},
        {"vbtuesday", Long(3)},
        {"vbwednesday", Long(4)},
        {"vbthursday", Long(5)},
        {"vbfriday", Long(6)},
        {"vbsaturday", Long(7)},
        {"vbfirstjan1", Long(1)},
        {"vbfirstfourdays", Long(2)},
        {"vbfirstfullweek", Long(3)},
        {"vbgeneraldate", Long(0)},
        {"vblongdate", Long(1)},
        {"vbshortdate", Long(2)},
        {"vblongtime", Long(3)},
        {"vbshorttime", Long(4)},
        // Colours
        {"vbblack", Long(0x000000)},
        {"vbred", Long(0x0000FF)},
        {"vbgreen", Long(0x00FF00)},
        {"vbyellow", Long(0x00FFFF)},
        {"vbblue", Long(0xFF0000)},
        {"vbmagenta", Long(0xFF00FF)},
        {"vbcyan", Long(0xFFFF00)},
        {"vbwhite", Long(0xFFFFFF)},
    };
    return table;
}

} // namespace

int32_t IntegerArgument(const Args& a, size_t i, int32_t fallback) {
    return Given(a, i) ? ToLong(a[i]) : fallback;
}

bool IsBuiltinFunction(const std::string& name) {
    return Builtins().count(name) > 0;
}

const BuiltinRow* FindBuiltin(const std::string& name) {
    auto it = Builtins().find(name);
    return it == Builtins().end() ? nullptr : it->second;
}

Variant CallBuiltin(Interpreter& in, const BuiltinRow& row, std::vector<Variant>& arguments) {
    int count = static_cast<int>(arguments.size());
    if (count < row.minArgs || count > row.maxArgs) Fail(kArgumentCount);
    for (int i = 0; i < row.minArgs; ++i) {
        if (!Given(arguments, static_cast<size_t>(i))) Fail(kArgumentNotOptional);
    }
    return row.run(in, arguments);
}

const Variant* BuiltinConstant(const std::string& name) {
    auto it = Constants().find(name);
    return it == Constants().end() ? nullptr : &it->second;
}

} // namespace orb::vbs
