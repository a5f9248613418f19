// kiln built without its windows: only the commands.
#include "editor/cli/command_line.h"
#include "gamefile/file_io.h"
#include "gamefile/program_options.h"

#include <iostream>

int main(int argc, char** argv) {
    gamefile::IgnoreFileSizeSignal();
    std::variant<kiln::WindowRequest, int> request = kiln::RunCommandLine(argc, argv);
    // Any status (a command, --help, --version, a wrong command line) ends the program here; only
    // a window request falls through.
    if (const int* status = std::get_if<int>(&request)) return *status;
    std::cerr << "kiln: эта сборка без окон, укажите команду.\nПодробнее: kiln --help\n";
    // A window request is a usage error in this build.
    return gamefile::kExitUsage;
}
