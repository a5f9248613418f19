// How the editor starts the player on a game from one of its locations:
//   orb --from LOCATION [--saved SAVED_GAME] [--preset CODE_FILE] GAME
// The game starts anew, takes the saved game's state when one is given, runs
// the code of CODE_FILE (Windows-1251, as game code is) and then enters
// LOCATION instead of "Начало".
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

namespace orb::ui {

struct TestStart {
    QString location;
    QString savedGame;
    QString presetFile;
    bool IsSet() const { return !location.isEmpty(); }
};

// Takes the options of a test start out of the program's arguments, leaving
// the others (the game) in place.
TestStart TakeTestStart(QStringList& arguments);

// The code of a preset file; empty for none. A preset larger than this is
// no preset but a mistake, and is not read.
inline constexpr std::uintmax_t kMaxPresetBytes = 1 << 20;
std::string ReadPresetCode(const QString& file);

} // namespace orb::ui
