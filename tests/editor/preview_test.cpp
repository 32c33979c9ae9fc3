// The preview pane of the flow region, and the US-unit conversions of the editor.
#include <gtest/gtest.h>

#include <string>

#include "editor/us_units.hpp"
#include "tests/editor/editor_session.hpp"

namespace {

using PreviewTest = EditorSession;

// Writes the four pass limits into the shared editor state, which is where draw_region_preview
// takes the region from; nothing else is set before drawing.
void set_region(float x_min, float x_max, float y_min, float y_max) {
  EditorState& e = EDITOR_STATE;
  e.PASS_X_MIN = x_min;
  e.PASS_X_MAX = x_max;
  e.PASS_Y_MIN = y_min;
  e.PASS_Y_MAX = y_max;
}

TEST_F(PreviewTest, ThePaneIsFourUnitsWideForThreeHighAroundTheRegion) {
  struct Case {
    const char* what;
    float x0, x1, y0, y1;
    float left, bottom, right, top;
  };
  // 4 x 1: m = 0.2, D = (4 - 1.33333) / 2 + 0.2 = 1.53333; 1 x 3: m = 0.15, D = (4 - 1) / 2 + 0.15.
  const Case cases[] = {
      {"4 wide, 1 high", 0.0f, 4.0f, 0.0f, 1.0f, -0.2f, -1.53333f, 4.2f, 2.53333f},
      {"1 wide, 3 high", 0.0f, 1.0f, 0.0f, 3.0f, -1.65f, -0.15f, 2.65f, 3.15f},
      {"no width: the pane still has a size", 1.0f, 1.0f, 0.0f, 3.0f, -1.15f, -0.15f, 3.15f, 3.15f},
  };
  // Each case calls fresh() before setting its region, and the corners are compared within 1e-5
  // because expected values such as 1.53333 are rounded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    set_region(c.x0, c.x1, c.y0, c.y1);
    draw_region_preview();
    const DisplayState& d = DISPLAY_STATE;
    EXPECT_NEAR(d.PREVIEW_X_LEFT, c.left, 1e-5f);
    EXPECT_NEAR(d.PREVIEW_Y_BOTTOM, c.bottom, 1e-5f);
    EXPECT_NEAR(d.PREVIEW_X_RIGHT, c.right, 1e-5f);
    EXPECT_NEAR(d.PREVIEW_Y_TOP, c.top, 1e-5f);
  }
}

TEST_F(PreviewTest, TheRectangleIsFilledInTheLowerRightWithItsLegends) {
  // Input units 2 are US: the region from -0.3048 to 0.6096 m is -1 to 2 ft, which are the two x
  // limits drawn at 6000 and 7700 in the 9600 row.
  RUN_STATE.INPUT_UNITS = 2;
  set_region(-0.3048f, 0.6096f, 0.0f, 0.3048f);
  draw_region_preview();
  const std::vector<std::string> want = {
      "set_area 0.5 0.1 1 0.6",
      "set_fill_style 4",
      "draw_rectangle -0.3048 0 0.6096 0.3048",
      "set_fill_style 0",
      "set_text_colours 15 0",
      "draw_text 5000 9300 \" WORKING SECTION \"",
      "set_text_colours 0 15",
      "draw_text 6800 9300 \"Arrows point to flow side of surface\"",
      "draw_text 5000 9600 \"x from\"",
      "draw_text 9000 9600 \"feet\"",
      "draw_text 9000 9900 \"feet\"",
  };
  // Each expected call only has to appear somewhere in the transcript; their order is not checked.
  for (const std::string& w : want) EXPECT_FALSE(calls_starting(w).empty()) << w;
  // The limits are shown in feet.
  EXPECT_FALSE(calls_starting("draw_real 6000 9600 -1 \"(G12.6)\"").empty());
  EXPECT_FALSE(calls_starting("draw_real 7700 9600 2 \"(G12.6)\"").empty());
}

TEST_F(PreviewTest, ARegionOfNoWidthAndNoHeightDrawsNothing) {
  set_region(1.0f, 1.0f, 2.0f, 2.0f);
  // The transcript is cleared after set_region, so only what draw_region_preview does is looked
  // at, and a region with neither width nor height must make no call.
  kit::clear_transcript();
  draw_region_preview();
  EXPECT_TRUE(kit::transcript().empty());
}

TEST(UsUnits, ConversionsUseTheProgramsConstants) {
  EXPECT_FLOAT_EQ(us_units::length_to_si(1.0f), 0.3048f);
  EXPECT_FLOAT_EQ(us_units::length_to_si(0.5f), 0.1524f);
  EXPECT_FLOAT_EQ(us_units::temperature_to_si(80.6f), 300.0f);  // (80.6 + 459.4) / 1.8
  EXPECT_FLOAT_EQ(us_units::temperature_from_si(300.0f), 80.6f);
  // 0.02831685 is 0.3048 cubed, the cubic metres in a cubic foot, so 0.02831685 per cubic foot is
  // 1 per cubic metre; entry_density_from_si goes the other way.
  EXPECT_FLOAT_EQ(us_units::stream_density_to_si(0.02831685f), 1.0f);
  EXPECT_FLOAT_EQ(us_units::entry_density_from_si(1.0f), 0.028316846f);
  EXPECT_FLOAT_EQ(us_units::mass_flux_to_si(0.20482f), 1.0f);
}

}  // namespace
