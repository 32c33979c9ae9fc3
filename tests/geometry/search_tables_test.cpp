#include "geometry/search_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geometry/cells.hpp"

namespace {

using Offset = std::pair<int, int>;  // (row offset, column offset)

class SearchTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CELLS.reset();
    set_search_tables();
  }
  static const Array2<int32_t>& ring(int L) {
    const Cells& c = CELLS;
    const Array2<int32_t>* rings[] = {&c.NEIGHBOR_LAYER_1, &c.NEIGHBOR_LAYER_2, &c.NEIGHBOR_LAYER_3,
                                      &c.NEIGHBOR_LAYER_4, &c.NEIGHBOR_LAYER_5, &c.NEIGHBOR_LAYER_6};
    return *rings[L - 1];
  }
  static Offset entry(int L, int m) { return {ring(L)(m, 1), ring(L)(m, 2)}; }
};

TEST_F(SearchTablesTest, RingsHoldEachDivisionOfTheirDistanceOnceCounterClockwise) {
  const std::vector<Offset> ring1 = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
  for (int m = 1; m <= 8; ++m) EXPECT_EQ(entry(1, m), ring1[m - 1]) << "ring 1 entry " << m;

  for (int L = 1; L <= 6; ++L) {
    ASSERT_EQ(ring(L).extent(1), 8 * L);
    ASSERT_EQ(ring(L).extent(2), 2);
    std::set<Offset> seen;
    for (int m = 1; m <= 8 * L; ++m) {
      const Offset e = entry(L, m);
      EXPECT_EQ(std::max(std::abs(e.first), std::abs(e.second)), L) << "ring " << L << " entry " << m;
      EXPECT_TRUE(seen.insert(e).second) << "ring " << L << " repeats entry " << m;
    }
    // From the division L rows below, turning counter-clockwise: each entry a step from the one
    // before, except around ring 4's exchanged entries 17 and 18.
    EXPECT_EQ(entry(L, 1), Offset(-L, 0));
    EXPECT_EQ(entry(L, 2), Offset(-L, 1));
    for (int m = 2; m <= 8 * L; ++m) {
      if (L == 4 && m >= 17 && m <= 19) continue;
      const Offset a = entry(L, m - 1), b = entry(L, m);
      EXPECT_EQ(std::abs(a.first - b.first) + std::abs(a.second - b.second), 1) << "ring " << L << " entry " << m;
    }
    EXPECT_EQ(entry(L, 8 * L), Offset(-L, -1));
  }
  EXPECT_EQ(entry(4, 16), Offset(4, 1));
  EXPECT_EQ(entry(4, 17), Offset(4, -1));
  EXPECT_EQ(entry(4, 18), Offset(4, 0));
  EXPECT_EQ(entry(4, 19), Offset(4, -2));
}

// The divisions (row, column offsets) that the straight segment from (x0, y0) to (x1, y1) passes
// through, the own division being [0, 1) x [0, 1) with x the column and y the row direction.
std::set<Offset> divisions_crossed(double x0, double y0, double x1, double y1) {
  // Cut the segment where it meets the grid lines; the middle of each piece names its division.
  std::vector<double> cuts = {0.0, 1.0};
  for (int k = -3; k <= 4; ++k) {
    if (x1 != x0) cuts.push_back((k - x0) / (x1 - x0));
    if (y1 != y0) cuts.push_back((k - y0) / (y1 - y0));
  }
  std::sort(cuts.begin(), cuts.end());
  std::set<Offset> out;
  for (size_t i = 1; i < cuts.size(); ++i) {
    const double a = std::max(cuts[i - 1], 0.0), b = std::min(cuts[i], 1.0);
    if (b <= a) continue;
    const double f = 0.5 * (a + b);
    out.insert({static_cast<int>(std::floor(y0 + f * (y1 - y0))), static_cast<int>(std::floor(x0 + f * (x1 - x0)))});
  }
  return out;
}

// Every division that a path from a point of the own division to a point of the neighbour can
// cross is among the slots, and every slot lies in the rectangle spanned by the two.
void check_slots(const Offset& neighbour, const std::vector<Offset>& slots, const char* table, int m) {
  SCOPED_TRACE(std::string(table) + " neighbour " + std::to_string(m));
  ASSERT_GE(slots.size(), 2u);
  EXPECT_EQ(slots[0], Offset(0, 0));
  EXPECT_EQ(slots[1], neighbour);
  std::set<Offset> listed(slots.begin(), slots.end());
  for (const Offset& s : slots) {
    EXPECT_LE(std::min(0, neighbour.first), s.first);
    EXPECT_GE(std::max(0, neighbour.first), s.first);
    EXPECT_LE(std::min(0, neighbour.second), s.second);
    EXPECT_GE(std::max(0, neighbour.second), s.second);
  }
  const double p[] = {0.001, 0.2, 0.5, 0.8, 0.999};
  for (double ax : p)
    for (double ay : p)
      for (double bx : p)
        for (double by : p)
          for (const Offset& d : divisions_crossed(ax, ay, neighbour.second + bx, neighbour.first + by))
            EXPECT_TRUE(listed.count(d)) << "path crosses (" << d.first << ", " << d.second << ")";
}

TEST_F(SearchTablesTest, SearchTablesNameEveryDivisionBetweenADivisionAndItsNeighbour) {
  const Cells& c = CELLS;
  for (int m = 1; m <= 8; ++m) {
    std::vector<Offset> slots;
    for (int j = 1; j <= 4; ++j)
      if (c.SEARCH_TABLE_B(m, j) < 5) slots.push_back({c.SEARCH_TABLE_B(m, j), c.SEARCH_TABLE_B(m + 8, j)});
    check_slots(entry(1, m), slots, "SEARCH_TABLE_B", m);
    // Across a side only the two divisions; a diagonal neighbour also the two at its corner.
    std::set<Offset> distinct(slots.begin(), slots.end());
    EXPECT_EQ(distinct.size(), m % 2 == 1 ? 2u : 4u) << "ring-1 neighbour " << m;
  }
  for (int m = 1; m <= 16; ++m) {
    std::vector<Offset> slots;
    for (int j = 1; j <= 7; ++j)
      if (c.SEARCH_TABLE_A(m, 2 * j - 1) < 5)
        slots.push_back({c.SEARCH_TABLE_A(m, 2 * j - 1), c.SEARCH_TABLE_A(m, 2 * j)});
    check_slots(entry(2, m), slots, "SEARCH_TABLE_A", m);
  }
  // The empty slots hold a row offset of 10.
  EXPECT_EQ(c.SEARCH_TABLE_B(1, 3), 10);
  EXPECT_EQ(c.SEARCH_TABLE_A(2, 13), 10);
}

}  // namespace
