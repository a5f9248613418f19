#include "gamefile/scribe.h"

#include "gamefile/text_lines.h"

namespace gamefile {

ScribeResult ParseScribeText(std::string_view text) {
    ScribeResult result;
    std::vector<std::string_view> lines = SplitCrLf(text);
    for (std::string_view& line : lines)
        line = TrimControlChars(line);

    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with('#')) continue;
        Location location;
        location.name = std::string(TrimControlChars(lines[i].substr(1)));
        size_t j = i + 1;
        for (; j < lines.size() && !lines[j].starts_with('-'); ++j) {
            location.visit += lines[j];
            location.visit += kCrLf;
        }
        if (j == lines.size()) {
            result.error = ScribeError::UnclosedBlock;
            return result;
        }
        result.locations.push_back(std::move(location));
        i = j;
    }
    if (result.locations.empty()) result.error = ScribeError::NoLocations;
    return result;
}

ScribeResult ParseScribeFile(std::string_view bytes) {
    DecodedText decoded = DecodeTextFile(bytes);
    ScribeResult result = ParseScribeText(decoded.text);
    result.encoding = decoded.encoding;
    result.replaced = decoded.replaced;
    return result;
}

} // namespace gamefile
