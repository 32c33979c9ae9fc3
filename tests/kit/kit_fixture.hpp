// A fresh kit for each test, with the transcript recorded in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "kit/resources.hpp"
#include "kit/session.hpp"

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::reset();
    kit::set_transcript_recording(true);
    diag_log().clear_recorded();
  }
  void TearDown() override { kit::reset(); }

  // The reason of the stop that `body` ends in; fails the test when it does not stop.
  template <typename F>
  std::string stop_reason(F body) {
    try {
      body();
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::error);
      return stop.reason();
    }
    ADD_FAILURE() << "the program did not stop";
    return std::string();
  }
};

// Dialogs of the tests' own, beside the program's resources.
inline void register_test_dialogs() {
  kit::register_dialog_resources(R"(
dialog 9001 320 30 "Choices"
radio 1069 1 1 99 14 "Continue the Current Run" first
radio 1090 1 15 99 14 "Adapt Cells and Continue"
text -1 100 0 10 10 "a label between the buttons of a group"
radio 1091 100 1 100 14 "Run a Demonstration Case"
radio 1005 200 1 50 14 "Metres" first on
radio 1006 200 15 50 14 "Feet"
check 1036 10 20 80 14 "Also show"
int 1015 10 30 40 12 value 30
real 1007 60 30 60 12 value "-0.5"
string 1020 10 44 100 12
track 1045 70 24 80 17 range 0 100 value 50
progress 1159 8 8 170 12 range 0 100
list 1027 10 60 100 40 value 2
item "Sample Size"
item "Density"
item "Speed"
spin 1046 10 100 30 12 value 1 range 1 3
real 1008 10 120 60 12 value 1.0 disabled
button 1 300 0 19 29 "OK" default
button 2 300 30 19 29 "Cancel"
)",
                                 "test_dialogs");
}
