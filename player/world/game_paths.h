// File names given by a game: written on Windows, with "\" as separator and
// any letter case. They are taken inside the game's folder; a name that is
// absolute or climbs out of it is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orb {

// The file a game means by `name` (Windows-1251) inside `folder`: each part
// of the name as it stands when such an entry exists, else the entry whose
// name equals it with letter case ignored, else the part as given (a file
// still to be created). nullopt for an absolute name and for one that leads
// outside the folder, links included.
std::optional<std::filesystem::path> ResolveGamePath(const std::filesystem::path& folder,
                                                     std::string_view name);

} // namespace orb
