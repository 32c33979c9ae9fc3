// The live displays in whole runs of KYBO: the surface plot, the history panel and the forces of
// demonstration case 9 (steady, no flow logs), the coefficients of case 9 with their reference
// length asked once, and the interval flow logs of the unsteady case 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/image.hpp"
#include "kit/windows.hpp"
#include "output/display/history_display.hpp"
#include "output/display/surface_plot.hpp"
#include "output/display_state.hpp"
#include "run/main_program.hpp"
#include "run/time_step_loop.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

using LiveDisplaysRun = KyboSession;

// Case 9 through its first output interval (step 130).
const std::string kCaseNine = "dialog 116\nradio 1091\ndialog 141\nradio 1075\nauto\n" + kTecplotOn + "dialog 199\n";
int steps() { return kSanitizedBuild ? 140 : 150; }

std::vector<std::string> texts_drawn() {
  std::vector<std::string> out;
  for (const std::string& l : kit::transcript())
    if (l.rfind("draw_text ", 0) == 0) out.push_back(l.substr(l.find('"')));
  return out;
}

TEST_F(LiveDisplaysRun, CaseNineShowsPressureHistoryAndForces) {
  ASSERT_EQ(run_kybo(kCaseNine + "close " + std::to_string(steps()) + "\n", 1280, false), 0);
  ASSERT_GE(RUN_STATE.OUTPUT_INTERVAL_COUNT, 1);
  // The surface plot left of the flowfield: the yellow markers of the pressure of surface 1.
  const kit::Image& im = *kit::window_image(0);
  const uint32_t yellow = kit::palette_colour(63);
  size_t marker_pixels = 0;
  for (int y = static_cast<int>(0.4 * im.height); y < im.height; ++y)
    for (int x = 0; x < im.width / 2; ++x) marker_pixels += im.at(x, y) == yellow;
  EXPECT_GT(marker_pixels, 50u);

  // The same displays drawn again, now recorded: titles, the history's labels and arrows.
  kit::set_transcript_recording(true);
  kit::set_transcript_level(kit::TranscriptLevel::all);
  PLOT_SURFACE_PROPERTY();
  PLOT_MOLECULE_HISTORY();
  const std::vector<std::string> texts = texts_drawn();
  for (const char* t : {"\"Distance along Surface\"", "\"Pressure  \"", "\"N / sq m\"", "\"Past\"", "\"seconds\"",
                        "\"Molecule Number History\"", "\"1 standard deviation\""})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  EXPECT_EQ(calls_starting("draw_arrow ").size(), 2u);
  EXPECT_GT(calls_starting("line_to ").size(), 5u);  // the trace of the samples

  // Dialog 159: drag and side force per metre of the upper half; the cylinder is pushed
  // downstream.
  kit::dialog_select(159);
  EXPECT_GT(kit::dialog_get_real(1007), 0.0f);
  EXPECT_TRUE(kit::dialog_field_holds_number(1008));
  // A steady flow writes no interval flow log.
  EXPECT_FALSE(exists("WL0001.TXT"));
}

int g_polls = 0;

void counted_poll() {
  ++g_polls;
  g_system_poll();
}

// The user picks the ratio units in dialog 129 as soon as it is shown; the coefficients then
// need the reference length, asked once in dialog 138.
TEST_F(LiveDisplaysRun, CoefficientsAskTheReferenceLengthOnce) {
  reset_process_state(false);
  g_polls = 0;
  diag_log().set_recording(true);
  kit::load_script_text(kCaseNine + "modeless 129\nradio 1023\ndialog 138\nreal 1007 0.3048\nclose 20\n",
                        "test script");
  ASSERT_EQ(run_program([] { return run_demo_with_poll(counted_poll); }), 0);
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_NEAR(RUN_STATE.CHARD, 0.3048f, 1e-6f);
  EXPECT_EQ(DISPLAY_STATE.OUTPUT_UNITS, 3);
  const std::vector<std::string> log = diag_log().recorded();
  diag_log().set_recording(false);
  const auto logged =
      std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind(" FDEN,FVEL,CHARD,B", 0) == 0; });
  EXPECT_GE(logged, g_polls - 3);  // every step with a sample of some duration
  EXPECT_GT(logged, 10);
}

// The user enables the files in dialog 128 and picks images in dialog 122 of case 6 (the mode
// is also set directly, as the set-up counts the case steady); the first two output intervals
// are brought forward so that the run is short.
void poll_with_images() {
  kit::dialog_select(128);
  kit::dialog_put_radio(1091);
  kit::dialog_select(122);
  kit::dialog_put_radio(1091);
  DISPLAY_STATE.AUTO_OUTPUT_MODE = 2;
  RunState& r = RUN_STATE;
  if (r.OUTPUT_INTERVAL_COUNT < 2)
    r.NEXT_OUTPUT_TIME = std::min(r.NEXT_OUTPUT_TIME, static_cast<float>(r.TIME) + 10.0f * r.DTM);
  g_system_poll();
}

TEST_F(LiveDisplaysRun, UnsteadyCaseSixWritesIntervalFlowLogs) {
  reset_process_state(false);
  kit::load_script_text("dialog 116\nradio 1073\nauto\ndialog 199\nclose 60\n", "test script");
  ASSERT_EQ(run_program([] { return run_demo_with_poll(poll_with_images); }), 0);
  ASSERT_GE(RUN_STATE.OUTPUT_INTERVAL_COUNT, 2);
  for (const char* name : {"WL0001.TXT", "WL0002.TXT"}) {
    ASSERT_TRUE(exists(name)) << name;
    const std::vector<std::string> lines = text_lines(file(name));
    ASSERT_GE(lines.size(), 17u) << name;
    EXPECT_EQ(lines[2], " Current Flow Log :-");
    EXPECT_EQ(lines[4].rfind(" Flow time", 0), 0u);
    EXPECT_TRUE(has_line_with(lines, " Output the forces and moments on the surfaces")) << name;
  }
}

}  // namespace
