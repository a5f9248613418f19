// Hostile or careless declarations cannot crash the player, run without end
// or exhaust its memory: each case here once did one of these.
#include "player/script/vbs_convert.h"
#include "player/script/vbs_engine.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_interpreter.h"
#include "world/play_fixture.h"

#include <gtest/gtest.h>

namespace orb::vbs {
namespace {

class VbsSafetyTest : public ::testing::Test {
protected:
    // "" or "error N".
    std::string Run(std::string_view code) {
        try {
            in.AddCode(code);
            return "";
        } catch (const VbsError& e) {
            return "error " + std::to_string(e.number());
        }
    }
    std::string Text(std::string_view expression) { return vbs::ToText(in.Evaluate(expression)); }

    Interpreter in;
};

TEST_F(VbsSafetyTest, ALaterSubOfTheSameNameReplacesTheEarlierOne) {
    ASSERT_EQ(Run("Dim x\nSub A\n  x = 1\nEnd Sub\nSub A\n  x = 2\nEnd Sub\n"), "");
    ASSERT_EQ(Run("A"), "");
    EXPECT_EQ(Text("x"), "2");
    ASSERT_EQ(Run("Function A\n  A = 3\nEnd Function\n"), "");
    EXPECT_EQ(Text("A()"), "3");
}

// The running call keeps the body it started with, so the first call sets y to "old". The Sub
// defined by Execute takes effect only on the next call.
TEST_F(VbsSafetyTest, ASubThatRedefinesItselfWhileRunningFinishesItsOldBody) {
    ASSERT_EQ(Run("Dim y\nSub A\n"
                  "  Execute \"Sub A: y = \"\"new\"\": End Sub\"\n"
                  "  Dim local: local = \"old\"\n"
                  "  y = local\n"
                  "End Sub\n"),
              "");
    ASSERT_EQ(Run("A"), "");
    EXPECT_EQ(Text("y"), "old");
    ASSERT_EQ(Run("A"), "");
    EXPECT_EQ(Text("y"), "new");
}

// F replaces a with 0 while its index is being computed, so both the write and the read fail
// instead of using the old array. G's ReDim makes a new six-element array before returning 5, and
// the access uses that new array: x gets "new", then the second G call's array gets "set".
TEST_F(VbsSafetyTest, AnIndexThatReplacesItsArrayIsAnErrorNotAStaleElement) {
    ASSERT_EQ(Run("ReDim a(1)\nFunction F()\n  a = 0\n  F = 0\nEnd Function\n"), "");
    EXPECT_EQ(Run("a(F()) = 1"), "error 13");
    EXPECT_EQ(Run("ReDim a(1)\nx = a(F())"), "error 13");
    ASSERT_EQ(Run("Function G()\n  ReDim a(5)\n  a(5) = \"new\"\n  G = 5\nEnd Function\n"
                  "ReDim a(1)\nx = a(G())\na(G()) = \"set\""),
              "");
    EXPECT_EQ(Text("x & a(5)"), "newset");
}

TEST_F(VbsSafetyTest, DeepRecursionThroughLargeFramesEndsWithError28) {
    // The argument is n plus 250 additions, and six nested Ifs wrap the call, so each frame is
    // large. Even so, the depth limit must end with error 28 and not a crash.
    std::string sum = "n";
    for (int i = 0; i < 250; ++i)
        sum += " + 1";
    ASSERT_EQ(Run("Function R(n)\n"
                  "  If n >= 0 Then\n If n >= 0 Then\n If n >= 0 Then\n"
                  "  If n >= 0 Then\n If n >= 0 Then\n If n >= 0 Then\n"
                  "    R = R(" +
                  sum +
                  ")\n"
                  "  End If\n End If\n End If\n End If\n End If\n End If\n"
                  "End Function\n"),
              "");
    EXPECT_EQ(Run("x = R(0)"), "error 28");
    EXPECT_EQ(Run("Sub S\n  S\nEnd Sub\nS"), "error 28");
    ASSERT_EQ(Run("Function Depth(n)\n  If n > 0 Then Depth = Depth(n - 1) + 1 Else Depth = 0\n"
                  "End Function"),
              "");
    EXPECT_EQ(Text("Depth(150)"), "150"); // ordinary recursion still works
}

TEST_F(VbsSafetyTest, LongBuiltInsCannotOutrunTheTimeOut) {
    // Each turn spends its time in one long built-in call, so the 100 ms timeout has to be noticed
    // during Replace and concatenation as well.
    in.SetTimeout(std::chrono::milliseconds(100));
    EXPECT_EQ(Run("Do: x = Replace(String(4000000, \"a\"), \"a\", \"b\"): Loop"), "error 1200");
    EXPECT_EQ(Run("s = String(8000000, \"a\")\nDo: t = s & s: Loop"), "error 1200");
}

TEST_F(VbsSafetyTest, MakingAndComparingLargeValuesLooksAtTheClock) {
    // Each turn of these loops is a few statements but much work: the clock
    // is looked at on the first turns, not after thousands of them.
    struct Case {
        const char* setup;
        const char* loop;
    };
    const Case cases[] = {
        {"", "Do: ReDim a(100000): n = n + 1: Loop"},
        {"ReDim a(100000)", "Do: ReDim Preserve a(100000): n = n + 1: Loop"},
        {"Sub MakeLocal\n  Dim b(100000)\nEnd Sub", "Do: MakeLocal: n = n + 1: Loop"},
        {"Class C\n  Dim f(100000)\nEnd Class", "Do: Set o = New C: n = n + 1: Loop"},
        {"Dim d(100000)", "Do: Erase d: n = n + 1: Loop"},
        {"x = String(2000000, \"a\"): y = x", "Do: b = (x = y): n = n + 1: Loop"},
        {"x = String(2000000, \"a\"): y = x",
         "Do: Select Case x: Case y: End Select: n = n + 1: Loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        // The callback is cleared so the setup runs in full, then made to refuse so the loop stops
        // at its first check. n staying at most 1 shows that check came on the first turns.
        in.SetKeepRunning(nullptr);
        ASSERT_EQ(Run(std::string(c.setup) + "\nn = 0"), "");
        in.SetKeepRunning([] { return false; });
        EXPECT_THROW(in.AddCode(c.loop), StopRequested);
        in.SetKeepRunning(nullptr);
        EXPECT_LE(std::stoi(Text("n")), 1);
    }
}

TEST_F(VbsSafetyTest, CodeStopsWhenItIsAskedToStop) {
    int asked = 0;
    // The callback allows two checks and refuses the third, so asked ends at 3. On Error Resume
    // Next does not absorb the stop.
    in.SetKeepRunning([&asked] { return ++asked < 3; });
    EXPECT_THROW(in.AddCode("On Error Resume Next\nDo: x = x + 1: Loop"), StopRequested);
    EXPECT_EQ(asked, 3);
    in.SetKeepRunning(nullptr);
    EXPECT_EQ(Run("y = 1"), ""); // the engine goes on afterwards
}

TEST_F(VbsSafetyTest, TextsAndArraysHaveBoundsNotGigabytes) {
    // Doubling a text, or nesting Array(a, a) 40 times, grows without end, so each fails with
    // error 7 once a bound is passed.
    EXPECT_EQ(Run("s = \"x\"\nDo: s = s & s: Loop"), "error 7");
    EXPECT_EQ(Run("s = \"x\"\nDo: s = s + s: Loop"), "error 7");
    EXPECT_EQ(Run("a = Array(0)\nFor i = 1 To 40: a = Array(a, a): Next"), "error 7");
    EXPECT_EQ(Run("s = String(60000000, \"x\")\nDim b(100)\nFor i = 0 To 100: b(i) = s: Next"),
              "error 7");
    EXPECT_EQ(Run("x = Replace(String(30000000, \"a\"), \"a\", \"bbb\")"), "error 7");
    EXPECT_EQ(Run("x = Split(String(20000000, \",\"), \",\")"), "error 7");
    EXPECT_EQ(Run("ReDim m(2147483647)"), "error 7");
    // With -1 as its upper bound the first dimension has 0 elements, so the total is 0 whatever
    // the second bound. By contrast, 100001 × 100001 is about 10^10 and fails.
    EXPECT_EQ(Run("ReDim m(-1, 2147483647)"), ""); // no elements at all
    EXPECT_EQ(Run("ReDim m(100000, 100000)"), "error 7");
    // Once every large value is dropped, the live totals must fall back below 1 MiB and 1000
    // elements.
    ASSERT_EQ(Run("a = Empty: s = Empty: Erase b: x = Empty"), "");
    EXPECT_EQ(LiveTextBytes() < (1u << 20), true);
    EXPECT_EQ(LiveArrayElements() < 1000, true);
    EXPECT_EQ(Run("t = String(1000000, \"y\")"), ""); // what was freed can be used again
}

TEST_F(VbsSafetyTest, CodeRunByCallIsFreedOnceItHasRun) {
    size_t before = LiveTextBytes();
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(Run("x = \"" + std::string(1000, 'a') + "\""), "");
    // If each run's code were kept, 2000 runs of a 1000-byte literal would leave about 2 MB.
    EXPECT_LT(LiveTextBytes() - before, 10000u); // one text kept in x, not two thousand
}

} // namespace
} // namespace orb::vbs

namespace orb {
namespace {

class VbsSafetyPlayTest : public ::testing::Test {
protected:
    VbsSafetyPlayTest() : engine(frontend, std::make_unique<vbs::VbsEngine>()) {
        frontend.Attach(engine);
    }
    // Unlike VbsPlayTest, the declarations are stored as given, so these tests write their CRLF
    // line ends themselves.
    void Play(std::string_view start, std::string_view declarations) {
        gamefile::GameFile game = testing_support::MakeGame({{"Начало", "", std::string(start)}});
        game.declarations = gamefile::Cp1251FromUtf8(declarations);
        ASSERT_TRUE(gamefile::WriteGameFile(dir / "g.gam", game));
        ASSERT_TRUE(engine.OpenGameFile((dir / "g.gam").string()));
    }

    testing_support::TempDir dir;
    testing_support::RecordingFrontend frontend;
    Engine engine;
};

TEST_F(VbsSafetyPlayTest, CallingASubDefinedTwiceRunsTheLaterOne) {
    Play("call 'A'", "Sub A\r\n  ORB.ExecStat \"pl 'первый'\"\r\nEnd Sub\r\n"
                     "Sub A\r\n  ORB.ExecStat \"pl 'второй'\"\r\nEnd Sub\r\n");
    EXPECT_TRUE(frontend.Messages().empty());
    EXPECT_EQ(testing_support::Lf(engine.world().extraPane.Text()), "второй\n");
}

TEST_F(VbsSafetyPlayTest, ThePlayersStopRequestEndsScriptCode) {
    // Every heartbeat asks to stop. No error is recorded and the pl after the call prints nothing,
    // so the stop ends the whole start code.
    frontend.onHeartbeat = [this] { engine.StopRunningCode(); };
    Play("call 'Forever'\npl 'после'", "Sub Forever\r\n  Do: x = x + 1: Loop\r\nEnd Sub\r\n");
    EXPECT_TRUE(frontend.TakeErrors().empty()); // stopped, not failed
    EXPECT_EQ(engine.world().extraPane.Text(), "");
}

TEST_F(VbsSafetyPlayTest, APaneKeepsItsCapWhenScriptCodeSetsItsText) {
    Play("call 'Fill'",
         "Sub Fill\r\n  TxtMain.Text = String(40000000, \"a\") & \"конец\"\r\nEnd Sub\r\n");
    // The cap keeps the end of the text, so the five CP1251 bytes of "конец" are still last.
    // Saving and reopening restores a pane of the same size.
    const std::string& text = engine.world().mainPane.Text();
    EXPECT_LE(text.size(), kMaxPaneLength);
    EXPECT_EQ(gamefile::Utf8FromCp1251(text.substr(text.size() - 5)), "конец");
    engine.world().ExecStat("savegame 's.sav'");
    engine.world().mainPane.Clear();
    engine.world().ExecStat("opengame 's.sav'");
    EXPECT_TRUE(frontend.TakeErrors().empty());
    EXPECT_EQ(engine.world().mainPane.Text().size(), text.size());
}

} // namespace
} // namespace orb
