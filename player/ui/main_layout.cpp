/*
 * Converts layout rectangles from twips to pixels and computes the main layout by clamping both
 * splits and placing the panes with a 10-twip gap on either side of each split.
 */
#include "player/ui/main_layout.h"

namespace orb::ui {

QRect PixelsFromTwips(const QRect& twips) {
    return {PixelsFromTwips(twips.x()), PixelsFromTwips(twips.y()), PixelsFromTwips(twips.width()),
            PixelsFromTwips(twips.height())};
}

MainLayout ComputeMainLayout(int width, int height, int comboHeight, double scaleX, double scaleY) {
    const int w = width;
    const int h = height;
    const int c = comboHeight;
    MainLayout l;
    // With w = 12000 and scaleX = 0.65, x = 7800, which lies inside [400, 11600]. The description
    // is then 7790 wide, and the objects start at 7810 and are 4190 wide.
    int x = static_cast<int>(scaleX * w);
    if (x < kMinSplitX) x = kMinSplitX;
    if (x > w - kMinSplitX) x = w - kMinSplitX;
    int y = static_cast<int>(scaleY * h);
    if (y < kMinSplitY) y = kMinSplitY;
    if (y > h - kMinSplitY) y = h - kMinSplitY;
    l.splitX = x;
    l.splitY = y;
    l.description = {0, 0, x - 10, y - 10};
    l.objects = {x + 10, 0, w - x - 10, y - 10};
    l.actions = {0, y + 10, x - 10, h - y - c - 20};
    l.extra = {x + 10, y + 10, w - x - 10, h - y - c - 20};
    l.commandLine = {20, h - c, w - 770, c};
    l.okButton = {w - 720, h - c + 20, 700, c - 50};
    l.sizeNS = {0, y - 80, w, 0};
    l.sizeWE = {x - 80, 0, 0, h - c};
    l.sizeBoth = {x - 80, y - 80};
    return l;
}

} // namespace orb::ui
