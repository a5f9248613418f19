// The help both programs open from their "Помощь" menu: a page of this
// system's own among the suite's data files, in the desktop's browser, or in
// a help window of its own where the desktop has none.
#pragma once

#include <QString>

class QWidget;

namespace qt_common {

class Dialogs;

inline constexpr const char* kHelpFileName = "ORBHelp.html";

// Opens the help; `programFolder` is the folder the program runs from (see
// FindDataFile). A help page that is not there is reported through `dialogs`
// when given.
void OpenHelp(const QString& programFolder, Dialogs* dialogs = nullptr);

// The help window of its own, made on first use and shown on every other;
// nullptr before.
QWidget* HelpWindow();

} // namespace qt_common
