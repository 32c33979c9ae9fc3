/*
 * Loads a whole text file into memory at construction, one string per line with a trailing CR
 * removed, and then serves list-directed reads from it. next_line_ is the shared cursor: each
 * read_values or read_line call starts at the next unread line. read_values takes tokens from as
 * many lines as its slots need, converts each one by the slot's kind, and throws away the tokens
 * left on the last line it used. A file that cannot be opened or read, a missing value when must
 * is set, or a token that does not convert writes a log line and stops the program.
 */
#include "common/free_input.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"

namespace {

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// Splits a line into tokens at blanks and commas. A quoted text is one token (quotes removed).
std::vector<std::string> tokens_of(const std::string& line) {
  std::vector<std::string> out;
  size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && is_separator(line[k])) ++k;
    if (k >= line.size()) break;
    // An unclosed quote takes the rest of the line as the token. An empty quoted text gives an
    // empty token, which every number slot rejects.
    if (line[k] == '\'' || line[k] == '"') {
      const char q = line[k++];
      std::string t;
      while (k < line.size() && line[k] != q) t += line[k++];
      if (k < line.size()) ++k;
      out.push_back(t);
    } else {
      size_t start = k;
      while (k < line.size() && !is_separator(line[k])) ++k;
      out.push_back(line.substr(start, k - start));
    }
  }
  return out;
}

// Fortran writes the exponent letter as E or D; C's strtod knows only E.
std::string c_number(std::string_view token) {
  std::string s(token);
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'E';
  return s;
}

bool plain_number(const std::string& s) {
  // Digits, sign, point and exponent only: no hex, inf or nan spellings.
  if (s.empty()) return false;
  bool digit = false;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '+' && c != '-' && c != '.' && c != 'E' && c != 'e')
      return false;
  }
  // A token made only of signs, points or exponent letters, such as "-." or "E", has no digit and
  // is rejected. strtod then checks the order of what remains.
  return digit;
}

}  // namespace

bool parse_int32(std::string_view token, int32_t& out) {
  std::string s(token);
  if (s.empty()) return false;
  // A lone sign or an empty token is rejected. "2147483648" passes the digit check but is above
  // the int32 maximum, so it returns false and leaves out unchanged.
  size_t k = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (k == s.size()) return false;
  for (size_t j = k; j < s.size(); ++j)
    if (s[j] < '0' || s[j] > '9') return false;
  errno = 0;
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (errno == ERANGE || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool parse_real(std::string_view token, double& out) {
  const std::string s = c_number(token);
  if (!plain_number(s)) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  // The end check rejects a token such as "1.2.3", where conversion stops after "1.2". isfinite
  // rejects an overflow such as "1E400".
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parse_float(std::string_view token, float& out) {
  const std::string s = c_number(token);
  if (!plain_number(s)) return false;
  char* end = nullptr;
  // A value beyond the float range, such as "1E39", becomes infinity and is rejected.
  const float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool FreeFormatInput::exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FreeFormatInput::FreeFormatInput(const std::string& path) : path_(path) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diag("FILE ", path, " COULD NOT BE OPENED FOR READING: ", system_reason(errno));
    stop_program(StopKind::error, "cannot open " + path);
  }
  std::string line;
  errno = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(line);
  }
  // A read that fails (a directory opens, and only its read fails) is not an empty file.
  if (in.bad()) {
    diag("FILE ", path, " COULD NOT BE READ", failure_reason(errno));
    stop_program(StopKind::error, "cannot read " + path);
  }
  opened_ = true;
}

void FreeFormatInput::fail(std::string_view item, std::string_view what, int line) const {
  diag("ERROR READING " + path_ + " AT LINE", static_cast<int32_t>(line),
       ": " + std::string(what) + " FOR " + std::string(item));
  stop_program(StopKind::error, path_ + ": " + std::string(what) + " for " + std::string(item));
}

bool FreeFormatInput::read_values(std::string_view item, bool must, std::initializer_list<Slot> slots) {
  std::vector<std::string> toks;
  size_t used = 0;
  for (const Slot& slot : slots) {
    // A blank line gives no tokens, so the loop moves on to the next line. For try_read, reaching
    // the end returns false with the cursor left at the end.
    while (used >= toks.size()) {
      if (at_end()) {
        if (!must) return false;
        fail(item, "MISSING VALUE", next_line_ + 1);
      }
      // After the increment, next_line_ is the 1-based number of the line just tokenized. That is
      // why a conversion failure reports next_line_, while a missing value reports next_line_ + 1,
      // the line that does not exist.
      toks = tokens_of(lines_[static_cast<size_t>(next_line_++)]);
      used = 0;
    }
    const std::string& t = toks[used++];
    bool ok = true;
    switch (slot.kind) {
      case Slot::i4:
        ok = parse_int32(t, *static_cast<int32_t*>(slot.p));
        break;
      case Slot::i1: {
        int32_t v = 0;
        // "200" converts as an int32 but lies outside -128..127, so it fails here.
        ok = parse_int32(t, v) && v >= -128 && v <= 127;
        if (ok) *static_cast<int8_t*>(slot.p) = static_cast<int8_t>(v);
        break;
      }
      case Slot::r4:
        ok = parse_float(t, *static_cast<float*>(slot.p));
        break;
      case Slot::r8:
        ok = parse_real(t, *static_cast<double*>(slot.p));
        break;
      case Slot::str:
        *static_cast<std::string*>(slot.p) = t;
        break;
    }
    if (!ok) fail(item, "VALUE '" + t + "' DOES NOT CONVERT", next_line_);
  }
  return true;
}

std::string FreeFormatInput::read_line(std::string_view item) {
  // The line is returned as it stands, without tokenizing, so quotes and commas stay in it.
  if (at_end()) fail(item, "MISSING VALUE", next_line_ + 1);
  return lines_[static_cast<size_t>(next_line_++)];
}
