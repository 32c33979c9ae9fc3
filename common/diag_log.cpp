#include "common/diag_log.hpp"

#include <cerrno>
#include <ostream>

#include "common/console_io.hpp"
#include "common/interrupt.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"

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
}

void DiagnosticLog::write(const FreeFormatLine& line) {
  const std::vector<std::string>& lines = line.lines();
  last_lines_.assign(lines.begin(), lines.end());
  int error = 0;
  for (const std::string& l : lines) {
    if (file_) {
      const WholeLineWrite whole;
      errno = 0;
      if ((std::fputs(l.c_str(), file_) == EOF || std::fputs("\r\n", file_) == EOF) && error == 0)
        error = errno != 0 ? errno : EIO;
    } else if (console_) {
      const WholeLineWrite whole;
      console_out() << l << '\n';
    }
    // Kept in memory when no destination is chosen or recording is asked for (tests);
    // bounded so that a long run does not grow without end.
    if ((recording_ || (!file_ && !console_)) && recorded_.size() < 1000000) recorded_.push_back(l);
  }
  if (echo_ && !console_) echo_last_to_stderr();
  if (error != 0) file_failed(error);
}

void DiagnosticLog::echo_last_to_stderr() const {
  for (const std::string& l : last_lines_) std::fprintf(stderr, "%s\n", l.c_str());
  std::fflush(stderr);
}

void DiagnosticLog::say_failed(int error) {
  failed_ = true;
  std::fprintf(stderr, "THE LOG %s COULD NOT BE WRITTEN: %s\n", path_.c_str(), system_reason(error).c_str());
  std::fflush(stderr);
}

void DiagnosticLog::file_failed(int error) {
  // The file takes no more lines: what it holds stays as the system left it.
  {
    const WholeLineWrite whole;
    forget_on_interrupt(file_);
    std::fclose(file_);
    file_ = nullptr;
  }
  say_failed(error);
  if (stop_on_failure_) stop_program(StopKind::error, "the log could not be written");
}

void DiagnosticLog::flush() {
  errno = 0;
  if (file_ && std::fflush(file_) != 0) file_failed(errno != 0 ? errno : EIO);
  if (console_) console_out().flush();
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
}

static const RecordRegistration log_record{"diagnostic log", [] { diag_log().reset(); }};

void DiagnosticLog::close() {
  if (file_) {
    const WholeLineWrite whole;
    forget_on_interrupt(file_);
    std::FILE* f = file_;
    file_ = nullptr;
    errno = 0;
    if (std::fclose(f) != 0) say_failed(errno != 0 ? errno : EIO);
  }
  if (console_) console_out().flush();
  console_ = false;
}
