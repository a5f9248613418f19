// The command line of `kiln`: its window with a game (or a new one), or a
// command that authors use in scripts and version control: the exports, the
// SCRIBE import, the statistics and the check of the game's code. Texts are
// printed as UTF-8.
#pragma once

#include <string>
#include <variant>

namespace kiln {

// What the arguments ask for: the window on a game (a path as given, empty for
// a new game) or the exit status of what has been done (a command, --help,
// --version, or a wrong command line reported). Reading and the commands need
// no display. A command ends the process itself once it is done
// (gamefile::EndProgram).
struct WindowRequest {
    std::string game;
};
std::variant<WindowRequest, int> RunCommandLine(int& argc, char** argv);

} // namespace kiln
