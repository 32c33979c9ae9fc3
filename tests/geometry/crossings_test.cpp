#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "kit/session.hpp"
#include "tests/geometry/case_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

std::string lines_of(const std::vector<FreeFormatLine>& writes) {
  std::string out;
  for (const FreeFormatLine& w : writes) out += w.text();
  return out;
}

int level(int r, int c) { return GEOMETRY.DIVISION_STATE(1, r, c); }
int serial(int r, int c) { return GEOMETRY.DIVISION_STATE(2, r, c); }

class Crossings : public ::testing::Test {
 protected:
  TempWorkDir dir_;
};

TEST_F(Crossings, NoSurfaces) {
  set_up_divisions({}, 2);
  EXPECT_EQ(read_file("DINT.TXT"), "");
  std::vector<FreeFormatLine> w{FreeFormatLine("  ROW    COLUMN")};
  for (int32_t r = 1; r <= 2; ++r)
    for (int32_t c = 1; c <= 2; ++c) w.push_back(FreeFormatLine(" ", r, c, " IS LEVEL", int32_t{100}));
  EXPECT_EQ(read_file("DIVS.TXT"), lines_of(w));
  EXPECT_EQ(GEOMETRY.MAX_LEVEL, 1);
}

// A straight wall up x = 0.6 through column 3 of a 4 by 4 grid, the flow toward larger x.
TEST_F(Crossings, StraightWallThroughAColumn) {
  set_up_divisions({{{{0.6f, 0}, {0.6f, 1}}}});
  const Geometry& g = GEOMETRY;
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(level(r, 1), -1);
    EXPECT_EQ(level(r, 2), -1);
    EXPECT_EQ(level(r, 3), 0);
    EXPECT_EQ(level(r, 4), 1);
    const int k = serial(r, 3);
    EXPECT_EQ(g.LEVC(1, k), -1);
    EXPECT_EQ(g.LEVC(2, k), -1);
    EXPECT_EQ(g.LEVC(3, k), 1);
    EXPECT_EQ(g.LEVC(4, k), 1);
  }
  EXPECT_EQ(g.MAX_LEVEL, 1);
  // Division (2, 3): the wall enters the flow side at the top (key DH + 0.1) and leaves it at
  // the bottom (key 2 DH + DW + 0.15).
  const int k = serial(2, 3);
  ASSERT_EQ(g.CROSSING_COUNT(k), 2);
  EXPECT_FLOAT_EQ(g.CROSSING_KEY(1, k), 0.35f);
  EXPECT_FLOAT_EQ(g.CROSSING_KEY(2, k), 0.9f);
  EXPECT_EQ(g.CROSSING_LIST(2, 1, k), 1);
  EXPECT_EQ(g.CROSSING_LIST(3, 1, k), 2);
  EXPECT_EQ(g.CROSSING_LIST(2, 2, k), -1);
  EXPECT_EQ(g.CROSSING_LIST(3, 2, k), 4);

  // DIVS.TXT: a corner-code write takes 88 columns, so its fourth code stands alone.
  const std::string divs = read_file("DIVS.TXT");
  const std::string cut =
      FreeFormatLine(" ", int32_t{2}, int32_t{3}, " CORNER CODES", int32_t{-1}, int32_t{-1}, int32_t{1}, int32_t{1})
          .text();
  EXPECT_NE(divs.find(cut), std::string::npos);
  EXPECT_EQ(
      FreeFormatLine(" ", int32_t{2}, int32_t{3}, " CORNER CODES", int32_t{-1}, int32_t{-1}, int32_t{1}, int32_t{1})
          .lines()
          .back(),
      "           1");
  EXPECT_NE(divs.find(FreeFormatLine(" ", int32_t{1}, int32_t{1}, " OUTSIDE FLOW").text()), std::string::npos);

  // DINT.TXT, the block of division (1, 3), the first cut division met.
  const int k1 = serial(1, 3);
  const std::vector<FreeFormatLine> block{
      FreeFormatLine("ROW", int32_t{1}, " COLUMN", int32_t{3}),
      FreeFormatLine("INITIAL LEV0"),
      FreeFormatLine(int32_t{-10}, int32_t{-10}, int32_t{-10}, int32_t{-10}),
      FreeFormatLine("BEFORE SORTING", int32_t{2}, " POINTS"),
      FreeFormatLine(g.CROSSING_KEY(1, k1), int32_t{1}, int32_t{1}, int32_t{2}),
      FreeFormatLine(g.CROSSING_KEY(2, k1), int32_t{1}, int32_t{-1}, int32_t{4}),
      FreeFormatLine("ROW", int32_t{1}, " COLUMN", int32_t{3}),
      FreeFormatLine("BEFORE REDUCTION", int32_t{2}, " POINTS"),
      FreeFormatLine(g.CROSSING_KEY(1, k1), int32_t{1}, int32_t{1}, int32_t{2}),
      FreeFormatLine(g.CROSSING_KEY(2, k1), int32_t{1}, int32_t{-1}, int32_t{4}),
      FreeFormatLine("AFTER REDUCTION", int32_t{2}, " POINTS"),
      FreeFormatLine(g.CROSSING_KEY(1, k1), int32_t{1}, int32_t{1}, int32_t{2}),
      FreeFormatLine(g.CROSSING_KEY(2, k1), int32_t{1}, int32_t{-1}, int32_t{4}),
  };
  EXPECT_EQ(read_file("DINT.TXT").substr(0, lines_of(block).size()), lines_of(block));
}

// A closed body, anticlockwise so that the flow lies outside: the divisions wholly inside it
// are outside the flow.
TEST_F(Crossings, ClosedBody) {
  set_up_divisions({{{{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}, {0.2f, 0.2f}}}}, 8);
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      const bool inside = r >= 3 && r <= 6 && c >= 3 && c <= 6;
      const bool edge = (r == 2 || r == 7) && c >= 2 && c <= 7;
      const bool side = (c == 2 || c == 7) && r >= 2 && r <= 7;
      if (inside)
        EXPECT_EQ(level(r, c), -1) << r << "," << c;
      else if (edge || side)
        EXPECT_EQ(level(r, c), 0) << r << "," << c;
      else
        EXPECT_GE(level(r, c), 1) << r << "," << c;
    }
  EXPECT_NE(read_file("DIVS.TXT").find(FreeFormatLine(" ", int32_t{4}, int32_t{4}, " OUTSIDE FLOW").text()),
            std::string::npos);
}

// A surface exactly through the grid node (0.5, 0.5), corner 3 of division (2, 2): the corner
// keeps code 0 and the two points found there move 3 TOL to either side of its key.
TEST_F(Crossings, SurfaceThroughACorner) {
  set_up_divisions({{{{0.3f, 0}, {0.7f, 1}}}});
  const Geometry& g = GEOMETRY;
  const int k = serial(2, 2);
  EXPECT_EQ(g.LEVC(3, k), 0);
  ASSERT_EQ(g.CROSSING_COUNT(k), 3);  // the node from side 2 and from side 3, then side 4
  const float corner = 0.5f, shift = 3.0f * 3.0E-5f;
  EXPECT_NEAR(g.CROSSING_KEY(1, k), corner - shift, 2e-6);
  EXPECT_NEAR(g.CROSSING_KEY(2, k), corner + shift, 2e-6);
  EXPECT_EQ(g.CROSSING_LIST(3, 1, k), 2);
  EXPECT_EQ(g.CROSSING_LIST(5, 1, k), 1);
  EXPECT_EQ(g.CROSSING_LIST(3, 2, k), 3);
  EXPECT_EQ(g.CROSSING_LIST(5, 2, k), -1);
  EXPECT_EQ(g.CROSSING_LIST(3, 3, k), 4);
}

TEST_F(Crossings, JunctionOfTwoIntervalsOnADivisionSide) {
  // Passing through y = 0.5 at a vertex: of the two equal keys the first found (interval 1)
  // stays.
  set_up_divisions({{{{0.6f, 0}, {0.6f, 0.5f}, {0.6f, 1}}}});
  int k = serial(2, 3);
  ASSERT_EQ(GEOMETRY.CROSSING_COUNT(k), 2);
  EXPECT_EQ(GEOMETRY.CROSSING_LIST(1, 1, k), 1);
  EXPECT_EQ(GEOMETRY.CROSSING_LIST(3, 1, k), 2);

  // Touching y = 0.5 from below and turning back: both stay on side 4 of division (3, 3),
  // ordered along the side (toward smaller x) by their far ends.
  set_up_divisions({{{{0.6f, 0}, {0.65f, 0.5f}, {0.7f, 0}}}});
  k = serial(3, 3);
  ASSERT_EQ(GEOMETRY.CROSSING_COUNT(k), 2);
  EXPECT_EQ(GEOMETRY.CROSSING_LIST(1, 1, k), 2);
  EXPECT_EQ(GEOMETRY.CROSSING_LIST(1, 2, k), 1);
}

// A wall passing 1.5E-5 above the node (0.5, 0.5) and crossing y = 0.5 only 1.5E-3 further
// right: division (2, 2) below the node is marked by the near-node test but finds one crossing
// point, within TOL of its corner 3.
TEST_F(Crossings, SingleCrossingEndsTheSetUp) {
  kit::set_transcript_recording(true);
  TestCase t;
  t.surfaces = {{{{0, 0.505015f}, {1, 0.495015f}}}};
  load_case(t);
  kit::set_transcript_recording(true);
  SET_SURFACES();
  diag_log().clear_recorded();
  try {
    SET_DIVISIONS();
    FAIL() << "the set-up went on";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::error);
  }
  const std::vector<std::string> want = {
      FreeFormatLine("WARNING- SINGLE INTERACTION WITH DIVISION", int32_t{2}, int32_t{2}).lines()[0],
      FreeFormatLine("X1,Y1,X2,Y2", 0.25f, 0.25f, 0.5f, 0.5f).lines()[0]};
  EXPECT_EQ(diag_log().recorded(), want);
  bool shown = false;
  for (const std::string& l : kit::transcript())
    if (l.find("196") != std::string::npos) shown = true;
  EXPECT_TRUE(shown);
}

}  // namespace
