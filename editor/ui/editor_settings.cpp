#include "editor/ui/editor_settings.h"

#include <QSettings>

namespace kiln::ui {
namespace {

void ReadBool(const QSettings& settings, const char* key, bool& value) {
    QString text = settings.value(QLatin1String(key)).toString();
    if (text == QLatin1String("-1") || text == QLatin1String("1") ||
        text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        value = true;
    } else if (text == QLatin1String("0") ||
               text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        value = false;
    }
}

void ReadInt(const QSettings& settings, const char* key, int& value) {
    bool ok = false;
    int read = settings.value(QLatin1String(key)).toString().trimmed().toInt(&ok);
    if (ok) value = read;
}

void WriteBool(QSettings& settings, const char* key, bool value) {
    settings.setValue(QLatin1String(key), value ? QStringLiteral("-1") : QStringLiteral("0"));
}

void WriteInt(QSettings& settings, const char* key, int value) {
    settings.setValue(QLatin1String(key), QString::number(value));
}

} // namespace

bool IsValidProportion(int percent) {
    return percent >= 10 && percent <= 90;
}

void EditorSettings::Read(const QSettings& settings) {
    int state = static_cast<int>(windowState);
    ReadInt(settings, "StartUp/WindowState", state);
    if (state >= 0 && state <= 2) windowState = static_cast<WindowState>(state);
    ReadBool(settings, "Show/StatusBar", statusBar);
    ReadBool(settings, "Show/ToolBar", toolBar);
    if (settings.contains(QStringLiteral("Font/Name"))) {
        QString name = settings.value(QStringLiteral("Font/Name")).toString();
        if (!name.isEmpty()) fontName = name;
    }
    int size = fontSize;
    ReadInt(settings, "Font/Size", size);
    if (size > 0) fontSize = size;
    ReadBool(settings, "ASave/Save", autoSave);
    int minutes = autoSaveMinutes;
    ReadInt(settings, "ASave/Interval", minutes);
    if (minutes > 0) autoSaveMinutes = minutes;
    int height = locationHeight;
    ReadInt(settings, "LocView/Height", height);
    if (IsValidProportion(height)) locationHeight = height;
    int width = locationWidth;
    ReadInt(settings, "LocView/Width", width);
    if (IsValidProportion(width)) locationWidth = width;
    wallpaper = settings.value(QStringLiteral("View/Wallpaper"), wallpaper).toString();
    ReadBool(settings, "Show/LocsDesc", locationTips);
    ReadBool(settings, "Edit/ReplaceTabs", replaceTabs);
    ReadBool(settings, "Help/ShowWHelp", keywordHelp);
    ReadBool(settings, "Help/ShowHelpCursor", helpAtCaret);
    ReadBool(settings, "Help/ShowHelpMouse", helpUnderMouse);
}

void EditorSettings::Write(QSettings& settings) const {
    WriteInt(settings, "StartUp/WindowState", static_cast<int>(windowState));
    WriteBool(settings, "Show/StatusBar", statusBar);
    WriteBool(settings, "Show/ToolBar", toolBar);
    settings.setValue(QStringLiteral("Font/Name"), fontName);
    WriteInt(settings, "Font/Size", fontSize);
    WriteBool(settings, "ASave/Save", autoSave);
    WriteInt(settings, "ASave/Interval", autoSaveMinutes);
    WriteInt(settings, "LocView/Height", locationHeight);
    WriteInt(settings, "LocView/Width", locationWidth);
    settings.setValue(QStringLiteral("View/Wallpaper"), wallpaper);
    WriteBool(settings, "Show/LocsDesc", locationTips);
    WriteBool(settings, "Edit/ReplaceTabs", replaceTabs);
    WriteBool(settings, "Help/ShowWHelp", keywordHelp);
    WriteBool(settings, "Help/ShowHelpCursor", helpAtCaret);
    WriteBool(settings, "Help/ShowHelpMouse", helpUnderMouse);
}

} // namespace kiln::ui
