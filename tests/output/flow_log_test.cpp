// Flow logs WLnnnn.TXT: the whole file of a plane flow against a golden file, the reaction
// lines by the number of reactions, and the force lines by flow and units.
#include "output/flow_log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "kit/session.hpp"
#include "output/display/force_display.hpp"
#include "output/display_state.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/text_lines.hpp"

namespace {

// Output interval 7 of a plane flow past one surface, the stream along x at 100 m/s; the force
// sums give G = 1, so Fx = 10 N, Fy = 4 N and M = 3 N.m per metre.
void make_log_case() {
  reset_all_records();
  kit::reset();
  DataSet& d = DATA_SET;
  d.SCALE_FACTOR = 2.0f;
  d.FLOW_GEOMETRY = 0;
  d.SIDE_CODE(3) = 3;
  d.STREAM_VELOCITY_X = 100.0f;
  RunState& r = RUN_STATE;
  r.OUTPUT_INTERVAL_COUNT = 7;
  r.TIME = 5.0;
  r.FVEL = 100.0f;
  r.FDEN = 0.01f;
  r.CHARD = 2.0f;
  r.MOVE_COUNT = 123456.0;
  r.COLLISION_COUNT = 2345.0;
  r.REFLECTION_COUNT = 345.0;
  r.ENTRY_COUNT = 45.0;
  r.ROUNDOFF_COUNT = 1;
  r.MAX_MCS_MFP = 0.25f;
  MOLECULES.NM = 5000;
  MOLECULES.FNUM = 1.0f;
  Samples& s = SAMPLES;
  s.SAMPLE_START_TIME = 3.0f;
  s.SAMPLE_START_NM = 4900;
  s.SAMPLE_COUNT = 12;
  SURFACE_DATA.NUM_SURFACES = 1;
  s.SURFACE_FORCE_SAMPLE.allocate(4, 1, 2);
  const double sums[4] = {10, 4, 3, 2};
  for (int k = 1; k <= 4; ++k) s.SURFACE_FORCE_SAMPLE(k, 1, 1) = sums[k - 1];
  DISPLAY_STATE.OUTPUT_UNITS = 1;
  DISPLAY_STATE.FLOW_HALF_SHOWN = 1;
  DISPLAY_STATE.PICTURE_NUMBER = 3;
}

// The lines after "Output the forces and moments on the surfaces".
std::vector<std::string> force_lines(const std::vector<std::string>& lines) {
  auto at = std::find(lines.begin(), lines.end(), " Output the forces and moments on the surfaces");
  return at == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(at + 1, lines.end());
}

TEST(FlowLog, IntervalLogOfAPlaneFlowMatchesTheGoldenFile) {
  TempWorkDir dir;
  make_log_case();
  WRITE_INTERVAL_FLOW_LOG();
  EXPECT_EQ(read_file("WL0007.TXT"), read_file(std::filesystem::path(KYBO_FIXTURES) / "output/WL0007.TXT"));

  // The log on request has the picture number and no force lines.
  WRITE_FLOW_LOG();
  const std::vector<std::string> lines = text_lines(read_file("WL0003.TXT"));
  EXPECT_EQ(lines.back(), " Number of samples in the current results          12");
  EXPECT_TRUE(force_lines(lines).empty());
}

// A log that cannot be written (a full disk: /dev/full behind its name) is said with the system's
// reason and fails the run, which goes on.
TEST(FlowLog, ALogThatCannotBeWrittenIsSaid) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempWorkDir dir;
  make_log_case();
  std::filesystem::create_symlink("/dev/full", "WL0007.TXT");
  testing::internal::CaptureStderr();
  WRITE_INTERVAL_FLOW_LOG();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string said = " FLOW LOG WL0007.TXT COULD NOT BE WRITTEN COMPLETELY: No space left on device";
  EXPECT_EQ(diag_log().recorded(), std::vector<std::string>{said});
  EXPECT_EQ(err, said + "\n");
  EXPECT_TRUE(diag_log().output_failed());
  reset_all_records();
}

TEST(FlowLog, ReactionLinesByTheNumberOfReactions) {
  struct Case {
    int32_t reactions;
    size_t lines;
  };
  TempWorkDir dir;
  for (const Case& c : {Case{0, 0}, Case{5, 5}, Case{23, 23}, Case{30, 23}}) {
    make_log_case();
    REACTION_TABLES.NUM_REACTIONS = c.reactions;
    SAMPLES.REACTION_COUNT.allocate(std::max(c.reactions, 1));
    for (int32_t k = 1; k <= c.reactions; ++k) SAMPLES.REACTION_COUNT(k) = 1000.0 + k;
    WRITE_INTERVAL_FLOW_LOG();
    const std::vector<std::string> lines = text_lines(read_file("WL0007.TXT"));
    std::vector<std::string> reaction_lines;
    for (const std::string& l : lines)
      if (l.find("reactions is") != std::string::npos) reaction_lines.push_back(l);
    EXPECT_EQ(reaction_lines.size(), c.lines) << c.reactions << " reactions";
    const bool header =
        std::count(lines.begin(), lines.end(), " The reaction descriptions is for the standard real air model") == 1;
    EXPECT_EQ(header, c.reactions > 0);
    if (c.lines == 23) {
      EXPECT_EQ(reaction_lines[22].rfind(" Number of  N + O + M3 -> NO + M3  reactions is", 0), 0u);
      EXPECT_NE(reaction_lines[22].find("1023.0"), std::string::npos) << reaction_lines[22];
      EXPECT_EQ(reaction_lines[12].substr(0, 50), reaction_lines[11].substr(0, 50));  // the label repeats
    }
  }
}

TEST(FlowLog, ForceLinesByFlowAndUnits) {
  struct Case {
    const char* what;
    int32_t geometry, side3, units, half;
    std::vector<std::string> starts;  // each force line's start
  };
  const Case cases[] = {
      {"axially symmetric: drag only", 1, 1, 1, 1, {" Surface Number", " Drag"}},
      {"symmetric plane flow: drag only", 0, 1, 2, 1, {" Surface Number", " Drag"}},
      {"US units", 0, 3, 2, 1, {" Surface Number", " Drag", " Lift", " Moment"}},
      {"coefficients",
       0,
       3,
       3,
       1,
       {" Surface Number", " Drag Coefficient", " Lift Coefficient", " Moment Coefficient",
        " Characterisic Dimension"}},
  };
  TempWorkDir dir;
  for (const Case& c : cases) {
    make_log_case();
    DATA_SET.FLOW_GEOMETRY = c.geometry;
    DATA_SET.SIDE_CODE(3) = c.side3;
    DISPLAY_STATE.OUTPUT_UNITS = c.units;
    DISPLAY_STATE.FLOW_HALF_SHOWN = c.half;
    WRITE_INTERVAL_FLOW_LOG();
    const std::vector<std::string> lines = force_lines(text_lines(read_file("WL0007.TXT")));
    ASSERT_EQ(lines.size(), c.starts.size()) << c.what;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].rfind(c.starts[i], 0), 0u) << c.what << ": " << lines[i];
  }
  // US: 10 N per metre is 10 x 0.224809 x 0.3048 = 0.685218 lbf per foot; doubled on the full
  // flowfield.
  make_log_case();
  DISPLAY_STATE.OUTPUT_UNITS = 2;
  DISPLAY_STATE.FLOW_HALF_SHOWN = 3;
  WRITE_INTERVAL_FLOW_LOG();
  const std::vector<std::string> lines = force_lines(text_lines(read_file("WL0007.TXT")));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[1].find("1.370436"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(" Lbf"), std::string::npos) << lines[1];

  // No force lines without a sample duration.
  make_log_case();
  RUN_STATE.TIME = 3.0;
  WRITE_INTERVAL_FLOW_LOG();
  EXPECT_TRUE(force_lines(text_lines(read_file("WL0007.TXT"))).empty());
  // The console program writes none.
  std::filesystem::remove("WL0007.TXT");
  make_log_case();
  set_console_program(true);
  WRITE_INTERVAL_FLOW_LOG();
  set_console_program(false);
  EXPECT_FALSE(std::filesystem::exists("WL0007.TXT"));
}

// A stream at rest (a shock driven by a piston onto a plate, say): the sample's force is
// written, Fx as the drag and Fy as the lift, the program's own unturned forces, whether or not
// the force display has raised FVEL to its floor of 1e-5 (it turned the drag into 0 there). No
// coefficients: a stream at rest has no dynamic pressure to divide by.
TEST(FlowLog, AStreamAtRestWritesTheUnturnedForces) {
  const std::vector<std::string> unturned = {" Surface Number           1", " Drag   10.00000      N",
                                             " Lift   4.000000      N", " Moment   3.000000      N.m"};
  struct Case {
    const char* what;
    float fvel;
    int32_t units;
    std::vector<std::string> lines;
  } const cases[] = {
      {"FVEL as the initial flow set it", 0.0f, 1, unturned},
      {"FVEL raised by the force display", 1.0e-5f, 1, unturned},
      {"coefficients", 1.0e-5f, 3, {}},
  };
  TempWorkDir dir;
  for (const Case& c : cases) {
    make_log_case();
    DATA_SET.STREAM_VELOCITY_X = 0.0f;
    RUN_STATE.FVEL = c.fvel;
    DISPLAY_STATE.OUTPUT_UNITS = c.units;
    SurfaceForces f;
    ASSERT_TRUE(surface_forces(1, f));
    EXPECT_EQ(f.drag, f.fx);
    EXPECT_EQ(f.fx, 10.0f);
    WRITE_INTERVAL_FLOW_LOG();
    EXPECT_EQ(force_lines(text_lines(read_file("WL0007.TXT"))), c.lines) << c.what;
  }
}

}  // namespace
