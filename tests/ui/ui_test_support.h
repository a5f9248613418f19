// Helpers of the window tests: games written into a fresh folder, settings
// kept away from the user's, and waiting for a condition.
#pragma once

#include "support/game_builder.h"
#include "support/temp_dir.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QWidget;

namespace orb::ui::testing {

// Settings and the player's data folder go to folders of their own for the
// whole test program.
void IsolateSettings();

// Writes a game of the given locations (UTF-8) and returns its path.
QString WriteGame(const testing_support::TempDir& dir, const std::string& name,
                  std::initializer_list<testing_support::LocationSpec> locations,
                  const std::string& password = "No");

// Writes a WAV file of a tone lasting `milliseconds` and returns its path.
QString WriteTone(const testing_support::TempDir& dir, const std::string& name, int milliseconds);

// Processes events until `condition` holds or `ms` have passed.
bool WaitUntil(const std::function<bool()>& condition, int ms = 5000);

// Where the keyboard sends a key now: the focused widget, else the active
// window itself.
QWidget* KeyboardTarget();
// A key pressed and released there, with the text it types.
void PressKey(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {});

// UTF-8 of a Windows-1251 text of the engine.
QString FromEngine(const std::string& cp1251);

// The controls of `window` a user reaches with the keyboard that a screen
// reader has no name for (object name and class of each).
QStringList UnnamedControls(QWidget& window);

} // namespace orb::ui::testing
