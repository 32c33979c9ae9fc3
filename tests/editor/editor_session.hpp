// Runs the data set editor in-process, in a fresh working directory, from a fresh process's
// state, with a headless kit script standing in for the user.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/stop.hpp"
#include "core/run_state.hpp"
#include "data/case_records.hpp"
#include "editor/editor_pass.hpp"
#include "editor/editor_state.hpp"
#include "editor/set_data.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "output/display_state.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/text_lines.hpp"

// A typed item of a data set: an integer, a real, an x,y pair, or a surface summary item that
// the scratch file does not hold.
struct Item {
  enum Kind { i, r, p, summary } kind;
  float a = 0.0f, b = 0.0f;
  int32_t n = 0;
  std::string line() const {
    if (kind == i || kind == summary) return FreeFormatLine(n).text();
    if (kind == r) return FreeFormatLine(a).text();
    return FreeFormatLine(a, b).text();
  }
};
inline Item I(int32_t v) { return {Item::i, 0.0f, 0.0f, v}; }
inline Item R(float v) { return {Item::r, v, 0.0f, 0}; }
inline Item P(float x, float y) { return {Item::p, x, y, 0}; }
inline Item S(int32_t v) { return {Item::summary, 0.0f, 0.0f, v}; }

// The scratch file of a data set (without its summary items) and the data set file itself.
inline std::string scratch_of(const std::vector<Item>& items) {
  std::string s;
  for (const Item& it : items)
    if (it.kind != Item::summary) s += it.line();
  return s;
}
inline std::string data_set_of(const std::vector<Item>& items) {
  std::string s;
  for (const Item& it : items) s += it.line();
  return s;
}

// The message boxes with this title in the kit's transcript.
inline int count_boxes(const std::string& title) {
  int n = 0;
  for (const std::string& l : kit::transcript())
    if (l.rfind("message_box", 0) == 0 && l.find("\"" + title + "\"") != std::string::npos) ++n;
  return n;
}

class EditorSession : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void TearDown() override {
    later_pass_steps() = gas_and_stream_steps;
    kit::reset();
  }

  // A fresh process's state as the main program leaves it for the editor.
  static void fresh() {
    reset_all_records();
    kit::set_transcript_recording(true);
    kit::set_transcript_level(kit::TranscriptLevel::all);
    kit::open_main_window(67, 0, 0, 1020, 715, 0, "KYBO");
    DATA_SET.DATA_VERSION_MAJOR = 3;
    DATA_SET.DATA_VERSION_MINOR = 8;
    DISPLAY_STATE.DIALOG_X = 100;
    DISPLAY_STATE.DIALOG_Y = 100;
    RUN_STATE.INPUT_UNITS = 1;
    diag_log().clear_recorded();
  }

  // Runs SET_DATA with the script; the exit status of the program had it ended there (-1 when
  // the editor returned).
  int run_editor(const std::string& script, bool from_fresh = true) {
    if (from_fresh) fresh();
    kit::load_script_text(script, "test script");
    try {
      SET_DATA();
    } catch (const ProgramStop& stop) {
      return stop.exit_status();
    }
    return -1;
  }

  std::string file(const std::string& name) const { return read_file(dir_.path() / name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_.path() / name); }

  // The log read as one text (a long line continues on the next without its leading blank).
  static bool logged(const std::string& text) {
    std::string all;
    for (const std::string& l : diag_log().recorded()) all += l.substr(1);
    return all.find(text) != std::string::npos;
  }

  TempWorkDir dir_;
};
