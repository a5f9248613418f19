// How the editor starts the player on a game from one of its locations:
//   orb --from LOCATION [--saved SAVED_GAME] [--preset CODE_FILE] GAME
// The game starts anew, takes the saved game's state when one is given, runs
// the code of CODE_FILE (Windows-1251, as game code is) and then enters
// LOCATION instead of "Начало".
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <cstdint>
#include <string>

namespace orb::ui {

struct TestStart {
    QString location;
    QString savedGame;
    QString presetFile;
    bool IsSet() const { return !location.isEmpty(); }
};

// Declares the options of a test start.
void AddTestStartOptions(QCommandLineParser& parser);
// The test start of a command line read by the parser; not set when it has
// no --from.
TestStart TestStartOf(const QCommandLineParser& parser);

// The code of a preset file; empty for none. A preset larger than this is
// no preset but a mistake, and is not read.
inline constexpr std::uintmax_t kMaxPresetBytes = 1 << 20;
std::string ReadPresetCode(const QString& file);

} // namespace orb::ui
