/*
 * Formats a number as a decimal string padded with leading zeros to a fixed width, for result file
 * names.
 */
#include "output/file_digits.hpp"

namespace {

std::string zero_padded(int32_t n, size_t width) {
  std::string s = std::to_string(n < 0 ? 0 : n);
  // Pads only when shorter, since width - s.size() is unsigned and would wrap around for a longer
  // string.
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

}  // namespace

std::string DIGITS4(int32_t n) { return zero_padded(n, 4); }
std::string DIGITS2(int32_t n) { return zero_padded(n, 2); }
