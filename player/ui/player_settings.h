// The user's settings of the player, kept between runs in the settings store
// of application "ORB": read at start, written at exit, changed in between
// only in memory (the options dialog). The values are coded as both programs
// code them (qt_common/settings_codec.h).
#pragma once

#include "player/ui/display_settings.h"
#include "player/ui/main_layout.h"
#include "player/ui/recent_files.h"
#include "qt_common/window_state.h"

#include <QString>

class QSettings;

namespace orb::ui {

// The limits of what the settings may hold. Values outside them are damaged
// and count as missing.
inline constexpr int kMaxFontSize = 400;         // points; larger does not fit a pane
inline constexpr int kMaxHistoryCount = 999;     // three digits in the options dialog
inline constexpr int kMaxScriptTimeout = 99'999; // seconds: five digits in the options dialog
inline constexpr int kDefaultScriptTimeoutMs = 10'000;

struct PlayerSettings {
    // "Start"
    bool noSecond = true;
    bool splash = true;
    // "Other"
    bool noPictures = false;
    bool noSound = false;
    QString skin; // the style sheet file that dresses the windows; empty for none
    bool autoInsert = true;
    // Keep the user's font and colours against a game's styling (off: games
    // look as their authors wrote them).
    bool useMyLook = false;
    int scriptTimeoutMs = kDefaultScriptTimeoutMs;
    bool useSafeMode = true;
    // "Sizes", "Colors", "Names"
    double scaleX = kDefaultScaleX;
    double scaleY = kDefaultScaleY;
    int historyCount = kDefaultHistoryCount;
    DisplaySettings look;
    qt_common::WindowState windowState = qt_common::WindowState::Normal; // "State"/"Main"
    // "Continue": the game file the window closed on; its place is kept in
    // the player's data folder.
    QString continueGame;

    bool operator==(const PlayerSettings&) const = default;
};

// "NoSecond" and "Splash": what the start of the program needs before any
// window is made.
PlayerSettings ReadStartSettings(QSettings& store);
// Everything but the recent files, which RecentFiles keeps.
PlayerSettings ReadPlayerSettings(QSettings& store);
void WritePlayerSettings(QSettings& store, const PlayerSettings& settings);

} // namespace orb::ui
