// The character coding of game files, saved games and the game password:
// every byte is shifted by five, which also keeps CR (13) and LF (10) of
// multi-line texts off the line structure of the file (they become 8 and 5).
#pragma once

#include <string>
#include <string_view>

namespace gamefile {

// Shifts every byte down by five. Bytes 0-4 have no coded form and are dropped.
std::string EncodeText(std::string_view text);

// Shifts every byte up by five. Bytes 251-255 never come out of EncodeText and
// are dropped.
std::string DecodeText(std::string_view text);

} // namespace gamefile
