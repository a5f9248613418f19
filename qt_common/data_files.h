// Where the programs find the suite's data: the help, the keyword help, the
// sound font choice and the bundled games.
#pragma once

#include <QString>

namespace qt_common {

// The data file `name` (a path inside the suite's data folder), looked up
//   1. in the installed layout beside the program: bin/../share/orb-tale,
//      so an installation moved to another prefix still finds its data;
//   2. in the desktop's data folders (XDG_DATA_HOME, XDG_DATA_DIRS), under
//      orb-tale;
//   3. beside the program itself, where the build tree keeps it.
// `programFolder` is the folder the program runs from. Returns the path in the
// program's folder when the file is nowhere, so a message can name it.
QString FindDataFile(const QString& programFolder, const QString& name);

} // namespace qt_common
