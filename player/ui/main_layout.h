// The main window's layout: two splits as fractions of the client area, the
// five controls placed around them. Measures are twips, as the window's rules
// were written; the conversion to pixels lives here and nowhere else.
#pragma once

#include <QRect>

namespace orb::ui {

// 1440 twips per inch at 96 pixels per inch.
inline constexpr int kTwipsPerPixel = 15;

inline int PixelsFromTwips(int twips) {
    return twips / kTwipsPerPixel;
}
inline int TwipsFromPixels(int pixels) {
    return pixels * kTwipsPerPixel;
}
QRect PixelsFromTwips(const QRect& twips);

// The smallest distance of the vertical split from either side, and of the
// horizontal split from the top and the bottom.
inline constexpr int kMinSplitX = 400;
inline constexpr int kMinSplitY = 1000;

inline constexpr double kDefaultScaleX = 0.65;
inline constexpr double kDefaultScaleY = 0.6;

// Where every control goes, in twips.
struct MainLayout {
    int splitX = 0;
    int splitY = 0;
    QRect description; // txtDescription
    QRect objects;     // lstObjects
    QRect actions;     // lstActions
    QRect extra;       // txtVars
    QRect commandLine; // cmbAction (its height is the combo's own)
    QRect okButton;    // cmdDo
    QRect sizeNS;      // imgSizeNS, the horizontal bar (height left to the caller)
    QRect sizeWE;      // imgSizeWE, the vertical bar (width left to the caller)
    QPoint sizeBoth;   // imgSize, the corner
};

// W x H is the client area and C the height of the command line, all twips.
// When the area is too small for both clamps, the later one wins.
MainLayout ComputeMainLayout(int width, int height, int comboHeight, double scaleX, double scaleY);

// Whether a split dragged to `position` (twips) is accepted in an extent.
inline bool AcceptsSplitX(int x, int width) {
    return x >= kMinSplitX && x <= width - kMinSplitX;
}
inline bool AcceptsSplitY(int y, int height) {
    return y >= kMinSplitY && y <= height - kMinSplitY;
}

} // namespace orb::ui
