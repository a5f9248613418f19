// The start of both programs' windows.
#pragma once

#include <QString>

class QApplication;

namespace qt_common {

// Names the program's per-user settings store (`name` as organisation and
// application) and lets Qt's own texts speak Russian, as the program does
// ("Отмена" on its buttons). The translator belongs to `app`. Every window
// shown from then on fits the screen.
void SetUpApplication(QApplication& app, const QString& name);

} // namespace qt_common
