// Conversions of reals to integers.
//
// Truncation toward zero, as the arithmetic of the simulation is written, but never of a NaN or
// of a value outside the 4-byte integer range: that is undefined behaviour in C++ and garbage in
// any language.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

// True and the truncated value when v is finite and its truncation fits a 4-byte integer.
inline bool checked_trunc(double v, int32_t& out) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;  // also false for NaN
  out = static_cast<int32_t>(v);
  return true;
}

// Truncation toward zero that ends the program, with a log line naming `what`, when the value
// cannot be converted.
int32_t trunc_i4(double v, std::string_view what);

// Rounded to the nearest integer (halves away from zero), with the same check.
int32_t nint_i4(double v, std::string_view what);
