// kiln built without its windows: only the command line.
#include "editor/cli/command_line.h"

int main(int argc, char** argv) {
    return kiln::RunCommandLine(argc, argv);
}
