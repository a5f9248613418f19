// The look of the main window: the user's font and colours, and the tuple a
// game's styling variables make of them. Colours are numbers as the games and
// the settings store them: red + green * 256 + blue * 65536.
#pragma once

#include "player/runtime/frontend.h"

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace orb::ui {

struct DisplaySettings {
    QString fontName = QStringLiteral("Comic Sans MS");
    int fontSize = 10;
    int32_t foreColor = 65280; // pure green
    int32_t backColor = 0;     // black
    bool operator==(const DisplaySettings&) const = default;
};

QColor ColorFromNumber(int32_t number);
int32_t NumberFromColor(const QColor& color);

// The user's settings with the game's wishes laid over them: an empty name or
// a zero number keeps the user's value.
DisplaySettings StyledSettings(const DisplaySettings& user, const Styling& styling);

// Plain (not bold, not italic) in the given face and size.
QFont DisplayFont(const DisplaySettings& settings);

// Font and colours on a text box, list or combo box; buttons take the font
// only.
void ApplyToTextControl(QWidget& widget, const DisplaySettings& settings);
void ApplyToButton(QWidget& widget, const DisplaySettings& settings);

} // namespace orb::ui
