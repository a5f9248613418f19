// kiln built without its windows: only the command line.
#include "editor/cli/command_line.h"
#include "gamefile/file_io.h"

int main(int argc, char** argv) {
    gamefile::IgnoreFileSizeSignal();
    return kiln::RunCommandLine(argc, argv);
}
