#include "coding.h"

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
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        int code = static_cast<unsigned char>(c) + kShift;
        if (code <= 255) out += static_cast<char>(code);
    }
    return out;
}

} // namespace gamefile
