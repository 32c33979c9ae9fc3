#include "geometry/cell_pairs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/free_format.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

using cell_grid::Points;

// The neighbour of slot k of cell n, from its pair.
int neighbour(int n, int k) {
  const Cells& c = CELLS;
  const int p = c.NEIGHBOR_PAIR(k, n);
  return c.CELL_PAIRS(1, p) == n ? c.CELL_PAIRS(2, p) : c.CELL_PAIRS(1, p);
}

std::array<int, 8> slots(int n) {
  std::array<int, 8> s{};
  for (int k = 1; k <= 8; ++k) s[k - 1] = neighbour(n, k);
  return s;
}

// The pair of cells a and b in either order, 0 when there is none.
int pair_of(int a, int b) {
  const Cells& c = CELLS;
  for (int p = 1; p <= c.NPAIR; ++p)
    if ((c.CELL_PAIRS(1, p) == a && c.CELL_PAIRS(2, p) == b) || (c.CELL_PAIRS(1, p) == b && c.CELL_PAIRS(2, p) == a))
      return p;
  return 0;
}

// Sampling cells with their reference points on a grid of unit divisions, then the pairs.
void pairs_of(int nx, int ny, const Points& points) {
  cell_grid::make_grid(0, static_cast<float>(nx), 0, static_cast<float>(ny), nx, ny, 1);
  cell_grid::set_sampling_nodes(points);
  kit::clear_transcript();
  SET_CELL_PAIRS();
}

// Cell 1 in division (5, 5) of a 9 by 9 grid, one cell in each ring-1 division (cells 2 to 9 in
// table order), two in the ring-2 division (5, 3). The ring-1 cells fill the slots in order; the
// farthest of them, cell 5 (d2 = 3.125), sets the bound. Cell 10, exactly as far, changes nothing;
// cell 11 (d2 = 1.890625) takes the first slot that holds a farther cell: slot 2 with cell 3
// (2.125), not slot 4 with the farthest.
TEST(CellPairs, SlotsFromTheNearRingsAndTheReplacementRule) {
  const Points points = {{4.25f, 4.25f},                                              // 1
                         {4.5f, 3.5f},   {5.5f, 3.5f},   {5.5f, 4.5f}, {5.5f, 5.5f},  // 2 .. 5
                         {4.5f, 5.5f},   {3.5f, 5.5f},   {3.5f, 4.5f}, {3.5f, 3.5f},  // 6 .. 9
                         {2.5f, 4.5f},   {2.875f, 4.25f}};                            // 10, 11
  pairs_of(9, 9, points);
  EXPECT_EQ(slots(1), (std::array<int, 8>{2, 11, 4, 5, 6, 7, 8, 9}));
  // Cell 10 lists cell 1, which does not list it: their pair belongs to cell 10.
  const int p = pair_of(1, 10);
  ASSERT_NE(p, 0);
  EXPECT_EQ(CELLS.CELL_PAIRS(1, p), 10);
  EXPECT_EQ(CELLS.CELL_PAIRS(2, p), 1);
  // Cells that list each other share one pair, which the lower-numbered cell created.
  const int q = pair_of(1, 2);
  EXPECT_EQ(CELLS.CELL_PAIRS(1, q), 1);
  EXPECT_EQ(CELLS.NEIGHBOR_PAIR(1, 1), q);
  const std::array<int, 8> of_2 = slots(2);
  const long k = std::find(of_2.begin(), of_2.end(), 1) - of_2.begin();
  ASSERT_LT(k, 8);
  EXPECT_EQ(CELLS.NEIGHBOR_PAIR(k + 1, 2), q);
  EXPECT_EQ(CELLS.PAIR_VALUE(q), std::sqrt(0.625f));
}

// Fewer than eight after ring 4: ring 5 fills the free slots in its order, and ring 6 is not
// searched once they are full, although its cell lies nearer than a ring-5 one.
TEST(CellPairs, OuterRingsOnlyFillFreeSlots) {
  // Cell 1 in division (8, 8) of 15 by 15; cells 2 to 4 in ring 1; cells 5 to 9 in ring 5
  // (cell 9 at a corner, d2 = 50); cell 10 in ring 6 (d2 = 36).
  const Points points = {{7.5f, 7.5f}, {7.5f, 6.5f},  {8.5f, 7.5f},  {7.5f, 8.5f}, {7.5f, 2.5f},
                         {9.5f, 2.5f}, {12.5f, 7.5f}, {7.5f, 12.5f}, {2.5f, 2.5f}, {7.5f, 1.5f}};
  pairs_of(15, 15, points);
  EXPECT_EQ(slots(1), (std::array<int, 8>{2, 3, 4, 5, 6, 7, 8, 9}));
  // Cell 10 itself lists cell 1.
  EXPECT_EQ(CELLS.CELL_PAIRS(1, pair_of(1, 10)), 10);
}

// A cell with three neighbours repeats its first in slots 4 to 8, which share that neighbour's
// pair; four cells at the corners of a unit square make six pairs, numbered in the order met:
// cell 1 meets its ring-1 neighbours (0, 1), (1, 1), (1, 0), that is cells 2, 4, 3.
TEST(CellPairs, FewNeighboursRepeatTheFirst) {
  pairs_of(4, 4, {{1.5f, 1.5f}, {2.5f, 1.5f}, {1.5f, 2.5f}, {2.5f, 2.5f}});
  EXPECT_EQ(slots(1), (std::array<int, 8>{2, 4, 3, 2, 2, 2, 2, 2}));
  for (int k = 4; k <= 8; ++k) EXPECT_EQ(CELLS.NEIGHBOR_PAIR(k, 1), CELLS.NEIGHBOR_PAIR(1, 1));
  const Cells& c = CELLS;
  ASSERT_EQ(c.NPAIR, 6);
  EXPECT_EQ(c.MPAIR, 24);
  const int expected[6][2] = {{1, 2}, {1, 4}, {1, 3}, {2, 4}, {2, 3}, {3, 4}};
  for (int p = 1; p <= 6; ++p) {
    EXPECT_EQ(c.CELL_PAIRS(1, p), expected[p - 1][0]) << p;
    EXPECT_EQ(c.CELL_PAIRS(2, p), expected[p - 1][1]) << p;
  }
  // Four sides of 1 and two diagonals of sqrt 2.
  const std::vector<std::string> log = diag_log().recorded();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0],
            FreeFormatLine("Number of cell pairs", int32_t{6}, " the dimensioned maximum is", int32_t{24}).lines()[0]);
  EXPECT_EQ(log[1].substr(0, 41), " The average spacing of cell neighbors is");
  EXPECT_FLOAT_EQ(std::stof(log[1].substr(41)), static_cast<float>((4 + 2 * std::sqrt(2.0)) / 6));
  // Dialog 200 is on the screen while the pairs are set.
  const std::vector<std::string>& t = kit::transcript();
  ASSERT_GE(t.size(), 5u);
  EXPECT_EQ(t[0], "dialog_load 200");
  EXPECT_EQ(t[2], "dialog_show_modeless 200 2 40 0");
  EXPECT_EQ(t.back(), "dialog_unload 200");
}

// The average spacing is the sum of the pair distances in metres, summed one pair after the
// other in a 4-byte real as the log line's value is, divided by the number of pairs. With
// thousands of pairs of irregular length the 4-byte sum differs from an exact one in the digits
// that the log line shows.
TEST(CellPairs, AverageSpacingSummedInFourByteReals) {
  Points points;
  for (int r = 1; r <= 40; ++r)
    for (int q = 1; q <= 40; ++q) {
      const float k = static_cast<float>(r * 40 + q);
      points.push_back({static_cast<float>(q) - 0.5f + 0.3f * std::sin(k),
                        static_cast<float>(r) - 0.5f + 0.3f * std::cos(1.7f * k)});
    }
  cell_grid::make_grid(0, 40, 0, 40, 40, 40, 1);
  cell_grid::set_sampling_nodes(points);
  DATA_SET.SCALE_FACTOR = 7.0f;
  SET_CELL_PAIRS();
  const Cells& c = CELLS;
  float sum = 0.0f;
  double exact = 0.0;
  for (int p = 1; p <= c.NPAIR; ++p) {
    sum += c.PAIR_VALUE(p) / 7.0f;
    exact += c.PAIR_VALUE(p) / 7.0;
  }
  const std::string in_four_bytes =
      FreeFormatLine("The average spacing of cell neighbors is", sum / static_cast<float>(c.NPAIR)).lines()[0];
  const std::string from_exact_sum =
      FreeFormatLine("The average spacing of cell neighbors is", static_cast<float>(exact / c.NPAIR)).lines()[0];
  ASSERT_NE(in_four_bytes, from_exact_sum);  // the case tells the two sums apart
  ASSERT_FALSE(diag_log().recorded().empty());
  EXPECT_EQ(diag_log().recorded().back(), in_four_bytes);
}

// A single sampling cell has no neighbour in six rings.
TEST(CellPairs, ACellWithoutNeighboursStops) {
  cell_grid::make_grid(0, 3, 0, 3, 3, 3, 1);
  cell_grid::set_sampling_nodes({{1.5f, 1.5f}});
  EXPECT_EQ(cell_grid::stop_reason([] { SET_CELL_PAIRS(); }), "a sampling cell without neighbours in six layers");
  EXPECT_EQ(diag_log().recorded(), FreeFormatLine("No adjacent cells in six layers, cell", int32_t{1}).lines());
}

// Forty cells on a line, one unit apart, in one division: cell n meets the cells in number order
// and keeps, by the replacement rule, n - 1 and the seven cells above it, which list n only when
// they are n + 1. Nearly seven new pairs per cell exceed the 6 x 40 of MPAIR.
TEST(CellPairs, MorePairsThanMpairStop) {
  Points points;
  for (int n = 1; n <= 40; ++n) points.push_back({static_cast<float>(n), 1.0f});
  cell_grid::make_grid(0, 64, 0, 64, 1, 1, 1);
  cell_grid::set_sampling_nodes(points);
  EXPECT_EQ(cell_grid::stop_reason([] { SET_CELL_PAIRS(); }), "more cell pairs than MPAIR");
  EXPECT_EQ(diag_log().recorded(), FreeFormatLine("NPAIR exceeds MPAIR").lines());
  EXPECT_EQ(CELLS.NPAIR, 240);
}

}  // namespace
