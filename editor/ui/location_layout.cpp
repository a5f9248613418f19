/*
 * Computes the rectangles of a location window from its inner size, the two percentages and the
 * label height, using plain arithmetic.
 */
#include "editor/ui/location_layout.h"

#include <algorithm>

namespace kiln::ui {
namespace {

// Clamps width and height at zero, so a window too small for the gaps and labels gets empty boxes,
// not negative ones.
QRect Box(int left, int top, int width, int height) {
    return {left, top, std::max(width, 0), std::max(height, 0)};
}

} // namespace

LocationLayout ComputeLocationLayout(QSize inner, int widthPercent, int heightPercent,
                                     int labelHeight) {
    const int W = inner.width();
    const int H = inner.height();
    const int g = kLocationGap;
    // With W 400 at 30 per cent, w is 120: the left boxes are 117 wide, and the right boxes start
    // at 123 and are 277 wide.
    const int w = W * widthPercent / 100;
    const int h = H * heightPercent / 100;
    const int boxTop = g + labelHeight + g;
    LocationLayout layout;
    layout.descriptionLabel = Box(0, g, w - g, labelHeight);
    layout.description = Box(0, boxTop, w - g, h - g - boxTop);
    layout.visitLabel = Box(w + g, g, W - w - g, labelHeight);
    layout.visit = Box(w + g, boxTop, W - w - g, h - g - boxTop);
    layout.actionsLabel = Box(0, h + g, W, labelHeight);
    const int bottomTop = h + 2 * g + labelHeight;
    layout.actions = Box(0, bottomTop, w - g, H - bottomTop);
    layout.reaction = Box(w + g, bottomTop, W - w - g, H - bottomTop);
    return layout;
}

} // namespace kiln::ui
