// The diagnostic log: DIAG.TXT for the interactive program, standard output for the console
// program, with the same free-format lines. Before either is chosen (and in tests) lines are
// kept in memory only.
//
// Lines are buffered, and the buffer goes to the system only between whole lines: when the next
// line would not fit, at a flush (the time-step loops flush at the end of every step) and at the
// close. So a process that dies at any moment, from a fault or a SIGKILL, leaves a log that ends
// with a whole line.
//
// A write to DIAG.TXT that fails (a full disk), or its flush, is said on standard error with the
// system's reason, the file takes no more lines, and the program stops (exit 1): a run must not
// go on without its log. The console fails the same way.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/free_format.hpp"

class DiagnosticLog {
 public:
  // Rewrites the named file from its start and sends every later line there.
  bool open(const std::string& path);
  // Sends every later line to the console (console_out(): standard output unless a test
  // chose a stream).
  void use_console();
  void write(const FreeFormatLine& line);
  // Sends the buffered lines to the system (no sync to the disk: a process that dies leaves them
  // to the system, which writes them).
  void flush();
  // Closes; a buffered write that fails here is said on standard error (failed() is then true).
  void close();
  // True once a write to the file has failed.
  bool failed() const { return failed_; }
  // While false, a failed write is said but does not stop the program: run_program's own
  // lines after the body has ended.
  void set_stop_on_failure(bool on) { stop_on_failure_ = on; }

  bool on_console() const { return console_; }

  // The lines of the last write to standard error.
  void echo_last_to_stderr() const;
  // The message that explains a stop to standard error: every line written while a StopMessage
  // lived, with its notes, or else the lines of the last write.
  void echo_message_to_stderr() const;
  // StopMessage's side: a message starts, ends, or takes a text that the log does not hold.
  void begin_message();
  void end_message();
  void note_in_message(const std::string& text);
  // While on, every line also goes to standard error unless the log is the console.
  void set_echo(bool on) { echo_ = on; }

  // A failed write of a result file or the history: the run may go on, but it has failed, and
  // the program's exit status is 1 however it ends.
  void note_output_failure() { output_failed_ = true; }
  bool output_failed() const { return output_failed_; }
  // A fresh process's log: closed, not recording, nothing kept.
  void reset();

  // Tests read what was logged: every line written since the last clear_recorded() while no
  // destination was chosen or recording was on.
  void set_recording(bool on) { recording_ = on; }
  const std::vector<std::string>& recorded() const { return recorded_; }
  void clear_recorded() { recorded_.clear(); }

 private:
  // A failed write with the system's error number: the file is closed and the failure said on
  // standard error; then the program stops (if it may).
  void file_failed(int error);
  void say_failed(int error);

  std::FILE* file_ = nullptr;
  std::string path_;
  bool console_ = false;
  bool failed_ = false;
  bool stop_on_failure_ = true;
  bool echo_ = false;
  bool output_failed_ = false;
  std::vector<std::string> last_lines_;
  std::vector<std::string> message_lines_;
  int message_depth_ = 0;
  bool recording_ = false;
  std::vector<std::string> recorded_;
};

DiagnosticLog& diag_log();

// The lines that explain one stop (what is wrong and where), as one message: while one lives,
// every line written to the log joins it, and the stop that follows sends them all to standard
// error when the log is a file, not the run's progress lines before them. A stop without one
// sends the lines of the last write. Nested ones make one message.
class StopMessage {
 public:
  StopMessage() { diag_log().begin_message(); }
  ~StopMessage() { diag_log().end_message(); }
  StopMessage(const StopMessage&) = delete;
  StopMessage& operator=(const StopMessage&) = delete;
  // A text of the message that the log must not hold (a message box's, on a path that writes
  // nothing to the log): it goes to standard error with the message's lines.
  void note(const std::string& text) { diag_log().note_in_message(text); }
};

// One free-format line to the log.
template <typename... V>
void diag(const V&... values) {
  diag_log().write(FreeFormatLine(values...));
}

// The line that says a result file or the history could not be written (with the system's
// reason): to the log, where it can still be written, and to standard error; the program's exit
// status becomes 1.
template <typename... V>
void diag_output_failure(const V&... values) {
  diag(values...);
  diag_log().echo_last_to_stderr();
  diag_log().note_output_failure();
}
