// Runs the data set reader on a data set text in a fresh working directory, from a fresh
// process's state, and keeps what it wrote.
#pragma once

#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "data/read_data.hpp"
#include "geometry/geometry.hpp"
#include "tests/support/temp_dir.hpp"

struct ReadOutcome {
  bool stopped = false;
  std::string summary;           // KYBOD.TXT as written
  std::vector<std::string> log;  // the log lines
  bool log_has(const std::string& text) const {
    for (const auto& l : log)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // The log as one text, each line without its leading blank, so that a text continued on
  // the next line reads whole.
  std::string log_text() const {
    std::string all;
    for (const auto& l : log) all += l.substr(1);
    return all;
  }
};

inline void reset_process_state() {
  reset_all_records();
}

// Reads `text` as KYBOD.DAT; the records keep what was read for the test to inspect.
inline ReadOutcome read_case(const std::string& text, bool fresh = true) {
  TempWorkDir dir;
  if (fresh) reset_process_state();
  diag_log().clear_recorded();
  write_file("KYBOD.DAT", text);
  ReadOutcome out;
  try {
    READ_DATA();
  } catch (const ProgramStop&) {
    out.stopped = true;
  }
  out.summary = read_file("KYBOD.TXT");
  out.log = diag_log().recorded();
  return out;
}

inline std::string fixture(const std::string& name) { return read_file(std::string(KYBO_FIXTURES) + "/data/" + name); }
