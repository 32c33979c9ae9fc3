// Readable names for the cases of a parameterised test: gtest prints a case's parameter beside
// its name in every test listing, and without a printer of its own a struct shows as its raw
// bytes, which make the names long and different from build to build.
#pragma once

#include <cctype>
#include <string>

// A case's description as a test name: letters and digits kept, every other run of characters
// one underscore ("F = 2.5: one copy" -> "F_2_5_one_copy").
inline std::string case_name(const std::string& what) {
  std::string out;
  for (char c : what) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += c;
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}
