// The time-step update and the end of an output interval's sample.
#include <gtest/gtest.h>

#include <string>

#include "common/diag_log.hpp"
#include "kit/dialogs.hpp"
#include "output/flow_properties.hpp"
#include "output/history_and_time_step.hpp"
#include "tests/output/output_case.hpp"

namespace {

// Every cell qualifies with the given mean collision times (no flow, no temperature: only the
// collision-time candidate MCT / (2 x 4 moves) is finite).
void set_cells(OutputWork& w, const std::vector<float>& mct) {
  // Starts each case from a fresh single-species argon case, so no state carries over between
  // cases or tests.
  output_case::make_case({argon()});
  allocate_output_work(w);
  for (int n = 1; n <= 4; ++n) {
    // Zeroing every sampled property leaves the collision time (slot 14) as the only finite step
    // candidate, so the cell's half step comes out as mct / 8.
    for (int k = 0; k <= 23; ++k) SAMPLES.CELL_PROPS(k, n) = 0.0f;
    SAMPLES.CELL_PROPS(14, n) = mct[n - 1];
    // The preset 5e-6 shows whether the update overwrote a cell or left it alone.
    CELLS.CCELL(CCELL_HALF_STEP, n) = 5.0e-6f;
  }
  RUN_STATE.DTM = 1.0e-6f;
  RUN_STATE.DTM_INITIAL = 1.0e-6f;
  // Recording is switched on and cleared, so `logged` sees only the lines of the update under
  // test.
  diag_log().set_recording(true);
  diag_log().clear_recorded();
}

// `rfind` with position 0 is a prefix test: it is true only for a line that begins with `start`.
bool logged(const std::string& start) {
  for (const std::string& l : diag_log().recorded())
    if (l.rfind(start, 0) == 0) return true;
  return false;
}

TEST(TimeStep, SettingScalesTheAverageHalfStep) {
  struct Case {
    int32_t idtm;
    float dtm_over_a;  // (1/10) x 2 x (1 + 1.5 (100 - IDTM) / 100)
  } cases[] = {{100, 0.2f}, {50, 0.35f}, {0, 0.5f}};
  for (const Case& c : cases) {
    OutputWork w;
    // With 8e-6 in every cell each half step is 1e-6, so a = 1e-6; for IDTM 50 this gives DTM =
    // 0.1 x 2 x 1.75 x 1e-6 = 0.35e-6.
    set_cells(w, {8.0e-6f, 8.0e-6f, 8.0e-6f, 8.0e-6f});  // half steps 1e-6
    RUN_STATE.IDTM = c.idtm;
    update_time_steps(w);
    EXPECT_FLOAT_EQ(RUN_STATE.DTM, c.dtm_over_a * 1.0e-6f) << "IDTM " << c.idtm;
    for (int n = 1; n <= 4; ++n) EXPECT_FLOAT_EQ(CELLS.CCELL(CCELL_HALF_STEP, n), 1.0e-6f);
    EXPECT_TRUE(logged(" Average time step")) << c.idtm;
    EXPECT_TRUE(logged(" DTM changes  from"));
  }
}

TEST(TimeStep, CellStepsAreHeldBetweenTheBounds) {
  OutputWork w;
  // Half steps 0.01, 1, 1 (x 1e-6) in cells 1 to 3: a = 0.67e-6; cell 4 does not qualify and
  // keeps its old step, far above 10 a.
  set_cells(w, {0.08e-6f, 8.0e-6f, 8.0e-6f, 304.0e-6f});
  // Cell 4 is left out of the average, so only the upper bound of 10 a reaches it.
  w.CELL_OK(4) = 0;
  CELLS.CCELL(CCELL_HALF_STEP, 4) = 1.0f;
  RUN_STATE.IDTM = 0;
  update_time_steps(w);
  const float a = (0.01e-6f + 1.0e-6f + 1.0e-6f) / 3.0f;
  // With IDTM 0 the factor is 0.1 x 2 x 2.5 = 0.5, so DTM = 0.5 a, about 0.335e-6.
  const float dtm = a / 10.0f * 2.0f * 2.5f;
  EXPECT_FLOAT_EQ(RUN_STATE.DTM, dtm);
  EXPECT_FLOAT_EQ(CELLS.CCELL(CCELL_HALF_STEP, 4), 10.0f * a) << "at most 10 a";
  // The smallest is raised to a / 10, then to 0.51 DTM, which is the larger here.
  EXPECT_FLOAT_EQ(CELLS.CCELL(CCELL_HALF_STEP, 1), 0.51f * dtm);
  EXPECT_FLOAT_EQ(CELLS.CCELL(CCELL_HALF_STEP, 2), 1.0e-6f);
}

TEST(TimeStep, FlowSpeedAndThermalSpeedLimitTheCellStep) {
  OutputWork w;
  set_cells(w, {1.0f, 1.0f, 1.0f, 1.0f});
  SAMPLES.CELL_PROPS(5, 1) = 1000.0f;  // crossing 1 unit at 1000: 1e-3 / 10 moves
  SAMPLES.CELL_PROPS(11, 2) = 300.0f;  // at the most probable speed
  // With only cells 1 and 2 averaged and neither near the bounds, their steps come out unclamped.
  w.CELL_OK(3) = w.CELL_OK(4) = 0;     // no slow cells in the average: no clamp applies
  update_time_steps(w);
  EXPECT_FLOAT_EQ(CELLS.CCELL(CCELL_HALF_STEP, 1), 1.0e-4f);
  // The expected step is one unit crossed at the most probable speed, split into ten moves.
  const float vmp = std::sqrt(2.7612e-23f * 300.0f / argon().mass);
  EXPECT_FLOAT_EQ(CELLS.CCELL(CCELL_HALF_STEP, 2), std::fabs(1.0f / vmp) / 10.0f);
}

TEST(TimeStep, WithoutAQualifyingCellTheStepDoublesUpToTenTimesTheFirst) {
  OutputWork w;
  // A zero collision time gives no cell a valid step, so DTM follows the no-qualifying-cell path.
  set_cells(w, {0, 0, 0, 0});
  RUN_STATE.DTM_INITIAL = 1.0e-6f;
  RUN_STATE.DTM = 2.0e-6f;
  update_time_steps(w);
  EXPECT_FLOAT_EQ(RUN_STATE.DTM, 4.0e-6f);
  for (int n = 1; n <= 4; ++n) EXPECT_FLOAT_EQ(CELLS.CCELL(CCELL_HALF_STEP, n), 5.0e-6f) << "cells untouched";
  EXPECT_TRUE(diag_log().recorded().empty()) << "nothing logged";

  RUN_STATE.DTM = 6.0e-6f;
  update_time_steps(w);
  // Doubling 6e-6 would give 12e-6, so DTM stops at ten times DTM_INITIAL, and that cap writes one
  // log line.
  EXPECT_FLOAT_EQ(RUN_STATE.DTM, 10.0e-6f) << "capped";
  ASSERT_EQ(diag_log().recorded().size(), 1u);
}

TEST(TimeStep, LargestSigmaCrDecaysOnlyOnceCollisionsOutnumberEntriesAndMolecules) {
  struct Case {
    double entries, collisions;
    int32_t nm;
    bool decays;
  } cases[] = {{10, 1000, 50, true}, {2000, 1000, 50, false}, {10, 1000, 100, false}};
  for (const Case& c : cases) {
    OutputWork w;
    set_cells(w, {1, 1, 1, 1});
    CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 1.0f;
    RUN_STATE.ENTRY_COUNT = c.entries, RUN_STATE.COLLISION_COUNT = c.collisions;
    MOLECULES.NM = c.nm;
    update_time_steps(w);
    // One decay multiplies the largest sigma-cr by 0.975.
    EXPECT_FLOAT_EQ(CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1), c.decays ? 0.975f : 1.0f) << c.entries << " " << c.nm;
  }
}

TEST(SampleInterval, SteadySampleResetsOnlyWhenTheMoleculeNumberDrifts) {
  struct Case {
    int32_t geometry, drift;
    bool reset;
  } cases[] = {{0, 800, false}, {0, 801, true}, {1, 1200, false}, {1, 1201, true}};
  for (const Case& c : cases) {
    output_case::make_case({argon()});
    DATA_SET.FLOW_GEOMETRY = c.geometry;
    MOLECULES.NM = 10000;  // 8 sqrt(NM) = 800, 12 sqrt(NM) = 1200
    SAMPLES.SAMPLE_START_NM = 10000 - c.drift;
    RUN_STATE.TIME = 5.0;
    RUN_STATE.STEADY_SAMPLING_START = 1.0f;
    kit::dialog_load(120);  // the progress dialog, which shows the notice
    close_sample_interval();
    // The sample count of 10 comes from the case as built, so 10 means the sample was kept and 0
    // means it was reset.
    EXPECT_EQ(SAMPLES.SAMPLE_COUNT, c.reset ? 0 : 10) << c.geometry << " " << c.drift;
    kit::dialog_select(120);
    EXPECT_EQ(kit::dialog_get_string(1020) == "Sample reset due to excessive molecule number change", c.reset);
    kit::dialog_unload();
  }
}

TEST(SampleInterval, NextTimesAndTheEndOfIntervalReset) {
  struct Case {
    int32_t steady;
    double time;
    bool reset;
  } cases[] = {{0, 5.0, true}, {1, 0.5, true}, {1, 5.0, false}};
  for (const Case& c : cases) {
    output_case::make_case({argon()});
    DATA_SET.STEADY_FLOW = c.steady;
    MOLECULES.NM = SAMPLES.SAMPLE_START_NM = 10000;
    RUN_STATE.TIME = c.time;
    RUN_STATE.STEADY_SAMPLING_START = 1.0f;
    RUN_STATE.OUTPUT_INTERVAL = 2.0f;
    RUN_STATE.NEXT_SAMPLE_TIME = 4.0f;
    RUN_STATE.SAMPLE_TIME_OFFSET = 0.5f;
    close_sample_interval();
    EXPECT_EQ(SAMPLES.SAMPLE_COUNT, c.reset ? 0 : 10) << c.steady << " " << c.time;
    // The next output time is TIME plus the interval, and the next sample time is 4 + 0.5, whether
    // or not the sample resets.
    EXPECT_FLOAT_EQ(RUN_STATE.NEXT_OUTPUT_TIME, static_cast<float>(c.time + 2.0));
    EXPECT_FLOAT_EQ(RUN_STATE.NEXT_SAMPLE_TIME, 4.5f);
  }
}

}  // namespace
