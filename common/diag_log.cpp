#include "common/diag_log.hpp"

#include <stdio_ext.h>

#include <cerrno>
#include <iostream>
#include <ostream>

#include "common/console_io.hpp"
#include "common/interrupt.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"

namespace {

// A stop's message is a few lines; a bound keeps a runaway one from growing without end.
constexpr size_t kMessageLines = 1000;

// The console stream keeps no system error number when it fails: 0, the reason unknown.
int console_error() {
  if (&console_out() != &std::cout) return 0;
  return std::ferror(stdout) && errno != 0 ? errno : 0;
}

// Before a line that the stream's buffer cannot take whole, the buffer goes to the system: what
// the file (or the pipe) holds then always ends with a whole line, wherever the process dies. A
// buffer not made yet (size 0) is made by the write that follows, far larger than a line of 80
// columns. False when the flush failed (errno says why).
bool make_room(std::FILE* stream, size_t bytes) {
  const size_t size = __fbufsize(stream);
  if (size == 0 || size - __fpending(stream) >= bytes) return true;
  return std::fflush(stream) == 0;
}

// The stdio stream under the console stream, where the console is standard output (std::cout
// writes through stdout's buffer); nullptr for a test's stream.
std::FILE* console_file() { return &console_out() == &std::cout ? stdout : nullptr; }

}  // namespace

DiagnosticLog& diag_log() {
  static DiagnosticLog log;
  return log;
}

bool DiagnosticLog::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  console_ = false;
  failed_ = false;
  path_ = path;
  if (file_) flush_on_interrupt(file_);
  return file_ != nullptr;
}

void DiagnosticLog::use_console() {
  close();
  console_ = true;
  failed_ = false;
  path_ = "ON STANDARD OUTPUT";
}

void DiagnosticLog::write(const FreeFormatLine& line) {
  const std::vector<std::string>& lines = line.lines();
  last_lines_.assign(lines.begin(), lines.end());
  if (message_depth_ == 0)
    message_lines_.assign(lines.begin(), lines.end());
  else if (message_lines_.size() < kMessageLines)
    message_lines_.insert(message_lines_.end(), lines.begin(), lines.end());
  bool failed_now = false;
  int error = 0;  // the system's error number of the failure, 0 when it gives none
  for (const std::string& l : lines) {
    if (file_) {
      const WholeLineWrite whole;
      errno = 0;
      if ((!make_room(file_, l.size() + 2) || std::fputs(l.c_str(), file_) == EOF ||
           std::fputs("\r\n", file_) == EOF) &&
          !failed_now) {
        failed_now = true;
        error = errno;
      }
    } else if (console_) {
      const WholeLineWrite whole;
      errno = 0;
      std::FILE* stream = console_file();
      if (((stream && !make_room(stream, l.size() + 1)) || !(console_out() << l << '\n')) && !failed_now) {
        failed_now = true;
        error = console_error();
      }
    }
    // Kept in memory when no destination is chosen or recording is asked for (tests);
    // bounded so that a long run does not grow without end.
    if ((recording_ || (!file_ && !console_)) && recorded_.size() < 1000000) recorded_.push_back(l);
  }
  if (echo_ && !console_) echo_last_to_stderr();
  if (failed_now) file_failed(error);
}

void DiagnosticLog::echo_last_to_stderr() const {
  for (const std::string& l : last_lines_) std::fprintf(stderr, "%s\n", l.c_str());
  std::fflush(stderr);
}

void DiagnosticLog::echo_message_to_stderr() const {
  for (const std::string& l : message_lines_) std::fprintf(stderr, "%s\n", l.c_str());
  std::fflush(stderr);
}

void DiagnosticLog::begin_message() {
  if (message_depth_++ == 0) message_lines_.clear();
}

void DiagnosticLog::end_message() {
  if (message_depth_ > 0) --message_depth_;
}

void DiagnosticLog::note_in_message(const std::string& text) {
  if (message_depth_ > 0 && message_lines_.size() < kMessageLines) message_lines_.push_back(text);
}

void DiagnosticLog::say_failed(int error) {
  failed_ = true;
  if (error != 0)
    std::fprintf(stderr, "THE LOG %s COULD NOT BE WRITTEN: %s\n", path_.c_str(), system_reason(error).c_str());
  else
    std::fprintf(stderr, "THE LOG %s COULD NOT BE WRITTEN\n", path_.c_str());
  std::fflush(stderr);
}

void DiagnosticLog::file_failed(int error) {
  // The file takes no more lines: what it holds stays as the system left it.
  if (file_) {
    const WholeLineWrite whole;
    forget_on_interrupt(file_);
    std::fclose(file_);
    file_ = nullptr;
  }
  console_ = false;
  say_failed(error);
  if (stop_on_failure_) stop_program(StopKind::error, "the log could not be written");
}

void DiagnosticLog::flush() {
  errno = 0;
  if (file_ && std::fflush(file_) != 0) file_failed(errno);
  if (console_ && !console_out().flush()) file_failed(console_error());
}

void DiagnosticLog::reset() {
  close();
  recording_ = false;
  recorded_.clear();
  failed_ = false;
  stop_on_failure_ = true;
  echo_ = false;
  output_failed_ = false;
  last_lines_.clear();
  message_lines_.clear();
  message_depth_ = 0;
}

static const RecordRegistration log_record{"diagnostic log", [] { diag_log().reset(); }};

void DiagnosticLog::close() {
  if (file_) {
    const WholeLineWrite whole;
    forget_on_interrupt(file_);
    std::FILE* f = file_;
    file_ = nullptr;
    errno = 0;
    if (std::fclose(f) != 0) say_failed(errno);
  }
  if (console_) {
    errno = 0;
    if (!console_out().flush()) say_failed(console_error());
  }
  console_ = false;
}
