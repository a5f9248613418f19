// Ctrl+C in orb-text: it stops game code that runs on and on, the game goes
// on; pressed again before the code has stopped it ends the program; at the
// prompt it clears the line being typed, or ends the program without a
// terminal. Scripts set limits on the code of a command instead.
#include "support/game_builder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/terminal_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using testing_support::MakeGame;
using testing_support::RunningProgram;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::TerminalRun;

// The line printed when Ctrl+C stops game code; the JSON test also expects it as the text of an
// error event.
constexpr std::string_view kStopped = "Ctrl+C: код квеста остановлен.";

// The processor time a process has used, in clock ticks.
long ProcessorTime(int pid) {
    // Reads the one-line /proc/<pid>/stat of a Linux process. The name in parentheses may hold
    // spaces, so parsing starts two characters after the last ')', which skips ") " and lands on
    // field 3. Fields 14 and 15 are user and system time in clock ticks. If the file cannot be
    // read, or the process is gone, the text has no ')' and the result is 0.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    if (text.rfind(')') == std::string::npos) return 0;
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // The counter starts at 3 because the first field read is field 3. The loop stops after field
    // 15 or when the fields run out.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// Waits until the program has spent a fifth of a second of processor time
// more: its code is running.
bool WaitUntilBusy(int pid) {
    // With the usual 100 ticks a second this is 20 ticks. The wait is polled every 20 ms, and the
    // result is false after 20 seconds of wall time.
    const long ticks = ::sysconf(_SC_CLK_TCK) / 5;
    const long from = ProcessorTime(pid);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (ProcessorTime(pid) - from >= ticks) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Code whose every statement takes long: a whole text of 16 MB copied over
// and over. Ctrl+C waits for the next statement that looks for it, which is
// far away.
std::string SlowCode() {
    // Each statement adds 30 lengths of $s plus one character. The start code doubles $s from one
    // character until len($s) reaches 16777216 (2^24), so each term copies about 16 MB, 6000 times
    // over the 200 lines.
    std::string statement = "n = 0";
    for (int i = 0; i < 30; ++i)
        statement += " + len($s + 'a')";
    std::string code;
    for (int i = 0; i < 200; ++i)
        code += statement + "\n";
    return code;
}

class OrbTextCtrlC : public ::testing::Test {
protected:
    OrbTextCtrlC() {
        // The start code sends typed text to location эхо and builds the 16 MB $s. Action 1 shows
        // a message and then counts круги forever. Action 2 prints only if the counter moved,
        // action 3 loops on wait, and action 4 runs SlowCode.
        gamefile::WriteGameFile(
            dir / "g.gam",
            MakeGame(
                {{"Начало",
                  "Старт",
                  "$USERCOM = 'эхо'\n$s = 'x'\n:d\n$s = $s + $s\nif len($s) < 16777216: jump 'd'",
                  {{"Крутиться", "msg 'поехали'\n:x\nкруги = круги + 1\njump 'x'"},
                   {"Счёт", "if круги > 0: pl 'круги были'"},
                   {"Ждать", ":x\nwait 100\njump 'x'"},
                   {"Медленно", SlowCode()}}},
                 {"эхо", "", "pl 'набрано: ' + $USRTXT"}}));
    }

    std::string Game() const { return (dir / "g.gam").string(); }

    std::unique_ptr<TerminalRun> Play() {
        auto run =
            std::make_unique<TerminalRun>(ORB_TEXT_PATH, std::vector<std::string>{Game()},
                                          std::vector<std::string>{"TERM=xterm", "LANG=C.UTF-8"});
        // This uses EXPECT rather than ASSERT, since gtest allows ASSERT only in functions
        // returning void.
        EXPECT_TRUE(run->WaitFor("> ")) << run->Output();
        return run;
    }

    // Starts the endless loop of the first action and waits until it runs.
    void StartTheLoop(TerminalRun& run) {
        run.Type("1\r");
        // The message of action 1 waits for Enter before the loop starts.
        ASSERT_TRUE(run.WaitFor("[Enter]")) << run.Output();
        run.Type("\r");
        ASSERT_TRUE(WaitUntilBusy(run.Pid()));
    }

    TempDir dir;
};

TEST_F(OrbTextCtrlC, StopsAnEndlessLoopAndTheGameGoesOn) {
    auto run = Play();
    StartTheLoop(*run);
    run->Type("\x03");
    EXPECT_TRUE(run->WaitFor(std::string(kStopped))) << run->Output();
    EXPECT_TRUE(run->WaitFor("> ")) << run->Output();
    run->Type("2\r");
    // Action 2 finds круги above 0, so the loop really ran and its variables outlive the stop.
    EXPECT_TRUE(run->WaitFor("круги были")) << run->Output();
    run->Type("/выход\r");
    EXPECT_EQ(run->Finish(), 0) << run->Output();
}

TEST_F(OrbTextCtrlC, StopsAWaitingLoop) {
    auto run = Play();
    run->Type("3\r");
    // A waiting loop uses little processor time, so WaitUntilBusy would not see it; a fixed pause
    // lets it start instead.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run->Type("\x03");
    EXPECT_TRUE(run->WaitFor(std::string(kStopped))) << run->Output();
    run->Type("/выход\r");
    EXPECT_EQ(run->Finish(), 0) << run->Output();
}

TEST_F(OrbTextCtrlC, CancelsTheQuestionOfTheCodeAndStopsIt) {
    auto run = Play();
    run->Type("1\r");
    ASSERT_TRUE(run->WaitFor("[Enter]")) << run->Output();
    run->Type("\x03");
    EXPECT_TRUE(run->WaitFor(std::string(kStopped))) << run->Output();
    run->Type("2\r"); // the loop after the message never ran
    run->Type("/выход\r");
    EXPECT_EQ(run->Finish(), 0) << run->Output();
    // The counter stayed at 0, so action 2 printed nothing.
    EXPECT_EQ(run->Output().find("круги были"), std::string::npos) << run->Output();
}

TEST_F(OrbTextCtrlC, PressedAgainBeforeTheCodeHasStoppedItEndsTheProgram) {
    auto run = Play();
    run->Type("4\r");
    // Action 4 is SlowCode, so the first Ctrl+C stays pending while a long statement copies. That
    // leaves time for a second one.
    ASSERT_TRUE(WaitUntilBusy(run->Pid()));
    run->Type("\x03");
    // Finish with a 200 ms limit gives -1 while the program still runs.
    EXPECT_EQ(run->Finish(std::chrono::milliseconds(200)), -1) << "ended by the first Ctrl+C";
    run->Type("\x03");
    // Ended by SIGINT: 128 + 2 = 130.
    EXPECT_EQ(run->Finish(), 128 + SIGINT) << run->Output();
}

TEST_F(OrbTextCtrlC, AtThePromptItClearsTheLineBeingTyped) {
    auto run = Play();
    run->Type("мусор");
    EXPECT_TRUE(run->WaitFor("мусор")) << run->Output();
    run->Type("\x03");
    // The terminal shows ^C and the typed word is dropped. The next word then arrives alone, so
    // the echo never holds мусорслово.
    EXPECT_TRUE(run->WaitFor("^C")) << run->Output();
    run->Type("слово\r");
    EXPECT_TRUE(run->WaitFor("набрано: ")) << run->Output();
    EXPECT_TRUE(run->WaitFor("слово")) << run->Output();
    EXPECT_EQ(run->Output().find("мусорслово"), std::string::npos) << run->Output();
    run->Type("/выход\r");
    EXPECT_EQ(run->Finish(), 0) << run->Output();
}

TEST_F(OrbTextCtrlC, WithoutATerminalItStopsCodeAndAtThePromptEndsTheProgram) {
    // This runs over plain pipes and sends SIGINT directly. "1\n\n" picks action 1 and answers its
    // message.
    RunningProgram run(ORB_TEXT_PATH, {Game()});
    run.Send("1\n\n");
    ASSERT_TRUE(WaitUntilBusy(run.Pid()));
    run.Signal(SIGINT);
    run.Send("2\n");
    // Waits up to 20 s for the output of action 2 followed by the prompt, so the second SIGINT
    // lands at the prompt and not during code. On time-out, the checks below report it.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (run.OutputSoFar().find("круги были\n> ") == std::string::npos &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.Signal(SIGINT);
    ASSERT_TRUE(run.WaitFor(10000)) << run.OutputSoFar();
    auto ended = run.Finish();
    // At the prompt, SIGINT ends the program through the signal itself, not through an exit code.
    EXPECT_EQ(ended.signal, SIGINT) << ended.out;
    EXPECT_NE(ended.out.find(kStopped), std::string::npos) << ended.out;
    EXPECT_NE(ended.out.find("круги были"), std::string::npos) << ended.out;
}

TEST_F(OrbTextCtrlC, InJsonModeItStopsTheCommandsCodeWithAnError) {
    // The later commands queue up while act 1 runs. The stop becomes an error event for act, and
    // the exit status stays 0.
    RunningProgram run(ORB_TEXT_PATH, {"--json", Game()});
    run.Send("answer ok\nact 1\n");
    ASSERT_TRUE(WaitUntilBusy(run.Pid()));
    run.Signal(SIGINT);
    run.Send("act 2\nstate\nquit\n");
    ASSERT_TRUE(run.WaitFor(10000)) << run.OutputSoFar();
    auto ended = run.Finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_NE(ended.out.find(R"({"type":"error","command":"act","text":")" + std::string(kStopped) +
                             R"("})"),
              std::string::npos)
        << ended.out;
    EXPECT_NE(ended.out.find("круги были"), std::string::npos) << ended.out;
}

// Each limit ends its loop with an error of the command; the next command
// runs as usual.
TEST_F(OrbTextCtrlC, ScriptsLimitTheCodeOfACommand) {
    struct Case {
        std::vector<std::string> options;
        std::string action;
        std::string error;
    };
    // Action 1 is a busy loop and action 3 a waiting one. The third case shows the time limit also
    // holds for a busy loop under --no-sleep.
    const Case cases[] = {
        {{"--max-statements", "10000"},
         "1",
         "Код квеста остановлен: превышен предел операторов (--max-statements 10000)."},
        {{"--max-seconds", "1"},
         "3",
         "Код квеста остановлен: превышен предел времени (--max-seconds 1)."},
        {{"--max-seconds", "1", "--no-sleep"},
         "1",
         "Код квеста остановлен: превышен предел времени (--max-seconds 1)."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(Game());
        auto run =
            RunProgram(ORB_TEXT_PATH, args, "answer ok\nact " + c.action + "\nact 2\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string stopped = R"({"type":"error","command":"act","text":")" + c.error + R"("})";
        // The ok for act 2 must come right after the error: a limit ends only one command.
        EXPECT_NE(run.out.find(stopped + "\n" + R"({"type":"ok","command":"act"})"),
                  std::string::npos)
            << run.out;
    }
}

TEST_F(OrbTextCtrlC, ScriptsCannotAskForTicksWithoutEnd) {
    // 2000000000 is above the cap of 1000000 ticks per command.
    auto run = RunProgram(ORB_TEXT_PATH, {"--json", Game()}, "tick 2000000000\nquit\n");
    EXPECT_NE(
        run.out.find(
            R"({"type":"error","command":"tick","text":"Не больше 1000000 тиков за команду."})"),
        std::string::npos)
        << run.out;
}

TEST_F(OrbTextCtrlC, LimitsAreForTheMachineMode) {
    for (auto option : {"--max-statements", "--max-seconds"}) {
        // Outside --json these options are a usage error (exit 2); inside it, a value of 0 is
        // refused too.
        EXPECT_EQ(RunProgram(ORB_TEXT_PATH, {option, "5", Game()}).exitCode, 2);
        EXPECT_EQ(RunProgram(ORB_TEXT_PATH, {"--json", option, "0", Game()}).exitCode, 2);
    }
}

} // namespace
