// Dates as the language's reference describes them, written and read in the
// game's Russian locale (and in another one a script picks with SetLocale).
#include "script/vbs_fixture.h"

namespace orb::vbs {
namespace {

using testing::VbsScripts;

TEST_F(VbsScripts, DatesAreMadeReadAndWritten) {
    CheckValues({
        {"#11/5/2024#", "Date 05.11.2024"},
        {"#11/5/2024 14:03:09#", "Date 05.11.2024 14:03:09"},
        {"#2:30 PM#", "Date 14:30:00"},
        {"DateSerial(2024, 11, 5)", "Date 05.11.2024"},
        {"DateSerial(2024, 13, 1)", "Date 01.01.2025"},
        {"DateSerial(2024, 3, 0)", "Date 29.02.2024"},
        {"DateSerial(99, 1, 1) & \" \" & DateSerial(29, 1, 1)", "String 01.01.1999 01.01.2029"},
        {"TimeSerial(25, 0, 0)", "Date 31.12.1899 1:00:00"},
        {"TimeSerial(1, -1, 0)", "Date 0:59:00"},
        {"CDate(\"05.11.2024\") = #11/5/2024#", "Boolean True"},
        {"CDate(\"5 ноября 2024\")", "Date 05.11.2024"},
        {"CDate(\"2024-11-05 10:00\")", "Date 05.11.2024 10:00:00"},
        {"CDate(45000)", "Date 15.03.2023"},
        {"CDbl(#1/1/1900#)", "Double 2"},
        {"CDate(\"не дата\")", "error 13"},
        {"IsDate(\"31.12.2024\") & IsDate(\"31.13.2024\") & IsDate(#1/1/2000#) & IsDate(5)",
         "String TrueFalseTrueFalse"},
        {"DateValue(\"05.11.2024 10:00\") & \" \" & TimeValue(\"05.11.2024 10:00\")",
         "String 05.11.2024 10:00:00"},
        {"Year(#11/5/2024#) & Month(#11/5/2024#) & Day(#11/5/2024#)", "String 2024115"},
        {"Hour(#1:02:03 PM#) & \":\" & Minute(#1:02:03 PM#) & \":\" & Second(#1:02:03 PM#)",
         "String 13:2:3"},
        {"Weekday(#11/5/2024#) & Weekday(#11/5/2024#, vbMonday)", "String 32"},
        {"#11/5/2024# + 1", "Date 06.11.2024"},
        {"#11/6/2024# - #11/5/2024#", "Double 1"},
        {"VarType(Now) & VarType(Date) & VarType(Time)", "String 777"},
        {"Int(Now) = Date", "Boolean True"},
        {"TypeName(Timer)", "String Single"},
    });
}

TEST_F(VbsScripts, DateArithmetic) {
    CheckValues({
        {"DateAdd(\"m\", 1, #1/31/2024#)", "Date 29.02.2024"},
        {"DateAdd(\"yyyy\", -1, #2/29/2024#)", "Date 28.02.2023"},
        {"DateAdd(\"d\", 10, #12/25/2024#)", "Date 04.01.2025"},
        {"DateAdd(\"h\", 25, #11/5/2024#)", "Date 06.11.2024 1:00:00"},
        {"DateAdd(\"n\", -30, #11/5/2024#)", "Date 04.11.2024 23:30:00"},
        {"DateAdd(\"ww\", 2, #11/5/2024#)", "Date 19.11.2024"},
        {"DateAdd(\"q\", 1, #11/5/2024#)", "Date 05.02.2025"},
        {"DateAdd(\"x\", 1, #11/5/2024#)", "error 5"},
        {"DateDiff(\"d\", #1/1/2024#, #3/1/2024#)", "Long 60"},
        {"DateDiff(\"yyyy\", #12/31/2023#, #1/1/2024#)", "Long 1"},
        {"DateDiff(\"m\", #1/31/2024#, #2/1/2024#)", "Long 1"},
        {"DateDiff(\"h\", #1:59:00 AM#, #2:00:00 AM#)", "Long 1"},
        {"DateDiff(\"s\", #0:00:00#, #0:01:30#)", "Long 90"},
        {"DateDiff(\"ww\", #11/2/2024#, #11/3/2024#)", "Long 1"},
        {"DateDiff(\"d\", #3/1/2024#, #1/1/2024#)", "Long -60"},
        {"DatePart(\"q\", #11/5/2024#) & DatePart(\"y\", #2/1/2024#) & DatePart(\"ww\", "
         "#1/7/2024#)",
         "String 4322"},
        {"DatePart(\"w\", #11/5/2024#, vbMonday)", "Integer 2"},
    });
}

TEST_F(VbsScripts, NamesAndFormatsOfDatesFollowTheLocale) {
    CheckValues({
        {"MonthName(1) & \" \" & MonthName(12, True)", "String Январь дек"},
        {"WeekdayName(1) & \" \" & WeekdayName(2, True) & \" \" & WeekdayName(1, False, vbMonday)",
         "String воскресенье Пн понедельник"},
        {"FormatDateTime(#11/5/2024 14:03:09#, vbLongDate)", "String 5 ноября 2024 г."},
        {"FormatDateTime(#11/5/2024 14:03:09#, vbShortDate)", "String 05.11.2024"},
        {"FormatDateTime(#11/5/2024 14:03:09#, vbLongTime)", "String 14:03:09"},
        {"FormatDateTime(#11/5/2024 14:03:09#, vbShortTime)", "String 14:03"},
        {"FormatDateTime(#11/5/2024 14:03:09#)", "String 05.11.2024 14:03:09"},
        {"MonthName(13)", "error 5"},
        {"GetLocale()", "Long 1049"},
        {"SetLocale(1033)", "Long 1049"},
        {"CStr(#11/5/2024 14:03:09#) & \" \" & CStr(1.5) & \" \" & MonthName(1)",
         "String 11/5/2024 2:03:09 PM 1.5 January"},
        {"FormatDateTime(#11/5/2024#, vbLongDate)", "String Tuesday, November 05, 2024"},
        {"CDate(\"11/5/2024\") = #11/5/2024#", "Boolean True"},
        {"SetLocale(0) & \" \" & CStr(1.5)", "String 1033 1,5"},
        {"SetLocale(9999)", "error 5"},
    });
}

} // namespace
} // namespace orb::vbs
