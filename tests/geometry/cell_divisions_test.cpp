#include "geometry/cell_divisions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/geometry/cell_grid.hpp"

namespace {

using cell_grid::Points;

// 3 by 2 divisions over x 0..3, y 0..2.
class CellDivisionsTest : public ::testing::Test {
 protected:
  void SetUp() override { cell_grid::make_grid(0, 3, 0, 2, 3, 2, 2); }
  // (count, start) of every division in row order, from slots s and s + 1.
  static std::vector<std::pair<int, int>> lists(int s) {
    std::vector<std::pair<int, int>> v;
    for (int r = 1; r <= 2; ++r)
      for (int c = 1; c <= 3; ++c)
        v.push_back({GEOMETRY.DIVISION_STATE(s, r, c), GEOMETRY.DIVISION_STATE(s + 1, r, c)});
    return v;
  }
};

const Points kNodes = {
    {2.5f, 1.5f},  // 1: division (2, 3)
    {0.5f, 0.5f},  // 2: (1, 1)
    {3.0f, 2.0f},  // 3: on the upper corner of the rectangle: (2, 3)
    {1.0f, 0.5f},  // 4: on the edge between columns 1 and 2: column 2
    {-5.0f, 10},   // 5: outside, nearest edge division (2, 1)
    {2.2f, 1.9f},  // 6: (2, 3)
};
const std::vector<std::pair<int, int>> kLists = {{1, 0}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {3, 3}};
const std::vector<int> kOrder = {2, 4, 5, 1, 3, 6};

TEST_F(CellDivisionsTest, NodesAreListedByDivisionInRowOrderAndIncreasingNumber) {
  for (int c = 1; c <= 3; ++c) GEOMETRY.DIVISION_STATE(1, 1, c) = 100 + c;
  cell_grid::set_sampling_nodes(kNodes);
  EXPECT_EQ(lists(3), kLists);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(CELLS.ICELL(2, i), kOrder[i - 1]) << "entry " << i;

  // The collision twin fills its own slots and list and touches nothing else.
  cell_grid::set_collision_nodes({{0.1f, 1.1f}, {0.2f, 0.2f}});
  EXPECT_EQ(lists(5), (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {0, 1}, {1, 1}, {0, 2}, {0, 2}}));
  EXPECT_EQ(CELLS.ICCELL(3, 1), 2);
  EXPECT_EQ(CELLS.ICCELL(3, 2), 1);
  EXPECT_EQ(lists(3), kLists);
  EXPECT_EQ(GEOMETRY.DIVISION_STATE(1, 1, 2), 102);
  EXPECT_EQ(CELLS.ICCELL(4, 1), 0);

  // A new node set replaces the old lists entirely.
  cell_grid::set_sampling_nodes({});
  for (const auto& l : lists(3)) EXPECT_EQ(l, (std::pair<int, int>{0, 0}));
}

TEST_F(CellDivisionsTest, MoreNodesThanListEntriesStops) {
  cell_grid::set_sampling_nodes(kNodes);
  CELLS.NCELLS = 7;
  const std::string reason = cell_grid::stop_reason([] { SAMPLING_CELL_DIVISIONS(); });
  EXPECT_NE(reason.find("ICELL"), std::string::npos) << reason;
  ASSERT_FALSE(diag_log().recorded().empty());
  EXPECT_NE(diag_log().recorded().back().find("CELL NODES"), std::string::npos);
}

}  // namespace
