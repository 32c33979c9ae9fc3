// Forces, moment and coefficients of one surface from a synthetic momentum sum: with FNUM 2 over
// a sample of 2 internal seconds the factor G is 1, so Fx = 10 N, Fy = 4 N, M = 3 N.m and the
// normal-to-plane force (or torque) 2; the stream of 100 m/s comes at 30 degrees.
#include "output/display/force_display.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "kit/dialogs.hpp"
#include "kit/session.hpp"
#include "output/display_state.hpp"
#include "tests/support/program_variant.hpp"

namespace {

const float kCos = std::cos(30.0f * 3.14159265f / 180.0f), kSin = 0.5f;
const float kDrag = 10.0f * kCos + 4.0f * kSin, kLift = 4.0f * kCos - 10.0f * kSin;
constexpr float kLbfPerFoot = 0.224809f * 0.3048f, kFtLbfPerFoot = 0.737562f * 0.3048f;

enum Flow { axi, symmetric, other };

void make_forces(Flow flow, int32_t units, int32_t half) {
  reset_all_records();
  DataSet& d = DATA_SET;
  d.SCALE_FACTOR = 1.0f;
  d.FLOW_GEOMETRY = flow == axi ? 1 : 0;
  d.SIDE_CODE(3) = flow == other ? 3 : 1;
  d.STREAM_VELOCITY_X = 100.0f * kCos;
  d.STREAM_VELOCITY_Y = 100.0f * kSin;
  RunState& r = RUN_STATE;
  r.FVEL = 100.0f;
  r.FDEN = 0.01f;  // q = 50 N / sq m
  r.CHARD = 2.0f;
  r.TIME = 4.0;
  SAMPLES.SAMPLE_START_TIME = 2.0f;
  MOLECULES.FNUM = 2.0f;
  SURFACE_DATA.NUM_SURFACES = 1;
  Array3<double>& s = SAMPLES.SURFACE_FORCE_SAMPLE;
  s.allocate(4, 1, 2);
  const double sums[4] = {10, 4, 3, 2};
  for (int k = 1; k <= 4; ++k) s(k, 1, 1) = sums[k - 1], s(k, 1, 2) = 99.0;  // layer 2 is not shown
  DisplayState& ds = DISPLAY_STATE;
  ds.FORCE_SURFACE = 1;
  ds.OUTPUT_UNITS = units;
  ds.FLOW_HALF_SHOWN = half;
  ds.REFERENCE_AREA_FACTOR = 0.5f;
  ds.DIALOG_X = ds.DIALOG_Y = 100;
  kit::reset();
  kit::set_transcript_recording(true);
  for (int id : {126, 131, 130, 159, 121, 133, 123, 118, 132}) kit::dialog_load(id);
}

float field(int dialog, int f) {
  kit::dialog_select(dialog);
  return kit::dialog_get_real(f);
}

struct Field {
  int number;
  float value;
};

struct ForceCase {
  const char* what;
  Flow flow;
  int32_t units, half;
  int dialog;
  std::vector<Field> fields;
};

TEST(ForceDisplay, FieldsByFlowAndUnits) {
  const float q = 100.0f;  // 50 x CHARD 2
  const ForceCase cases[] = {
      {"plane SI: drag and lift along the stream at 30 degrees",
       other,
       1,
       1,
       123,
       {{1007, kDrag}, {1008, kLift}, {1009, 3}, {1010, 2}}},
      {"plane US, per foot of width",
       other,
       2,
       1,
       118,
       {{1007, kDrag * kLbfPerFoot}, {1008, kLift * kLbfPerFoot}, {1009, 3 * kFtLbfPerFoot}, {1010, 2 * kLbfPerFoot}}},
      {"plane coefficients",
       other,
       3,
       1,
       132,
       {{1007, kDrag / q}, {1008, kLift / q}, {1009, 3 / (q * 2)}, {1078, 2 / q}, {1077, 2}}},
      {"symmetric SI, upper half", symmetric, 1, 1, 159, {{1007, kDrag}, {1008, 2}}},
      {"symmetric SI, full flowfield doubles", symmetric, 1, 3, 159, {{1007, 2 * kDrag}, {1008, 4}}},
      {"symmetric US, full flowfield doubles",
       symmetric,
       2,
       3,
       121,
       {{1007, 2 * kDrag * kLbfPerFoot}, {1008, 4 * kLbfPerFoot}}},
      {"symmetric coefficients are not doubled", symmetric, 3, 3, 133, {{1007, kDrag / q}, {1009, 2 / q}, {1077, 2}}},
      {"axially symmetric SI: axial force and torque", axi, 1, 3, 126, {{1007, kDrag}, {1008, 2}}},
      {"axially symmetric US", axi, 2, 1, 131, {{1007, kDrag * 0.224809f}, {1008, 2 * 0.737562f}}},
      {"axially symmetric coefficients",
       axi,
       3,
       1,
       130,
       {{1007, kDrag / q}, {1009, 2 / (q * 0.5f)}, {1010, 0.5f}, {1077, 2}}},
  };
  for (const ForceCase& c : cases) {
    make_forces(c.flow, c.units, c.half);
    SHOW_FORCES();
    for (const Field& f : c.fields)
      EXPECT_NEAR(field(c.dialog, f.number), f.value, 1e-3f * std::fabs(f.value)) << c.what << ", field " << f.number;
  }
}

TEST(ForceDisplay, EdgeCases) {
  // A flow at rest: Fx and Fy are drag and lift, and FVEL reads 1e-5 afterwards.
  make_forces(other, 1, 1);
  DATA_SET.STREAM_VELOCITY_X = DATA_SET.STREAM_VELOCITY_Y = 0.0f;
  RUN_STATE.FVEL = 0.0f;
  SHOW_FORCES();
  EXPECT_EQ(RUN_STATE.FVEL, 1.0e-5f);
  EXPECT_NEAR(field(123, 1007), 10.0f, 1e-3f);
  EXPECT_NEAR(field(123, 1008), 4.0f, 1e-3f);

  // A torque length of 0 shows a torque coefficient of 0.
  make_forces(axi, 3, 1);
  DISPLAY_STATE.REFERENCE_AREA_FACTOR = 0.0f;
  SHOW_FORCES();
  EXPECT_EQ(field(130, 1009), 0.0f);

  // A sample of no duration shows nothing.
  make_forces(other, 1, 1);
  RUN_STATE.TIME = 2.0;
  kit::clear_transcript();
  SHOW_FORCES();
  for (const std::string& l : kit::transcript()) EXPECT_EQ(l.rfind("dialog_put", 0), std::string::npos) << l;

  // The console program shows nothing.
  make_forces(other, 1, 1);
  set_console_program(true);
  SHOW_FORCES();
  set_console_program(false);
  kit::dialog_select(123);
  EXPECT_EQ(kit::dialog_get_string(1007), "");
}

// The sums are divided by the time they hold. Within a time step before its move that is the
// time before the step (SURFACE_FORCE_TIME), not TIME. Sums reset at the time they hold show no
// new value, also where the start, that time rounded to 4 bytes, lies more than 1e-10 below it:
// the dialog keeps the force it showed, never a 0 for a sample that has not begun.
TEST(ForceDisplay, TheSumsAreDividedByTheTimeTheyHold) {
  make_forces(other, 1, 1);
  RUN_STATE.TIME = 5.0;
  SAMPLES.SURFACE_FORCE_TIME = 4.0;  // G = 2 / (4 - 2)
  SHOW_FORCES();
  EXPECT_NEAR(field(123, 1007), kDrag, 1e-3f * kDrag);

  const double reset = static_cast<double>(0.002f) + 1.1e-10;
  SAMPLES.SURFACE_FORCE_SAMPLE.zero();
  SAMPLES.SAMPLE_START_TIME = static_cast<float>(reset);
  ASSERT_GT(reset - static_cast<double>(SAMPLES.SAMPLE_START_TIME), 1.0e-10);
  for (const bool before_move : {true, false}) {
    RUN_STATE.TIME = before_move ? reset + 2.0e-6 : reset;
    SAMPLES.SURFACE_FORCE_TIME.reset();
    if (before_move) SAMPLES.SURFACE_FORCE_TIME = reset;
    kit::clear_transcript();
    SHOW_FORCES();
    for (const std::string& l : kit::transcript()) EXPECT_EQ(l.rfind("dialog_put", 0), std::string::npos) << l;
    EXPECT_NEAR(field(123, 1007), kDrag, 1e-3f * kDrag) << before_move;
  }
}

TEST(ForceDisplay, CoefficientsLogTheirStreamValuesEveryCall) {
  make_forces(symmetric, 3, 1);
  diag_log().set_recording(true);
  diag_log().clear_recorded();
  SHOW_FORCES();
  SHOW_FORCES();
  const std::vector<std::string> log = diag_log().recorded();
  diag_log().set_recording(false);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind(" FDEN,FVEL,CHARD,B", 0), 0u) << log[0];
  EXPECT_EQ(log[0], log[1]);
}

TEST(ForceDisplay, ReferenceSizeIsAskedUntilItIsPositive) {
  // A plane flow: -2 m is refused, so the next display asks again; 3 ft is 0.9144 m.
  make_forces(symmetric, 3, 1);
  RUN_STATE.CHARD = -1.0f;
  kit::load_script_text("dialog 138\nreal 1007 -2\ndialog 138\nreal 1007 3\nradio 1006\n");
  SHOW_FORCES();
  EXPECT_EQ(RUN_STATE.CHARD, -1.0f);
  kit::dialog_select(133);
  EXPECT_EQ(kit::dialog_get_string(1007), "");  // the coefficient fields as they were
  SHOW_FORCES();
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_NEAR(RUN_STATE.CHARD, 0.9144f, 1e-6f);
  EXPECT_EQ(DISPLAY_STATE.REFERENCE_LENGTH, 3.0f);
  EXPECT_NEAR(field(133, 1077), 0.9144f, 1e-4f);
  bool placed = false;
  for (const std::string& l : kit::transcript()) placed |= l.rfind("dialog_show_modal 138 135 310", 0) == 0;
  EXPECT_TRUE(placed);

  // Axially symmetric: 10 sq ft and a torque length of 2 ft.
  make_forces(axi, 3, 1);
  RUN_STATE.CHARD = -1.0f;
  kit::load_script_text("dialog 136\nreal 1007 10\nreal 1008 2\nradio 1006\n");
  SHOW_FORCES();
  EXPECT_NEAR(RUN_STATE.CHARD, 0.92903f, 1e-6f);
  EXPECT_NEAR(DISPLAY_STATE.REFERENCE_AREA_FACTOR, 0.6096f, 1e-6f);
  EXPECT_EQ(DISPLAY_STATE.TORQUE_REFERENCE_LENGTH, 2.0f);
}

}  // namespace
