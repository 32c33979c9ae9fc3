// The run displays in whole runs: the flowfield of demonstration case 9 at its output intervals,
// and the images of the unsteady case 6 with its automatic output set to images and files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/image.hpp"
#include "kit/windows.hpp"
#include "output/display/colour_maps.hpp"
#include "output/display_state.hpp"
#include "run/main_program.hpp"
#include "run/time_step_loop.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

using RunDisplayRun = KyboSession;

// The rainbow colours of entries 1..254.
std::set<uint32_t> rainbow() {
  SET_COLOUR_MAP();
  std::set<uint32_t> out;
  for (int i = 1; i <= 254; ++i) out.insert(kit::palette_colour(i));
  kit::restore_default_palette();
  return out;
}

// Distinct rainbow colours among the pixels of the main window between the rows given as
// fractions of its height from the bottom, in its right half.
size_t rainbow_colours_in(double y_low, double y_high) {
  const std::set<uint32_t> colours = rainbow();
  const kit::Image& im = *kit::window_image(0);
  std::set<uint32_t> seen;
  for (int y = static_cast<int>((1.0 - y_high) * im.height); y < static_cast<int>((1.0 - y_low) * im.height); ++y)
    for (int x = im.width / 2; x < im.width; ++x)
      if (colours.count(im.at(x, y))) seen.insert(im.at(x, y));
  return seen.size();
}

TEST_F(RunDisplayRun, CaseNineShowsItsTemperatureAtTheOutputInterval) {
  const int steps = kSanitizedBuild ? 140 : 150;  // the first output interval comes at step 130
  ASSERT_EQ(run_kybo("dialog 116\nradio 1091\ndialog 141\nradio 1075\nauto\n" + kTecplotOn + "dialog 199\nclose " +
                         std::to_string(steps) + "\n",
                     1280, false),
            0);
  const DisplayState& ds = DISPLAY_STATE;
  EXPECT_EQ(ds.FLOW_PLOT_PROPERTY, 16);
  EXPECT_EQ(ds.FLOW_SHOWN_PROPERTY, 16);
  ASSERT_EQ(ds.FLOW_RASTER.size(), 480u * 480u);
  // Most of the flow is gas (colours 1..254); the cylinder is no cell (0). The stream at 300 K
  // before the cylinder's shock is the low end of the scale.
  size_t gas = 0, body = 0;
  for (size_t k = 0; k < ds.FLOW_RASTER.size(); ++k) {
    const int32_t c = ds.FLOW_RASTER.flat(k);
    gas += c >= 1 && c <= 254;
    body += c == 0;
  }
  EXPECT_GT(gas, 480u * 480u / 2);
  EXPECT_GT(body, 0u);
  EXPECT_GT(ds.FLOW_VALUE_HIGH, 1000.0f);
  EXPECT_LT(ds.FLOW_VALUE_LOW, 400.0f);
  // The raster in the flow area and the colour scale in the strip below it.
  EXPECT_GT(rainbow_colours_in(0.1, 0.6), 20u);
  EXPECT_GT(rainbow_colours_in(0.066, 0.1), 200u);
}

// The user enables the files in dialog 128 and picks "Both" in dialog 122 (the case's set-up
// counts it steady, so the mode is also set directly: dialog 128 has no image choice); the
// first output interval is brought forward to the tenth step (it would come at step 396), so
// that the run is short.
void poll_with_automatic_output() {
  kit::dialog_select(128);
  kit::dialog_put_radio(1091);
  kit::dialog_select(122);
  kit::dialog_put_radio(1074);
  DISPLAY_STATE.AUTO_OUTPUT_MODE = 4;
  RunState& r = RUN_STATE;
  if (r.OUTPUT_INTERVAL_COUNT == 0) r.NEXT_OUTPUT_TIME = std::min(r.NEXT_OUTPUT_TIME, 10.0f * r.DTM);
  g_system_poll();
}

int main_program_with_automatic_output() { return run_demo_with_poll(poll_with_automatic_output); }

TEST_F(RunDisplayRun, UnsteadyCaseSixSavesBothImagesOfTheFirstInterval) {
  reset_process_state(false);
  kit::load_script_text("dialog 116\nradio 1073\nauto\ndialog 199\nclose 40\n", "test script");
  ASSERT_EQ(run_program(main_program_with_automatic_output), 0);
  ASSERT_GE(RUN_STATE.OUTPUT_INTERVAL_COUNT, 1);
  // Surface plot x 0 to 0.5, y 0.002 to 0.598 and flowfield x 0.5 to 1, y 0.002 to 0.596 of
  // the 1020 x 715 window: 510 x 427 and 510 x 425 pixels, 3 bytes each, rows of 1532 bytes.
  EXPECT_EQ(file("AS0001.BMP").size(), 54u + 1532u * 427u);
  EXPECT_EQ(file("AF0001.BMP").size(), 54u + 1532u * 425u);
}

}  // namespace
