// Free-format lines: the list-directed output of the log, the data set file, the summaries and
// the check files.
//
// One FreeFormatLine is one write. Values are laid out as:
//   4-byte integer  12 columns, right-justified
//   1-byte integer   5 columns, right-justified
//   4-byte real     G15.7E2: 0.1 <= |x| < 1.0E7 fixed-point, 7 significant digits, in 11 columns
//                   then 4 blanks; otherwise one digit, the point, 7 digits and a 2-digit
//                   exponent, in 15 columns
//   8-byte real     G24.15E3: the same with 15 significant digits, 19 + 5 columns or a 3-digit
//                   exponent in 24 columns
//   text            as it stands; one blank before it when it starts a line or follows a number
// A line holds at most 80 columns: a number that does not fit starts a new line; text longer
// than the room left is cut at column 80 and continued on the next line. A write without values
// gives a line holding one blank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FreeFormatLine {
 public:
  FreeFormatLine() = default;
  template <typename... V>
  explicit FreeFormatLine(const V&... values) {
    (add(values), ...);
  }

  FreeFormatLine& add(int32_t v);
  FreeFormatLine& add(int8_t v);
  FreeFormatLine& add(float v);
  FreeFormatLine& add(double v);
  FreeFormatLine& add(std::string_view text);
  FreeFormatLine& add(const char* text) { return add(std::string_view(text)); }
  FreeFormatLine& add(const std::string& text) { return add(std::string_view(text)); }

  template <typename V>
  FreeFormatLine& operator<<(const V& v) {
    return add(v);
  }

  // The lines of this write, without line ends (one line holding a blank for an empty write).
  std::vector<std::string> lines() const;
  // The lines joined, each ending in CR LF.
  std::string text() const;

 private:
  void number(const std::string& field);
  std::vector<std::string> lines_;
  bool last_was_text_ = false;
};

// Field images used by the free format.
std::string format_i4(int32_t v);     // 12 columns
std::string format_i1(int8_t v);      // 5 columns
std::string format_g15_7(float v);    // 15 columns
std::string format_g24_15(double v);  // 24 columns
