// Runs KYBO's main program in-process, in a fresh working directory, from a fresh process's
// state, with a headless kit script standing in for the user.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "kit/session.hpp"
#include "output/display_state.hpp"
#include "run/main_program.hpp"
#include "run/time_step_loop.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/text_lines.hpp"

inline void reset_process_state(bool record_calls = true) {
  reset_all_records();
  kit::set_transcript_recording(record_calls);
}

// The data set file that demonstration case k writes.
inline std::string demo_file(int k) {
  return read_file(std::filesystem::path(KYBO_FIXTURES) / "data/demo" / ("KYBOD_" + std::to_string(k) + ".DAT"));
}

inline bool has_line_with(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The header line that a new run writes to FHIST.TXT.
inline const std::string kHistoryHeader = " INTERVAL   TIME        MOL NUMBER TOTAL MASS    TOTAL MASS RATIO\r\n";

// The last line of the new-run set-up; then the time-step loop starts.
inline const std::string kSetupEnd = "INITIAL STATE SET";
// Once the set-up has shown "Initialization Complete", the user closes the main window: the
// program ends at the event poll of the first time step (status 0).
inline const std::string kCloseAtLoop = "dialog 199\nclose 1\n";
// The user enables the TECPLOT files of a steady flow in the graphics-output dialog as soon as
// it is shown (they are off by default).
inline const std::string kTecplotOn = "modeless 128\nradio 1091\n";
// The log of a run that reached the time-step loop and was closed in its first step: the run
// start's sub-cell line, then the line of the step.
inline bool reached_the_loop(const std::vector<std::string>& log) {
  return log.size() >= 2 && log.back().rfind(" TIME", 0) == 0 &&
         (log[log.size() - 2] == " Sub-cells Implemented" || log[log.size() - 2] == " No Sub-cells");
}
// The last line of the data set reader.
inline const std::string kDataRead = "The data summary KYBOD.TXT has been written";
// The user closes the main window as soon as the geometry set-up looks at the window's messages:
// the program ends there (status 0), after the data set has been read.
inline const std::string kCloseAtGeometry = "close 1\n";
inline const std::string kNoRestart = "KYBOP.RES IS MISSING: THERE IS NO RUN TO CONTINUE";

// The system's phases with a test's `poll` in place of the system's poll, which `poll` calls
// through g_system_poll.
inline void (*g_system_poll)() = nullptr;
inline TimeStepPhases phases_with_poll(void (*poll)()) {
  TimeStepPhases p = system_phases();
  g_system_poll = p.poll;
  p.poll = poll;
  return p;
}

// A new run of the demonstration case that the script picks (without the editor), whose
// time-step loop calls `poll` in place of the system's poll.
inline int run_demo_with_poll(void (*poll)()) {
  MainProgramLocals locals;
  program_start(locals);
  choose_run(locals);
  RUN_STATE.INPUT_UNITS = 1;
  choose_demonstration_case();
  locals.RUN_CHOICE = 3;  // the demonstration case's data set, without the editor
  hand_over_to_setup(locals);
  new_run_setup(locals);
  time_step_loop(locals, false, phases_with_poll(poll));
  return 0;
}

// The main program as MAIN_PROGRAM runs it, whichever run the script chooses, with `poll` in
// place of the time-step loop's poll.
inline int run_main_with_poll(void (*poll)()) { return main_program_with(phases_with_poll(poll)); }

class KyboSession : public ::testing::Test {
 protected:
  void SetUp() override { reset_process_state(); }
  void TearDown() override { kit::reset(); }

  // Starts the program in the working directory with a fresh process's state (files on disk
  // stay) and returns its exit status. A run through the cell maps of a large case makes
  // millions of drawing calls: such runs leave the transcript off.
  int run_kybo(const std::string& script, int screen_width = 1280, bool record_calls = true) {
    reset_process_state(record_calls);
    kit::set_screen_width(screen_width);
    kit::load_script_text(script, "test script");
    return run_program(MAIN_PROGRAM);
  }

  std::string file(const std::string& name) const { return read_file(dir_.path() / name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_.path() / name); }
  std::vector<std::string> diag_lines() const { return text_lines(file("DIAG.TXT")); }

  TempWorkDir dir_;
};
