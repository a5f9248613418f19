#include "player/world/game_paths.h"

#include "gamefile/cp1251.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orb {
namespace fs = std::filesystem;

namespace {

bool IsAbsoluteName(std::string_view name) {
    bool driveLetter = name.size() >= 2 && name[1] == ':' &&
                       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return driveLetter || name.starts_with('/') || name.starts_with('\\');
}

// The parts of a name, with "." dropped and ".." applied; nullopt when ".."
// climbs above the start.
std::optional<std::vector<std::string>> SplitParts(std::string_view name) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= name.size()) {
        size_t end = name.find_first_of("\\/", from);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(from, end - from);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        from = end + 1;
    }
    return parts;
}

// The entry of `directory` that `part` (Windows-1251) names: itself when it
// exists, else the first entry equal to it with letter case ignored.
fs::path FindEntry(const fs::path& directory, const std::string& part) {
    fs::path exact = directory / gamefile::Utf8FromCp1251(part);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    std::vector<fs::path> matches;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = gamefile::Cp1251FromUtf8(it->path().filename().string());
        if (gamefile::EqualsIgnoreCase(entry, part)) matches.push_back(it->path());
    }
    if (matches.empty()) return exact;
    return *std::min_element(matches.begin(), matches.end());
}

bool IsInside(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    fs::path target = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto [baseEnd, targetAt] =
        std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return baseEnd == base.end();
}

} // namespace

std::optional<fs::path> ResolveGamePath(const fs::path& folder, std::string_view name) {
    if (IsAbsoluteName(name)) return std::nullopt;
    std::optional<std::vector<std::string>> parts = SplitParts(name);
    if (!parts) return std::nullopt;
    fs::path path = folder;
    for (const std::string& part : *parts)
        path = FindEntry(path, part);
    if (!IsInside(folder, path)) return std::nullopt;
    return path;
}

} // namespace orb
