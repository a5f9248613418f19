#include "player/text/terminal_session.h"

#include "gamefile/cp1251.h"
#include "player/runtime/engine.h"
#include "player/script/vbs_engine.h"
#include "player/text/ctrl_c.h"
#include "player/text/list_numbers.h"
#include "player/text/screen.h"
#include "player/text/terminal_frontend.h"
#include "player/text/terminal_input.h"

#include <unistd.h>

#include <charconv>
#include <iostream>

namespace orb {
namespace {

constexpr std::string_view kHelp =
    "Номер — выбрать действие; любой другой текст — в командную строку игры.\n"
    "  /выбрать N (/select N)     выбрать предмет N, 0 — снять выбор\n"
    "  /сохранить ФАЙЛ (/save)    сохранить игру\n"
    "  /загрузить ФАЙЛ (/load)    загрузить игру\n"
    "  /заново (/restart)         начать заново\n"
    "  /экран (/look)             показать всё ещё раз\n"
    "  /выход (/quit)             выйти\n"
    "Стрелки влево и вправо ходят по строке, вверх и вниз — по введённому раньше.\n";

// Runs one line of the player's; false to quit.
bool Obey(Engine& engine, Screen& screen, std::ostream& out, const std::string& line) {
    if (auto number = WholeNumber(line)) {
        if (ActionExists(engine.world(), *number)) {
            engine.ChooseAction(*number - 1);
        } else {
            out << NoSuchAction(*number) << "\n";
        }
        return true;
    }
    if (!line.starts_with('/')) {
        engine.SetCommandLine(gamefile::Cp1251FromUtf8(line));
        engine.SubmitCommandLine();
        return true;
    }
    size_t space = line.find(' ');
    std::string command =
        line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
    std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
    std::optional<int> number = WholeNumber(argument);
    if (command == "выход" || command == "quit") return false;
    if (command == "заново" || command == "restart") {
        engine.StartNewGame();
    } else if ((command == "выбрать" || command == "select") && number) {
        if (ObjectNumberExists(engine.world(), *number)) {
            engine.SelectObject(*number - 1);
        } else {
            out << NoSuchObject(*number) << "\n";
        }
    } else if ((command == "сохранить" || command == "save") && !argument.empty()) {
        if (engine.world().saveEnabled)
            engine.SaveGame(argument);
        else
            out << "Сохранение сейчас недоступно.\n";
    } else if ((command == "загрузить" || command == "load") && !argument.empty()) {
        engine.LoadGame(argument);
    } else if (command == "экран" || command == "look") {
        screen.Show(true);
    } else {
        out << kHelp;
    }
    return true;
}

// Waits at most `timerPeriod` for the player's next command.
TerminalInput::Status ReadCommand(TerminalInput& in, std::string& line, int timerPeriod) {
    ctrl_c::AtPrompt waiting(in.TakesCtrlC());
    return in.ReadCommand("> ", line, timerPeriod);
}

} // namespace

int RunInteractive(std::string_view gamePath, const SessionOptions& options) {
    ctrl_c::Install(::isatty(STDIN_FILENO) ? STDIN_FILENO : -1);
    std::unique_ptr<TerminalInput> in = MakeTerminalInput(std::cout);
    OutputBeforeInput guard(*std::cout.rdbuf(), *in);
    std::ostream out(&guard);
    TerminalFrontend frontend(*in, out);
    Engine engine(frontend, std::make_unique<vbs::VbsEngine>());
    frontend.Attach(engine);
    if (options.seed) engine.SetRandomSeed(*options.seed);
    if (!engine.OpenGameFile(gamePath)) return 1;
    out << "(/помощь — команды)\n";
    Screen screen(engine.world(), out);
    screen.Show(true);
    for (;;) {
        std::string line;
        TerminalInput::Status status;
        // The counter timer ticks while the player thinks.
        while ((status = ReadCommand(*in, line, frontend.TimerPeriod())) ==
               TerminalInput::Status::Timeout) {
            engine.TimerTick();
            screen.Show(false);
            out << std::flush;
        }
        if (status == TerminalInput::Status::End || !Obey(engine, screen, out, line)) break;
        screen.Show(false);
        out << std::flush;
    }
    engine.Close();
    return 0;
}

} // namespace orb
