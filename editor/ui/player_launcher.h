// Starting the player for a test run: `orb` beside the editor, else the one
// on the search path. The start is not awaited; tests put their own launcher
// in its place.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kiln::ui {

// Starts a program with its arguments; false when it could not be started.
using PlayerLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;

bool StartDetached(const QString& program, const QStringList& arguments);

// The player's program: `orb` in `programFolder` when it is there, else
// `orb` as the search path finds it.
QString PlayerProgram(const QString& programFolder);
// The terminal player `orb-text`, found the same way.
QString TextPlayerProgram(const QString& programFolder);

} // namespace kiln::ui
