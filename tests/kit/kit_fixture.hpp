// A fresh kit for each test, with the transcript recorded in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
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
