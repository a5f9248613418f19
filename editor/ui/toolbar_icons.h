// The pictures of the toolbar's fourteen buttons.
#pragma once

#include <QIcon>

class QStyle;

namespace kiln::ui {

inline constexpr int kToolButtons = 14;

QIcon ToolIcon(int index, const QStyle& style);

} // namespace kiln::ui
