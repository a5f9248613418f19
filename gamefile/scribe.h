// The SCRIBE text form of a game: every location is a block of script code.
//
//   #Name          opens a location (blanks around the name are dropped)
//   ...            its on-visit code, one line each, indentation dropped
//   -              any line starting with "-" closes the block
//
// Lines outside blocks are ignored; a "#" line inside a block is code.
#pragma once

#include "gamefile/game_file.h"
#include "gamefile/text_file.h"

#include <optional>
#include <string_view>
#include <vector>

namespace gamefile {

enum class ScribeError { None, NoLocations, UnclosedBlock };

struct ScribeResult {
    std::vector<Location> locations; // the blocks read, also those before a failure
    ScribeError error = ScribeError::None;
    // What the file was written in, and how many of its characters have no
    // Windows-1251 form (they became "?").
    TextEncoding encoding = TextEncoding::Cp1251;
    size_t replaced = 0;
};

// Cuts a Windows-1251 SCRIBE text into locations whose on-visit code holds
// their block's lines, each followed by CR LF. A text without any block, and a
// block that is never closed, are failures.
ScribeResult ParseScribeText(std::string_view text);

// The same for the bytes of a SCRIBE text file in UTF-8 or Windows-1251
// (see DecodeTextFile).
ScribeResult ParseScribeFile(std::string_view bytes);

} // namespace gamefile
