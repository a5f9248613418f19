// The start of both programs' windows.
#pragma once

#include <QIcon>
#include <QString>

class QApplication;

namespace qt_common {

// Names the program's per-user settings store (`name` as organisation and
// application), installs the translations of Qt's own texts (by the user's
// language) and of the program's (`name` in lower case: orb_ru.qm), and
// gives every window the program's icon and desktop entry (`desktopId`, as
// installed: the task bar groups and names the windows by it). The
// translators belong to `app`. Every window shown from then on fits the
// screen.
void SetUpApplication(QApplication& app, const QString& name, const QString& desktopId);

// The program's icon `desktopId` at every size the icon theme holds: from the
// icons installed beside the program (bin/../share/icons, where the build tree
// keeps them too), else from the desktop's icon theme.
QIcon ProgramIcon(const QString& programFolder, const QString& desktopId);

} // namespace qt_common
