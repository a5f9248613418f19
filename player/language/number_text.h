// How numbers are read from texts and written as texts.
//
// Reading (conversion to a number, isnum, "+" with a text operand): blanks
// (space and tab) around the number, an optional sign, digits with an optional
// fraction after ".", at least one digit in all ("5." and ".5" are numbers),
// and an optional exponent "e" or "E" with an optional sign and digits. Nothing
// else may stand in the text: "1 2", "--1", "1,5", "0x10" and "" are not
// numbers. A number too large for a real ("1e400") is not a number either.
//
// val reads more leniently: blanks anywhere are skipped, then the longest
// prefix of the form above is read and the rest ignored; no number gives 0.
//
// Reals are written with up to 15 significant digits and no trailing zeros,
// in exponent form ("1E+16", "1E-05") when the exponent is below -4 or above
// 14; the decimal separator is always ".".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orb {

std::optional<double> ReadNumber(std::string_view text);
double ReadNumberPrefix(std::string_view text);
std::string FormatReal(double d);

} // namespace orb
