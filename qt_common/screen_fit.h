// Every window of the program stays inside the available area of its screen
// at any scale factor: a window larger than the area is made as large as the
// area (its frame included), and one that sticks out is moved in. The sizes
// the windows ask for stay what they are on screens large enough.
#pragma once

class QWidget;

namespace qt_common {

// From now on every window is fitted as it is shown (once per program;
// later calls do nothing).
void FitWindowsToScreen();

// Fits one window now.
void FitToScreen(QWidget& window);

} // namespace qt_common
