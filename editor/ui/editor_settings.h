// The editor's preferences, kept in the per-user settings of the application
// "Kiln": read once at start-up, changed live by the options dialog, written
// back at exit. The values are coded as both programs code them
// (qt_common/settings_codec.h).
#pragma once

#include "qt_common/window_state.h"

#include <QString>

class QSettings;

namespace kiln::ui {

struct EditorSettings {
    qt_common::WindowState windowState = qt_common::WindowState::Normal;
    bool statusBar = true;
    bool toolBar = true;
    QString fontName = QStringLiteral("Courier New");
    int fontSize = 10;
    bool autoSave = true; // a crash loses at most a few seconds of work
    int autoSaveMinutes = 5;
    int locationHeight = 60; // per cent of a location window's top row
    int locationWidth = 30;  // per cent of its left column
    QString wallpaper;
    bool locationTips = false;
    bool replaceTabs = false;
    bool keywordHelp = true;
    bool helpAtCaret = true;
    bool helpUnderMouse = false;
    bool checkOnSave = false; // "Проверять при сохранении"

    // A missing key, or a value that is not a number or boolean, keeps the
    // default of that one setting.
    void Read(const QSettings& settings);
    void Write(QSettings& settings) const;

    bool HelpAtCaret() const { return keywordHelp && helpAtCaret; }
    bool HelpUnderMouse() const { return keywordHelp && helpUnderMouse; }
};

// The proportions of location windows accept only 10 to 90 per cent.
bool IsValidProportion(int percent);

} // namespace kiln::ui
