// The command line of `kiln` that authors use in scripts and version control:
// the exports, the SCRIBE import, the statistics and the check of the game's
// code. Texts are printed as UTF-8.
#pragma once

namespace kiln {

// Runs the command the arguments name, and ends the process with its exit
// status (gamefile::EndProgram); anything else prints the usage and returns
// the exit status.
int RunCommandLine(int argc, char** argv);

} // namespace kiln
