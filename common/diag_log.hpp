// The diagnostic log: DIAG.TXT for the interactive program, standard output for the console
// program, with the same free-format lines. Before either is chosen (and in tests) lines are
// kept in memory only.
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
  void flush();
  void close();
  // A fresh process's log: closed, not recording, nothing kept.
  void reset();

  // Tests read what was logged: every line written since the last clear_recorded() while no
  // destination was chosen or recording was on.
  void set_recording(bool on) { recording_ = on; }
  const std::vector<std::string>& recorded() const { return recorded_; }
  void clear_recorded() { recorded_.clear(); }

 private:
  std::FILE* file_ = nullptr;
  bool console_ = false;
  bool recording_ = false;
  std::vector<std::string> recorded_;
};

DiagnosticLog& diag_log();

// One free-format line to the log.
template <typename... V>
void diag(const V&... values) {
  diag_log().write(FreeFormatLine(values...));
}
