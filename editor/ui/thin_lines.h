// Lines one pixel wide set straight into an image's pixels. The painter
// hands every few hundred pixels of such a line to its thread pool; for the
// thousands of long lines of a zoomed-out map the handing over costs many
// times the drawing.
#pragma once

#include <QImage>
#include <QLineF>
#include <span>

namespace kiln::ui {

// Draws `lines` (in the image's pixels) in `colour` into `image`, which is
// Format_ARGB32_Premultiplied, clipped to it; `dashed` draws them as the
// painter dashes a thin pen.
void DrawThinLines(QImage& image, std::span<const QLineF> lines, QRgb colour, bool dashed);

} // namespace kiln::ui
