// The digits that numbered result files carry in their names.
//
// DIGITS4 gives an output interval or picture number as four decimal digits with leading zeros
// (7 -> "0007"), DIGITS2 a species number as two (3 -> "03"). A number too large for its width
// is written with all its digits (12345 -> "12345", 100 -> "100"), so that every name stays a
// plain decimal name; a negative number, which no caller passes, gives zeros.
#pragma once

#include <cstdint>
#include <string>

std::string DIGITS4(int32_t n);
std::string DIGITS2(int32_t n);
