// Where the controls of a location window go: the description and the
// on-visit code side by side in the top row, the action list and the code of
// the selected action below them, each box under its label. The settings give
// the height of the top row and the width of the left column in per cent.
#pragma once

#include <QRect>
#include <QSize>

namespace kiln::ui {

// The gap between a label and its box, between the columns and between the
// rows, in pixels.
inline constexpr int kLocationGap = 3;

struct LocationLayout {
    QRect descriptionLabel, description;
    QRect visitLabel, visit;
    QRect actionsLabel, actions, reaction;
};

LocationLayout ComputeLocationLayout(QSize inner, int widthPercent, int heightPercent,
                                     int labelHeight);

} // namespace kiln::ui
