// What the main window's 500 ms timer decides besides the keyword help: when
// the autosave is due, and the title that shows the document's path.
#pragma once

#include <QString>

namespace kiln::ui {

inline constexpr int kTimerMilliseconds = 500;
inline constexpr int kTicksPerMinute = 60000 / kTimerMilliseconds;

class AutosaveClock {
public:
    // One tick of the timer; true when the autosave is due. Off, the clock
    // stands at zero. A shortened interval is due at once, not after the
    // counter went round.
    bool Tick(bool enabled, int minutes);
    int Ticks() const { return ticks_; }

private:
    int ticks_ = 0;
};

// The start-up title (its first 28 characters), then " - " and the path.
QString TitleWithPath(const QString& currentTitle, const QString& path);

} // namespace kiln::ui
