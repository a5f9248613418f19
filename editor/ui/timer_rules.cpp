#include "editor/ui/timer_rules.h"

namespace kiln::ui {

bool AutosaveClock::Tick(bool enabled, int minutes) {
    if (!enabled) {
        ticks_ = 0;
        return false;
    }
    if (++ticks_ < minutes * kTicksPerMinute) return false;
    ticks_ = 0;
    return true;
}

QString TitleWithPath(const QString& currentTitle, const QString& path) {
    constexpr int kTitleWidth = 28;
    QString title = currentTitle.left(kTitleWidth).leftJustified(kTitleWidth, QLatin1Char(' '));
    return (title + QStringLiteral(" - ") + path).trimmed();
}

} // namespace kiln::ui
