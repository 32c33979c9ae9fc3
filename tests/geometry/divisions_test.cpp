#include "geometry/divisions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "geometry/surfaces.hpp"
#include "tests/geometry/case_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using Division = std::pair<int, int>;  // (row, column)

// The intervals listed in division (r, c), checking that the slots are filled from the first
// without gaps and that no interval stands twice.
std::set<int> intervals_in(int r, int c) {
  std::set<int> out;
  bool gap = false;
  for (int slot = 1; slot <= GEOMETRY.MNSEG; ++slot) {
    const int l = GEOMETRY.IASS(slot, r, c);
    if (l == 0) {
      gap = true;
      continue;
    }
    EXPECT_FALSE(gap) << "slot after an empty one in " << r << "," << c;
    EXPECT_TRUE(out.insert(l).second) << "interval " << l << " twice in " << r << "," << c;
  }
  return out;
}

// The divisions that list interval l.
std::set<Division> divisions_of(int l) {
  std::set<Division> out;
  for (int r = 1; r <= GEOMETRY.NUM_Y_DIVISIONS; ++r)
    for (int c = 1; c <= GEOMETRY.NUM_X_DIVISIONS; ++c)
      if (intervals_in(r, c).count(l)) out.insert({r, c});
  return out;
}

class SetDivisions : public ::testing::Test {
  TempWorkDir dir_;  // the later stages write their check files here
};

TEST_F(SetDivisions, NoSurfacesGivesLevel100Everywhere) {
  set_up_divisions({});
  EXPECT_EQ(GEOMETRY.NUM_CUT_DIVISIONS, 0);
  EXPECT_EQ(GEOMETRY.MNSEG, 2);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) {
      EXPECT_EQ(GEOMETRY.DIVISION_STATE(1, r, c), 100);
      EXPECT_EQ(GEOMETRY.DIVISION_STATE(2, r, c), 0);
    }
}

// The divisions of a 4 by 4 grid over the unit square that each interval meets.
TEST_F(SetDivisions, DivisionsMetByAnInterval) {
  struct Row {
    const char* what;
    TestSurface surface;
    int line;
    std::set<Division> want;
  };
  const Row rows[] = {
      // A vertical interval well inside column 1: its own column from row to row.
      {"vertical", {{{0.1f, 0}, {0.1f, 0.6f}, {0.2f, 1}}}, 1, {{1, 1}, {2, 1}, {3, 1}}},
      // Beginning exactly on the division line x = 0.5: the division on the other side too.
      {"starts on a grid line", {{{0.5f, 0.6f}, {0.7f, 0.6f}, {0.6f, 0.9f}, {0.5f, 0.6f}}}, 1, {{3, 2}, {3, 3}}},
      // Along the division line y = 0.5: the rows on both sides along the whole interval.
      {"along a grid line", {{{0.7f, 0}, {0.7f, 0.5f}, {0.3f, 0.5f}, {0.3f, 0}}}, 2, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
      // Through the grid nodes on the diagonal: all four divisions around each node.
      {"through grid nodes",
       {{{0.1f, 0}, {0.1f, 0.1f}, {0.9f, 0.9f}, {0.9f, 1}}},
       2,
       {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {3, 4}, {4, 3}, {4, 4}}},
  };
  for (const Row& row : rows) {
    set_up_divisions({row.surface});
    EXPECT_EQ(divisions_of(row.line), row.want) << row.what;
  }
}

TEST_F(SetDivisions, CutDivisionsNumberedAndSlotsGrown) {
  // A wall down column 1 (interval 1), then a small triangle wholly inside division (2, 2)
  // (intervals 2 to 4), which needs a third slot.
  set_up_divisions({{{{0.1f, 0}, {0.1f, 1}}}, {{{0.3f, 0.3f}, {0.4f, 0.3f}, {0.35f, 0.4f}, {0.3f, 0.3f}}}});
  const Geometry& g = GEOMETRY;
  EXPECT_EQ(g.MNSEG, 3);
  const std::vector<std::string>& log = diag_log().recorded();
  const std::string grown =
      FreeFormatLine("MNSEG extended to", int32_t{3}, " division", int32_t{2}, int32_t{2}).lines()[0];
  EXPECT_EQ(std::count(log.begin(), log.end(), grown), 1);
  EXPECT_EQ(intervals_in(2, 2), (std::set<int>{2, 3, 4}));
  EXPECT_EQ(g.NUM_CUT_DIVISIONS, 5);
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(intervals_in(r, 1), std::set<int>{1});  // kept through the growth
    EXPECT_EQ(g.DIVISION_STATE(2, r, 1), r);          // numbered in row order
  }
  EXPECT_EQ(g.DIVISION_STATE(2, 2, 2), 5);
  EXPECT_EQ(g.DIVISION_STATE(2, 3, 3), 0);
}

}  // namespace
