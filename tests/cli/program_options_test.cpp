// The command line every program of the suite reads the same way, run as a
// user types it: help and version on standard output without a display, a
// wrong option refused on standard error with status 2.
#include "gamefile/version.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ProgramRun;
using testing_support::RunProgram;

// The name is what the program prints before its version and at the start of its error messages,
// and what the help hint calls it; the path is the executable actually run.
struct Program {
    std::string name;
    std::string path;
};

// The three tools are always tested; orb joins them only when the build defines ORB_PATH.
std::vector<Program> Programs() {
    std::vector<Program> programs = {
        {"orb-text", ORB_TEXT_PATH}, {"orb-build-game", ORB_BUILD_GAME_PATH}, {"kiln", KILN_PATH}};
#ifdef ORB_PATH
    programs.push_back({"orb", ORB_PATH});
#endif
    return programs;
}

// The program run where there is no display at all.
ProgramRun RunWithoutDisplay(const Program& program, const std::string& argument) {
    // env -u removes DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM from the environment before
    // starting the program, so help and version must be answered with no display to connect to.
    return RunProgram("/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                                       "QT_QPA_PLATFORM", program.path, argument});
}

TEST(ProgramOptions, HelpAndVersionAnswerOnStandardOutputWithoutADisplay) {
    for (const Program& program : Programs()) {
        ProgramRun help = RunWithoutDisplay(program, "--help");
        EXPECT_EQ(help.exitCode, 0) << program.name << help.err;
        EXPECT_TRUE(help.out.starts_with("Использование: ")) << program.name << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << program.name;
        EXPECT_EQ(help.err, "") << program.name;
        // The short -h must print byte for byte what --help prints.
        EXPECT_EQ(RunWithoutDisplay(program, "-h").out, help.out) << program.name;

        ProgramRun version = RunWithoutDisplay(program, "--version");
        EXPECT_EQ(version.exitCode, 0) << program.name;
        // For example, kiln must print "kiln ", the version text and one newline, and nothing
        // else.
        EXPECT_EQ(version.out, program.name + " " + std::string(gamefile::kVersionText) + "\n");
        EXPECT_EQ(version.err, "") << program.name;
    }
}

TEST(ProgramOptions, AnUnknownOptionIsAnErrorOnStandardError) {
    for (const Program& program : Programs()) {
        ProgramRun run = RunWithoutDisplay(program, "--no-such-option");
        EXPECT_EQ(run.exitCode, 2) << program.name;
        EXPECT_EQ(run.out, "") << program.name;
        // The option is quoted without its leading dashes, and the last line points to the
        // program's --help.
        EXPECT_EQ(run.err, program.name + ": Неизвестный параметр «no-such-option».\nПодробнее: " +
                               program.name + " --help\n");
    }
}

TEST(ProgramOptions, OptionsEndBeforeADoubleDash) {
    // After "--" the argument "-игра.гам" is a file name, so the run fails with status 1 on
    // opening it, not with the usage status 2.
    ProgramRun run = RunProgram(ORB_TEXT_PATH, {"--dump", "--", "-игра.gam"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Нельзя открыть файл \"-игра.gam\"!"), std::string::npos) << run.err;
}

TEST(ProgramOptions, AnOptionTakesItsValueEitherWay) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--seed=abc", "игра.gam"},
                                          std::vector<std::string>{"--seed", "abc", "игра.gam"}}) {
        ProgramRun run = RunProgram(ORB_TEXT_PATH, args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_EQ(run.err,
                  "orb-text: Неверное число после «--seed».\nПодробнее: orb-text --help\n");
    }
    // --seed as the last argument has no value and gets its own message; the exit status is not
    // checked here.
    ProgramRun missing = RunProgram(ORB_TEXT_PATH, {"игра.gam", "--seed"});
    EXPECT_EQ(missing.err,
              "orb-text: Отсутствует значение после «--seed».\nПодробнее: orb-text --help\n");
}

} // namespace
