#include "geometry/cell_maps.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/random.hpp"
#include "common/stop.hpp"
#include "kit/graphics.hpp"
#include "tests/geometry/cell_grid.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/text_lines.hpp"

namespace {

// The colour numbers that a map draws for n cells: one random number each, from the start.
std::vector<int> fresh_colours(int n) {
  reset_random();
  std::vector<int> colours(n + 1, 0);
  for (int k = 1; k <= n; ++k) colours[k] = 16 + static_cast<int>(190.0f * RF());
  reset_random();
  return colours;
}

bool called(const std::string& line) {
  for (const std::string& l : kit::transcript())
    if (l == line) return true;
  return false;
}

class CellMaps : public ::testing::Test {
 protected:
  void TearDown() override { kit::reset(); }
  TempWorkDir dir_;
};

// Two divisions side by side, each of 2 by 2 elements, with three sampling cells and one element
// outside the flow. Elements are painted division columns outermost and element rows innermost,
// each in the colour of its cell (0 outside the flow); the map draws one random number per cell,
// cell 1 first, and nothing else.
TEST_F(CellMaps, OneRandomColourPerCellPaintedElementByElement) {
  cell_grid::make_grid(0, 2, 0, 1, 2, 1, 2);
  Cells& c = CELLS;
  // (row, column, element row, element column)
  c.NCFEL(1, 1, 1, 1) = 1, c.NCFEL(1, 1, 2, 1) = 2, c.NCFEL(1, 1, 1, 2) = 1, c.NCFEL(1, 1, 2, 2) = -1;
  c.NCFEL(1, 2, 1, 1) = 3, c.NCFEL(1, 2, 2, 1) = 2, c.NCFEL(1, 2, 1, 2) = 3, c.NCFEL(1, 2, 2, 2) = 3;
  c.NCELLS = c.SAMPLING_CELL_CAPACITY = 3;
  const std::vector<int> colour = fresh_colours(4);
  kit::set_transcript_level(kit::TranscriptLevel::all);  // every drawing call is checked
  SHOW_SAMPLING_CELLS(1);

  std::vector<std::string> expected;
  for (int n : {1, 2, 1, -1, 3, 2, 3, 3}) expected.push_back("set_colour " + std::to_string(n < 1 ? 0 : colour[n]));
  EXPECT_EQ(calls_starting("set_colour"), expected);
  const std::vector<std::string> boxes = calls_starting("draw_rectangle");
  ASSERT_EQ(boxes.size(), 8u);
  EXPECT_EQ(boxes[0], "draw_rectangle 0 0 0.5 0.5");
  EXPECT_EQ(boxes[1], "draw_rectangle 0 0.5 0.5 1");
  EXPECT_EQ(boxes[2], "draw_rectangle 0.5 0 1 0.5");
  EXPECT_EQ(boxes[4], "draw_rectangle 1 0 1.5 0.5");
  EXPECT_EQ(calls_starting("set_fill_style"), std::vector<std::string>(8, "set_fill_style 4"));
  // The fourth number of the sequence is still to come.
  const float next = RF();
  reset_random();
  for (int k = 0; k < 3; ++k) RF();
  EXPECT_EQ(next, RF());

  // Mode 1 (an adaption): no notice; the map waits for its close, then goes.
  EXPECT_TRUE(called("open_child_window 2 2 1020 715 1 \"Sampling Cells - Close Window to Continue\" -> 1"));
  EXPECT_TRUE(calls_starting("dialog_load").empty());
  EXPECT_TRUE(called("wait_message -> 9"));
  EXPECT_TRUE(called("close_child_window 1"));
  EXPECT_TRUE(called("destroy_bitmap 1"));
  EXPECT_FALSE(std::filesystem::exists("DECELLS.BMP"));
}

struct Units {
  const char* name;
  float x_min, x_max, y_min, y_max;
  double left, bottom, right, top;
};

// The extent that fills the map gets a margin of 5 % on each side; the other gets
// E = 0.5 |W - 1.2725 H| plus 5 % of the first extent.
const Units kUnits[] = {
    // W = 4, H = 1: E = 0.5 (4 - 1.2725) + 0.2 = 1.56375
    {"four times as wide as high", -1, 3, 0.5f, 1.5f, -1.2, 0.5 - 1.56375, 3.2, 1.5 + 1.56375},
    // W = H = 2: E = 0.5 x 0.2725 x 2 + 0.1 = 0.3725
    {"square", 1, 3, -1, 1, 1 - 0.3725, -1.1, 3 + 0.3725, 1.1},
};

TEST_F(CellMaps, WorldUnitsOfTheMap) {
  for (const Units& u : kUnits) {
    SCOPED_TRACE(u.name);
    cell_grid::make_grid(u.x_min, u.x_max, u.y_min, u.y_max, 2, 2, 1);
    CELLS.NCFEL.fill(-1);
    kit::set_transcript_level(kit::TranscriptLevel::all);
    SHOW_SAMPLING_CELLS(1);
    const std::vector<std::string> units = calls_starting("set_units");
    ASSERT_EQ(units.size(), 1u);
    std::istringstream in(units[0].substr(10));
    float v[4];
    in >> v[0] >> v[1] >> v[2] >> v[3];
    EXPECT_FLOAT_EQ(v[0], static_cast<float>(u.left));
    EXPECT_FLOAT_EQ(v[1], static_cast<float>(u.bottom));
    EXPECT_FLOAT_EQ(v[2], static_cast<float>(u.right));
    EXPECT_FLOAT_EQ(v[3], static_cast<float>(u.top));
  }
}

// Mode 0 (the set-up of a new run) shows the round-off notice over the map, its STOP box clear;
// OK goes on to the wait, a ticked STOP ends the program there as the user's choice, leaving
// the map on the screen.
TEST_F(CellMaps, RoundOffNoticeAndItsStopBox) {
  cell_grid::make_grid(0, 1, 0, 1, 1, 1, 1);
  CELLS.NCFEL.fill(1);
  CELLS.NCELLS = CELLS.SAMPLING_CELL_CAPACITY = 1;
  kit::load_script_text("dialog 198\n");
  SHOW_SAMPLING_CELLS(0);
  const std::vector<std::string> notice = {"dialog_load 198",
                                           "dialog_select 198",
                                           "dialog_put_check 198 1036 0",
                                           "dialog_show_modal 198 0 0 0 -> 1",
                                           "dialog_get_check 198 1036 -> 0",
                                           "dialog_unload 198",
                                           "wait_message -> 9",
                                           "destroy_bitmap 1",
                                           "close_child_window 1"};
  const std::vector<std::string>& t = kit::transcript();
  ASSERT_GE(t.size(), notice.size());
  EXPECT_EQ(std::vector<std::string>(t.end() - static_cast<long>(notice.size()), t.end()), notice);

  kit::clear_transcript();
  kit::load_script_text("dialog 198\ncheck 1036 1\n");
  try {
    SHOW_SAMPLING_CELLS(0);
    ADD_FAILURE() << "STOP did not end the program";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::user);
  }
  EXPECT_EQ(kit::transcript().back(), "dialog_get_check 198 1036 -> 1");
  EXPECT_TRUE(diag_log().recorded().empty());
}

// The collision map saves its element image: pixel (j, k) is element column j from the left and
// element row k from the bottom, in its cell's colour, white outside the flow.
TEST_F(CellMaps, CollisionMapSavesOnePixelPerElement) {
  cell_grid::make_grid(0, 2, 0, 2, 2, 2, 2);
  GEOMETRY.NUM_ELEMENT_COLUMNS = GEOMETRY.NUM_ELEMENT_ROWS = 4;
  Cells& c = CELLS;
  // Element column j, row k of the whole grid holds cell 4 (k - 1) + j; one lies outside.
  for (int j = 1; j <= 4; ++j)
    for (int k = 1; k <= 4; ++k) c.NCCFEL((k + 1) / 2, (j + 1) / 2, (k - 1) % 2 + 1, (j - 1) % 2 + 1) = 4 * (k - 1) + j;
  c.NCCFEL(1, 2, 2, 1) = -1;  // column 3, row 2
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = 16;
  const std::vector<int> colour = fresh_colours(16);
  SHOW_COLLISION_CELLS();
  EXPECT_TRUE(called("open_child_window 2 2 1020 715 1 \"Collision Cells - Close Window to Continue\" -> 1"));
  EXPECT_TRUE(calls_starting("dialog_load").empty());

  const std::string bmp = read_file("DECELLS.BMP");
  ASSERT_EQ(bmp.size(), 54u + 4 * 12);
  EXPECT_EQ(bmp[18], 4);
  EXPECT_EQ(bmp[22], 4);
  for (int j = 1; j <= 4; ++j)
    for (int k = 1; k <= 4; ++k) {
      const size_t at = 54 + static_cast<size_t>(k - 1) * 12 + static_cast<size_t>(j - 1) * 3;
      const uint32_t got =
          uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 1])) << 8 | uint8_t(bmp[at]);
      const int n = (j == 3 && k == 2) ? 0 : colour[4 * (k - 1) + j];
      EXPECT_EQ(got, kit::palette_colour(n)) << j << "," << k;
    }
  EXPECT_EQ(kit::palette_colour(0), 0xFFFFFFu);
}

// The console program has no maps: nothing is drawn, no random number taken, no file written.
TEST_F(CellMaps, NoMapsInTheConsoleProgram) {
  cell_grid::make_grid(0, 1, 0, 1, 1, 1, 1);
  CELLS.NCFEL.fill(1);
  CELLS.NCCFEL.fill(1);
  CELLS.NCELLS = CELLS.SAMPLING_CELL_CAPACITY = CELLS.NCCELLS = CELLS.COLLISION_CELL_CAPACITY = 1;
  set_console_program(true);
  kit::clear_transcript();
  SHOW_SAMPLING_CELLS(0);
  SHOW_COLLISION_CELLS();
  EXPECT_TRUE(kit::transcript().empty());
  EXPECT_FALSE(std::filesystem::exists("DECELLS.BMP"));
  const float next = RF();
  reset_random();
  EXPECT_EQ(next, RF());
}

}  // namespace
