#include "common/diag_log.hpp"

#include <ostream>

#include "common/console_io.hpp"
#include "common/records.hpp"

DiagnosticLog& diag_log() {
  static DiagnosticLog log;
  return log;
}

bool DiagnosticLog::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  console_ = false;
  return file_ != nullptr;
}

void DiagnosticLog::use_console() {
  close();
  console_ = true;
}

void DiagnosticLog::write(const FreeFormatLine& line) {
  for (const std::string& l : line.lines()) {
    if (file_) {
      std::fputs(l.c_str(), file_);
      std::fputs("\r\n", file_);
    } else if (console_) {
      console_out() << l << '\n';
    }
    // Kept in memory when no destination is chosen or recording is asked for (tests);
    // bounded so that a long run does not grow without end.
    if ((recording_ || (!file_ && !console_)) && recorded_.size() < 1000000) recorded_.push_back(l);
  }
}

void DiagnosticLog::flush() {
  if (file_) std::fflush(file_);
  if (console_) console_out().flush();
}

void DiagnosticLog::reset() {
  close();
  recording_ = false;
  recorded_.clear();
}

static const RecordRegistration log_record{"diagnostic log", [] { diag_log().reset(); }};

void DiagnosticLog::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (console_) console_out().flush();
  console_ = false;
}
