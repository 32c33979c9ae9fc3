// The lines tests read: of files with CR LF line ends, and of the kit's transcript.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "kit/session.hpp"

// The lines of a text with CR LF line ends (a last line without one counts too).
inline std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    out.push_back(text.substr(start, end - start));
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// The kit calls recorded in the transcript whose lines start with `prefix`.
inline std::vector<std::string> calls_starting(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : kit::transcript())
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// The numbers of a transcript line after its call name.
inline std::vector<float> call_numbers(const std::string& line) {
  std::istringstream in(line.substr(line.find(' ') + 1));
  std::vector<float> out;
  for (float v; in >> v;) out.push_back(v);
  return out;
}
