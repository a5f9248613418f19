// The statistics report "Информация о квесте".
#pragma once

#include "editor/document/game_document.h"

#include <string>

namespace kiln {

// The eight lines of the report, joined by CR LF, in Windows-1251. Sizes
// count the characters of descriptions, on-visit code, action names and
// action code; averages are rounded to the nearest whole number, a half up.
std::string GameStatisticsText(const GameDocument& document);

} // namespace kiln
