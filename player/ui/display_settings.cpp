#include "player/ui/display_settings.h"

#include "gamefile/cp1251.h"

#include <QPalette>
#include <QWidget>

namespace orb::ui {

QColor ColorFromNumber(int32_t number) {
    auto n = static_cast<uint32_t>(number);
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                  static_cast<int>((n >> 16) & 0xFF));
}

int32_t NumberFromColor(const QColor& color) {
    return color.red() + color.green() * 256 + color.blue() * 65536;
}

DisplaySettings StyledSettings(const DisplaySettings& user, const Styling& styling) {
    DisplaySettings styled = user;
    if (!styling.fontName.empty()) {
        styled.fontName = QString::fromStdString(gamefile::Utf8FromCp1251(styling.fontName));
    }
    if (styling.fontSize != 0) styled.fontSize = styling.fontSize;
    if (styling.foreColor != 0) styled.foreColor = styling.foreColor;
    if (styling.backColor != 0) styled.backColor = styling.backColor;
    return styled;
}

QFont DisplayFont(const DisplaySettings& settings) {
    QFont font(settings.fontName);
    // A size a game gives may be anything; the font keeps a sane one.
    if (settings.fontSize > 0 && settings.fontSize <= 400) font.setPointSize(settings.fontSize);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

void ApplyToTextControl(QWidget& widget, const DisplaySettings& settings) {
    widget.setFont(DisplayFont(settings));
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, ColorFromNumber(settings.foreColor));
        palette.setColor(group, QPalette::WindowText, ColorFromNumber(settings.foreColor));
        palette.setColor(group, QPalette::Base, ColorFromNumber(settings.backColor));
    }
    widget.setPalette(palette);
}

void ApplyToButton(QWidget& widget, const DisplaySettings& settings) {
    widget.setFont(DisplayFont(settings));
}

} // namespace orb::ui
