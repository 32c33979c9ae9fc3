/*
 * Reads the answers to console questions from a stream that can be swapped for another, one answer
 * per line. next_value skips lines that hold no value and takes the first token delimited by
 * blanks or commas. read_answer turns the end of the input into a stop, and the two typed readers
 * parse the token strictly, stopping through refuse with the answer and the question.
 */
#include "common/console_io.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "common/diag_log.hpp"
#include "common/stop.hpp"

namespace {

// Null means the standard stream; both are set together by set_console_streams.
std::istream* g_in = nullptr;
std::ostream* g_out = nullptr;

// The first value of the next line that holds one; false at the end of the input.
bool next_value(std::string& value) {
  std::string line;
  while (std::getline(console_in(), line)) {
    // Lines holding only blanks, tabs, carriage returns or commas are skipped; from "  ,12 5" the
    // value is "12".
    const size_t start = line.find_first_not_of(" \t\r,");
    if (start == std::string::npos) continue;
    const size_t end = line.find_first_of(" \t\r,", start);
    value = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
  }
  return false;
}

// The cause first, then the question it leaves without an answer.
[[noreturn]] void refuse(std::string_view question, const std::string& what) {
  const StopMessage message;
  diag(what);
  diag("NO ANSWER TO THE QUESTION: ", question);
  stop_program(StopKind::error, "console input: " + what);
}

std::string read_answer(std::string_view question) {
  std::string value;
  if (!next_value(value)) refuse(question, "THE CONSOLE INPUT HAS ENDED");
  return value;
}

}  // namespace

std::ostream& console_out() { return g_out ? *g_out : std::cout; }
std::istream& console_in() { return g_in ? *g_in : std::cin; }

void set_console_streams(std::istream* in, std::ostream* out) {
  g_in = in;
  g_out = out;
}

int32_t console_read_int(std::string_view question) {
  const std::string value = read_answer(question);
  const char* begin = value.c_str();
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(begin, &end, 10);
  // The whole token must parse as one integer in the int32 range: "12x" fails at *end, and
  // "3000000000" fails the range check.
  if (end == begin || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    refuse(question, "THE ANSWER " + value + " IS NOT AN INTEGER");
  return static_cast<int32_t>(v);
}

float console_read_real(std::string_view question) {
  std::string value = read_answer(question);
  // A Fortran exponent letter D reads as E.
  for (char& ch : value)
    if (ch == 'd' || ch == 'D') ch = 'E';
  const char* begin = value.c_str();
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(begin, &end);
  // A float overflow (ERANGE) is refused, as are spelled-out infinity and NaN.
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v))
    refuse(question, "THE ANSWER " + value + " IS NOT A NUMBER");
  return v;
}
