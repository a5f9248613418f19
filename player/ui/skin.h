// Skins: a Qt style sheet file dresses every window of the player.
#pragma once

#include <QString>

namespace orb::ui {

// A style sheet larger than this is no skin.
inline constexpr qint64 kMaxSkinBytes = 1024 * 1024;

// Dresses the windows in the style sheet of `file`; false, and nothing
// changed, when the file cannot be read or holds no UTF-8 text.
bool LoadSkin(const QString& file);
void RemoveSkin();

} // namespace orb::ui
