#include "coding.h"

#include <algorithm>

namespace gamefile {
namespace {

constexpr int kShift = 5;

} // namespace

std::string EncodeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        int code = static_cast<unsigned char>(c) - kShift;
        if (code >= 0) out += static_cast<char>(code);
    }
    return out;
}

std::string DecodeText(std::string_view text) {
    // Bytes with no decoded form never come out of EncodeText; where there
    // are none, the whole text is shifted at once.
    constexpr unsigned char kHighest = 255 - kShift;
    bool whole = std::none_of(text.begin(), text.end(),
                              [](char c) { return static_cast<unsigned char>(c) > kHighest; });
    if (whole) {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(static_cast<unsigned char>(c) + kShift);
        return out;
    }
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        int code = static_cast<unsigned char>(c) + kShift;
        if (code <= 255) out += static_cast<char>(code);
    }
    return out;
}

} // namespace gamefile
