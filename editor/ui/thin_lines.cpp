#include "editor/ui/thin_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kiln::ui {
namespace {

// The painter's dash for a thin pen: four pixels drawn, two left.
constexpr int kDashOn = 4;
constexpr int kDashOff = 2;

// Cuts `line` to the pixels [0, width - 1] x [0, height - 1]; false when
// nothing of it is left there.
bool Clip(QLineF& line, double width, double height) {
    const double x0 = line.x1();
    const double y0 = line.y1();
    const double dx = line.dx();
    const double dy = line.dy();
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    double enter = 0;
    double leave = 1;
    const double toward[4] = {-dx, dx, -dy, dy};
    const double room[4] = {x0, width - 1 - x0, y0, height - 1 - y0};
    for (int side = 0; side < 4; ++side) {
        if (toward[side] == 0) {
            if (room[side] < 0) return false;
            continue;
        }
        const double at = room[side] / toward[side];
        if (toward[side] < 0) {
            enter = std::max(enter, at);
        } else {
            leave = std::min(leave, at);
        }
        if (enter > leave) return false;
    }
    line = QLineF(x0 + enter * dx, y0 + enter * dy, x0 + leave * dx, y0 + leave * dy);
    return true;
}

} // namespace

void DrawThinLines(QImage& image, std::span<const QLineF> lines, QRgb colour, bool dashed) {
    const int width = image.width();
    const int height = image.height();
    if (width == 0 || height == 0) return;
    const QRgb pixel = qPremultiply(colour);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (QLineF line : lines) {
        if (!Clip(line, width, height)) continue;
        int x = std::clamp(static_cast<int>(std::lround(line.x1())), 0, width - 1);
        int y = std::clamp(static_cast<int>(std::lround(line.y1())), 0, height - 1);
        const int endX = std::clamp(static_cast<int>(std::lround(line.x2())), 0, width - 1);
        const int endY = std::clamp(static_cast<int>(std::lround(line.y2())), 0, height - 1);
        const int dx = std::abs(endX - x);
        const int dy = -std::abs(endY - y);
        const int stepX = x < endX ? 1 : -1;
        const int stepY = y < endY ? 1 : -1;
        int error = dx + dy;
        for (int step = 0;; ++step) {
            if (!dashed || step % (kDashOn + kDashOff) < kDashOn)
                reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel;
            if (x == endX && y == endY) break;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += stepX;
            }
            if (twice <= dx) {
                error += dx;
                y += stepY;
            }
        }
    }
}

} // namespace kiln::ui
