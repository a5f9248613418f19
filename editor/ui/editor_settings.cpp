/*
 * Reads and writes the editor's preferences through one list of keys, so reading and writing
 * cannot disagree on a key or its member. EachSetting hands each key and member to a visitor.
 * Reader overwrites a member only when the stored value is present and accepted. Writer stores
 * every member as text. Integer settings may carry a check: the reader drops values the check
 * rejects, and the writer ignores it.
 */
#include "editor/ui/editor_settings.h"

#include "qt_common/settings_codec.h"

#include <QSettings>

namespace kiln::ui {
namespace {

// The check that accepts any integer; it is the default of both visitors' integer overloads.
bool AnyNumber(int) {
    return true;
}

bool Positive(int value) {
    return value > 0;
}

// Window states are stored as their integer value, and only 0 to 2 are taken back; a stored 7
// leaves windowState as it was.
bool KnownWindowState(int value) {
    return value >= 0 && value <= 2;
}

// Every setting with its key, in the order they are written; `visit` reads
// or writes each.
template <class Settings, class Visitor>
void EachSetting(Settings& s, Visitor&& visit) {
    visit("StartUp/WindowState", s.windowState);
    visit("Show/StatusBar", s.statusBar);
    visit("Show/ToolBar", s.toolBar);
    visit("Font/Name", s.fontName);
    visit("Font/Size", s.fontSize, Positive);
    visit("ASave/Save", s.autoSave);
    visit("ASave/Interval", s.autoSaveMinutes, Positive);
    visit("LocView/Height", s.locationHeight, IsValidProportion);
    visit("LocView/Width", s.locationWidth, IsValidProportion);
    visit("View/Wallpaper", s.wallpaper);
    visit("Show/LocsDesc", s.locationTips);
    visit("Edit/ReplaceTabs", s.replaceTabs);
    visit("Help/ShowWHelp", s.keywordHelp);
    visit("Help/ShowHelpCursor", s.helpAtCaret);
    visit("Help/ShowHelpMouse", s.helpUnderMouse);
    visit("Check/OnSave", s.checkOnSave);
}

// Passes the member's current value as the fallback or keeps it untouched, so a key that is absent
// or rejected leaves the default in place.
struct Reader {
    const QSettings& settings;

    QString Text(const char* key) const { return settings.value(QLatin1String(key)).toString(); }

    void operator()(const char* key, bool& value) const {
        value = qt_common::ReadBoolean(settings, QLatin1String(key), value);
    }
    // A number the check rejects is dropped whole, not clamped: a stored Font/Size of 0 keeps the
    // previous size.
    void operator()(const char* key, int& value, bool (*accept)(int) = AnyNumber) const {
        std::optional<int> read = qt_common::ReadInteger(settings, QLatin1String(key));
        if (read && accept(*read)) value = *read;
    }
    // Goes through the integer overload, so a window state gets the same parsing plus the range
    // check of KnownWindowState.
    void operator()(const char* key, qt_common::WindowState& value) const {
        int state = static_cast<int>(value);
        (*this)(key, state, KnownWindowState);
        value = static_cast<qt_common::WindowState>(state);
    }
    // An empty stored string is still taken, since only a missing key keeps the member; Read puts
    // the font name back if it ends up empty.
    void operator()(const char* key, QString& value) const {
        if (settings.contains(QLatin1String(key))) value = Text(key);
    }
};

// The integer overload takes the check and ignores it, so EachSetting can pass the same arguments
// to both visitors.
struct Writer {
    QSettings& settings;

    void operator()(const char* key, bool value) const {
        settings.setValue(QLatin1String(key), qt_common::BooleanText(value));
    }
    void operator()(const char* key, int value, bool (*)(int) = AnyNumber) const {
        settings.setValue(QLatin1String(key), QString::number(value));
    }
    void operator()(const char* key, qt_common::WindowState value) const {
        (*this)(key, static_cast<int>(value));
    }
    void operator()(const char* key, const QString& value) const {
        settings.setValue(QLatin1String(key), value);
    }
};

} // namespace

bool IsValidProportion(int percent) {
    return percent >= 10 && percent <= 90;
}

// Saves the font name before reading, so an empty stored name can be undone after every setting
// has been read.
void EditorSettings::Read(const QSettings& settings) {
    QString font = fontName;
    EachSetting(*this, Reader{settings});
    // A font needs a name.
    if (fontName.isEmpty()) fontName = font;
}

void EditorSettings::Write(QSettings& settings) const {
    EachSetting(*this, Writer{settings});
}

} // namespace kiln::ui
