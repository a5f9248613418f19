// Classes as the language's reference describes them: fields and
// properties, public and private members, the default member, New, Set,
// Nothing, Is, Me, and Class_Initialize and Class_Terminate.
#include "script/vbs_fixture.h"

namespace orb::vbs {
namespace {

using testing::VbsScripts;
using testing::VbsTest;

constexpr const char* kCounter = "Class Counter\n"
                                 "  Private count_\n"
                                 "  Public Name\n"
                                 "  Private Sub Class_Initialize\n"
                                 "    count_ = 10\n"
                                 "  End Sub\n"
                                 "  Public Property Get Count\n"
                                 "    Count = count_\n"
                                 "  End Property\n"
                                 "  Public Property Let Count(value)\n"
                                 "    If value < 0 Then Err.Raise 5\n"
                                 "    count_ = value\n"
                                 "  End Property\n"
                                 "  Public Sub Add(n)\n"
                                 "    count_ = count_ + n\n"
                                 "  End Sub\n"
                                 "  Public Function Twice()\n"
                                 "    Twice = Me.Count * 2\n"
                                 "  End Function\n"
                                 "End Class\n";

std::string With(const char* code) {
    return std::string(kCounter) + code;
}

TEST_F(VbsScripts, InstancesHaveFieldsPropertiesAndMethods) {
    Check({
        {With("Set c = New Counter\nOut.Print c.Count").c_str(), "10"},
        {With("Set c = New Counter\nc.Add 5\nc.Count = c.Count + 1\nOut.Print c.Count & \" \" & "
              "c.Twice")
             .c_str(),
         "16 32"},
        {With("Set c = New Counter\nc.Name = \"Первый\"\nOut.Print c.Name").c_str(), "Первый"},
        {With("Set c = New Counter\nc.Count = -1").c_str(), " error 5"},
        {With("Set c = New Counter\nOut.Print c.count_").c_str(), " error 438"},
        {With("Set c = New Counter\nc.Missing").c_str(), " error 438"},
        {With("Set a = New Counter\nSet b = New Counter\nSet c = a\nc.Add 1\n"
              "Out.Print a.Count & \" \" & b.Count & \" \" & (a Is c) & \" \" & (a Is b)")
             .c_str(),
         "11 10 True False"},
        {With("Set c = New Counter\nOut.Print TypeName(c) & \" \" & VarType(c) & \" \" & "
              "IsObject(c)")
             .c_str(),
         "Counter 9 True"},
        {With("Dim c\nOut.Print IsObject(c) & \" \" & (c Is Nothing)").c_str(), " error 424"},
        {With("Set c = Nothing\nOut.Print TypeName(c) & \" \" & (c Is Nothing)").c_str(),
         "Nothing True"},
        {With("Set c = Nothing\nc.Add 1").c_str(), " error 91"},
        {"x = New Unknown", " error 506"},
    });
}

TEST_F(VbsScripts, TheDefaultMemberStandsForItsObject) {
    Check({
        {"Class Box\n  Public Default Property Get Value\n    Value = 42\n  End Property\n"
         "End Class\nSet b = New Box\nx = b\nOut.Print x & \" \" & (b + 1) & \" \" & VarType(b)",
         "42 43 2"},
        {"Class List\n  Private items(3)\n"
         "  Public Default Function Item(i)\n    Item = \"item\" & i\n  End Function\n"
         "End Class\nSet l = New List\nOut.Print l(2) & \" \" & l.Item(3)",
         "item2 item3"},
        {"Class Plain\nEnd Class\nSet p = New Plain\nx = p", " error 438"},
        {"Class A\n  Public Default Function F\n  End Function\n"
         "  Public Default Function G\n  End Function\nEnd Class",
         " error 1052"},
    });
}

TEST_F(VbsScripts, PropertiesSetObjectsAndTakeArguments) {
    Check({
        {"Class Holder\n  Private thing_\n"
         "  Public Property Set Thing(o)\n    Set thing_ = o\n  End Property\n"
         "  Public Property Get Thing\n    Set Thing = thing_\n  End Property\n"
         "End Class\n"
         "Set h = New Holder\nSet h.Thing = CreateObject(\"Scripting.Dictionary\")\n"
         "h.Thing.Add \"k\", \"v\"\nOut.Print h.Thing.Item(\"k\")",
         "v"},
        {"Class Grid\n  Private cells(2, 2)\n"
         "  Public Property Get Cell(x, y)\n    Cell = cells(x, y)\n  End Property\n"
         "  Public Property Let Cell(x, y, v)\n    cells(x, y) = v\n  End Property\n"
         "End Class\nSet g = New Grid\ng.Cell(1, 2) = \"X\"\nOut.Print g.Cell(1, 2)",
         "X"},
        {"Class Node\n  Public Value\n  Public NextNode\nEnd Class\n"
         "Set a = New Node\na.Value = 1\nSet a.NextNode = New Node\na.NextNode.Value = 2\n"
         "Out.Print a.Value + a.NextNode.Value",
         "3"},
    });
}

TEST_F(VbsScripts, InitializeAndTerminateRunAtTheStartAndEndOfAnInstance) {
    Check({
        {"Class Life\n  Private Sub Class_Initialize\n    Out.Print \"born\"\n  End Sub\n"
         "  Private Sub Class_Terminate\n    Out.Print \"gone\"\n  End Sub\nEnd Class\n"
         "Set x = New Life\nOut.Print \"alive\"\nSet x = Nothing\nOut.Print \"after\"",
         "born|alive|gone|after"},
        {"Class Life\n  Private Sub Class_Terminate\n    Out.Print \"gone\"\n  End Sub\n"
         "End Class\nSub Use\n  Dim local\n  Set local = New Life\n  Out.Print \"using\"\n"
         "End Sub\nUse\nOut.Print \"returned\"",
         "using|gone|returned"},
        {"Class Life\n  Private Sub Class_Terminate\n    Out.Print \"gone\"\n  End Sub\n"
         "End Class\nSet a = New Life\nSet b = a\nSet a = Nothing\nOut.Print \"one left\"\n"
         "Set b = Nothing",
         "one left|gone"},
        {"Class Bad\n  Sub Class_Initialize(x)\n  End Sub\nEnd Class", " error 1053"},
    });
}

TEST_F(VbsScripts, MeIsTheInstanceItsCodeRunsFor) {
    Check({
        {"Class Self\n  Public Tag\n  Public Function Myself\n    Set Myself = Me\n"
         "  End Function\nEnd Class\nSet s = New Self\ns.Tag = \"t\"\n"
         "Out.Print (s.Myself Is s) & \" \" & s.Myself.Tag",
         "True t"},
        {"x = Me", " error 1037"},
    });
}

TEST_F(VbsTest, InstancesThatReferToEachOtherAreFreedWithTheGame) {
    ASSERT_EQ(Run("Class Ring\n  Public Other\nEnd Class\n"
                  "For i = 1 To 1000\n  Set a = New Ring\n  Set b = New Ring\n"
                  "  Set a.Other = b\n  Set b.Other = a\nNext"),
              "");
    in.Reset(); // a leak here is caught by the sanitizer builds
    EXPECT_EQ(Run("x = 1"), "");
}

TEST_F(VbsTest, ALongChainOfInstancesIsFreedWithoutDeepRecursion) {
    ASSERT_EQ(Run("Class Link\n  Public NextLink\nEnd Class\n"
                  "Set head = Nothing\nFor i = 1 To 200000\n  Set l = New Link\n"
                  "  Set l.NextLink = head\n  Set head = l\nNext\nSet l = Nothing\n"
                  "Set head = Nothing"),
              "");
    EXPECT_EQ(Eval("TypeName(head)"), "String Nothing");
    ASSERT_EQ(Run("Set d = Nothing\nFor i = 1 To 200000\n"
                  "  Set n = CreateObject(\"Scripting.Dictionary\")\n"
                  "  Set n(\"next\") = d\n  Set d = n\nNext\nSet n = Nothing\nSet d = Nothing"),
              "");
}

} // namespace
} // namespace orb::vbs
