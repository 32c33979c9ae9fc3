// Node placement of the cell adaptions on small grids whose old sampling cells are the
// divisions themselves, so that the molecules a division expects are the mean molecule count
// given to its cell.
#include "core/cell_adaption.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "core/continued_run_dialogs.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "tests/geometry/cell_grid.hpp"
#include "tests/support/param_names.hpp"

namespace {

// A row of divisions of 1 x 1 with 10 x 10 elements; division k is old sampling cell k (volume
// 1) expecting expected[k - 1] molecules, each cell of the given density; every element lies in
// old collision cell 1. NM molecules are held.
void make_row(const std::vector<float>& expected, float density, int32_t nm) {
  const int nx = static_cast<int>(expected.size());
  cell_grid::make_grid(0.0f, static_cast<float>(nx), 0.0f, 1.0f, nx, 1, 10);
  diag_log().set_recording(true);
  Cells& c = CELLS;
  c.NCCFEL.fill(1);
  for (int col = 1; col <= nx; ++col)
    for (int er = 1; er <= 10; ++er)
      for (int ec = 1; ec <= 10; ++ec) c.NCFEL(1, col, er, ec) = col;
  c.NCELLS = c.SAMPLING_CELL_CAPACITY = nx;
  c.CELL.allocate(7, nx);
  SAMPLES.CELL_PROPS.allocate(Dim(0, 23), nx);
  for (int k = 1; k <= nx; ++k) {
    c.CELL(CELL_VOLUME, k) = 1.0f;
    SAMPLES.CELL_PROPS(13, k) = expected[k - 1];
    SAMPLES.CELL_PROPS(4, k) = density;
  }
  MOLECULES.NM = nm;
}

// The division column and the element (column, row) whose centre node n sits on; -1 when it
// sits on none.
struct Spot {
  int col, ec, er;
  bool operator<(const Spot& o) const { return std::tie(col, ec, er) < std::tie(o.col, o.ec, o.er); }
};
Spot spot(int32_t n) {
  const float x = CELLS.XNCL(n), y = CELLS.YNCL(n);
  const int col = static_cast<int>(std::floor(x)) + 1;
  const int ec = static_cast<int>(std::floor((x - static_cast<float>(col - 1)) * 10.0f)) + 1;
  const int er = static_cast<int>(std::floor(y * 10.0f)) + 1;
  const bool centre = std::fabs(x - (static_cast<float>(col - 1) + (static_cast<float>(ec) - 0.5f) * 0.1f)) < 1e-5f &&
                      std::fabs(y - (static_cast<float>(er) - 0.5f) * 0.1f) < 1e-5f;
  return centre ? Spot{col, ec, er} : Spot{-1, -1, -1};
}

struct Case {
  const char* what;
  std::vector<float> expected;  // molecules expected in each division
  float target;
  int32_t nm;
  std::vector<int32_t> nodes;                         // nodes given to each division
  int32_t capacity;                                   // of the node arrays afterwards
  std::vector<std::pair<float, float>> centre_nodes;  // nodes at division centres
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class NodePlacement : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { kit::reset(); }
};

TEST_P(NodePlacement, GivesEachDivisionItsNodes) {
  const Case& c = GetParam();
  make_row(c.expected, 1.0f, c.nm);
  Array2<int32_t> dediv;
  place_adapted_nodes(CellNetwork::collision, c.target, dediv);
  const Cells& cells = CELLS;
  int32_t total = 0;
  for (size_t k = 0; k < c.nodes.size(); ++k) {
    EXPECT_EQ(dediv(1, static_cast<int32_t>(k) + 1), c.nodes[k]) << c.what << ", division " << k + 1;
    total += c.nodes[k];
  }
  ASSERT_EQ(cells.NCCELLS, total) << c.what;
  EXPECT_EQ(cells.COLLISION_CELL_CAPACITY, c.capacity) << c.what;
  EXPECT_EQ(static_cast<int32_t>(cells.XNCL.size()), c.capacity) << c.what;

  // Nodes at division centres, the others each on an element centre of its own division, never
  // two on one element.
  std::set<Spot> taken;
  std::vector<int32_t> per_division(c.nodes.size(), 0);
  int32_t centres = 0;
  for (int32_t n = 1; n <= cells.NCCELLS; ++n) {
    bool centre = false;
    for (const auto& [x, y] : c.centre_nodes) centre = centre || (cells.XNCL(n) == x && cells.YNCL(n) == y);
    if (centre) {
      ++centres;
      continue;
    }
    const Spot s = spot(n);
    ASSERT_GE(s.col, 1) << c.what << ", node " << n << " on no element centre";
    EXPECT_TRUE(taken.insert(s).second) << c.what << ", two nodes on one element";
    ++per_division[s.col - 1];
  }
  EXPECT_EQ(centres, static_cast<int32_t>(c.centre_nodes.size())) << c.what;
  if (c.centre_nodes.empty()) {
    for (size_t k = 0; k < c.nodes.size(); ++k)
      EXPECT_EQ(per_division[k], c.nodes[k]) << c.what << ", division " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodePlacement,
    ::testing::Values(
        // 0.4 + 0.4 + 0.4 gives the third division its node; the first, with no neighbour
        // holding a node, then gets one at its centre; the second has the third beside it.
        Case{"fractions carried", {0.4f, 0.4f, 0.4f}, 1.0f, 1000, {1, 0, 1}, 1100, {{0.5f, 0.5f}}},
        // At least as many nodes as elements: one on each.
        Case{"n above K", {150.0f}, 1.0f, 1000, {100}, 1100, {}},
        Case{"n equal to K", {100.0f}, 1.0f, 1000, {100}, 1100, {}},
        Case{"n below K", {60.0f, 5.0f}, 1.0f, 1000, {60, 5}, 1100, {}},
        // Target 8, 1,000 molecules: trunc(1.1 x 1000 / 8) = 137 entries. No division expects a
        // molecule: the first and the third, each without a neighbour holding a node, get one
        // at their centres.
        Case{"empty divisions", {0.0f, 0.0f, 0.0f}, 8.0f, 1000, {1, 0, 1}, 137, {{0.5f, 0.5f}, {2.5f, 0.5f}}},
        // A capacity of trunc(0.11) = 0 starts at 1 and grows by one entry for the second node.
        Case{"capacity below one", {0.0f, 0.0f, 0.0f}, 100.0f, 10, {1, 0, 1}, 2, {{0.5f, 0.5f}, {2.5f, 0.5f}}}),
    [](const ::testing::TestParamInfo<Case>& i) { return case_name(i.param.what); });

// With no density in the division every draw is refused (p = 0) until the 1001st, which is taken:
// each node costs 1001 pairs of random numbers, and nothing else draws.
TEST(NodePlacementDraws, ZeroDensityTakesEachNodeAtItsThousandAndFirstTry) {
  make_row({3.0f}, 0.0f, 1000);
  reset_random();
  Array2<int32_t> dediv;
  place_adapted_nodes(CellNetwork::sampling, 1.0f, dediv);
  ASSERT_EQ(CELLS.NCELLS, 3);
  const float next = RF();
  reset_random();
  for (int k = 0; k < 3 * 2 * 1001; ++k) RF();
  EXPECT_EQ(next, RF());
  kit::reset();
}

// The layers of 10 x 10 candidates close on the innermost 2 x 2 elements (five rings from the
// edge): a division's single node lies there, wherever the draw falls.
TEST(NodePlacementDraws, ASingleNodeLiesFarthestFromTheEdge) {
  for (int trial = 0; trial < 20; ++trial) {
    make_row({1.0f}, 1.0f, 1000);
    for (int k = 0; k < trial; ++k) RF();  // a different draw each trial
    Array2<int32_t> dediv;
    place_adapted_nodes(CellNetwork::collision, 1.0f, dediv);
    ASSERT_EQ(CELLS.NCCELLS, 1);
    const Spot s = spot(1);
    EXPECT_TRUE(s.ec >= 5 && s.ec <= 6 && s.er >= 5 && s.er <= 6) << s.ec << ", " << s.er;
    kit::reset();
  }
}

// The node arrays grow by a tenth, and by one entry where a tenth is less than one.
TEST(NodeArrays, GrowKeepingTheirNodes) {
  cell_grid::reset_all();
  diag_log().set_recording(true);
  Cells& c = CELLS;
  for (const auto& [from, to] : std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {9, 10}, {10, 11}, {137, 150}}) {
    c.COLLISION_CELL_CAPACITY = from;
    c.XNCL.allocate(from);
    c.YNCL.allocate(from);
    for (int32_t n = 1; n <= from; ++n) c.XNCL(n) = static_cast<float>(n), c.YNCL(n) = -static_cast<float>(n);
    EXTEND_XNCL_COLL();
    EXPECT_EQ(c.COLLISION_CELL_CAPACITY, to);
    ASSERT_EQ(static_cast<int32_t>(c.XNCL.size()), to);
    EXPECT_EQ(c.XNCL(from), static_cast<float>(from));
    EXPECT_EQ(c.YNCL(from), -static_cast<float>(from));
    EXPECT_EQ(c.XNCL(to), 0.0f);
    EXPECT_EQ(diag_log().recorded().back(),
              " XNCL,YNCL extended to" + std::string(12 - std::to_string(to).size(), ' ') + std::to_string(to));
  }
  kit::reset();
}

// The recommended targets: the sampling target in 4-byte reals (integer division would make
// the truncation idle), the collision target 8 only once collisions dominate.
TEST(AdaptionTargets, AreRecommendedFromTheRun) {
  reset_all_records();
  for (const auto& [nm, target] : std::vector<std::pair<int32_t, int32_t>>{{0, 24}, {1000000, 36}, {3000000, 60}}) {
    MOLECULES.NM = nm;
    EXPECT_EQ(recommended_sampling_target(), target) << nm;
  }
  struct Row {
    double entries, collisions;
    int32_t nm, target;
  };
  for (const Row& r :
       {Row{10, 1000, 100, 8}, Row{10, 999, 100, 30}, Row{1001, 1000, 10, 30}, Row{1000, 1000, 100, 8}}) {
    RUN_STATE.ENTRY_COUNT = r.entries;
    RUN_STATE.COLLISION_COUNT = r.collisions;
    MOLECULES.NM = r.nm;
    EXPECT_EQ(recommended_collision_target(), r.target) << r.entries << " " << r.collisions << " " << r.nm;
  }
}

// A target below 1 shows the dialog again; the field comes preset to the recommended value.
TEST(AdaptionTargets, BelowOneAskAgain) {
  reset_all_records();
  kit::set_transcript_recording(true);
  kit::load_script_text("dialog 195\nint 1015 0\ndialog 195\nint 1015 -3\ndialog 195\nint 1015 12\ndialog 144\n");
  EXPECT_EQ(ask_molecules_per_cell(CellNetwork::collision, 8), 12);
  EXPECT_EQ(ask_molecules_per_cell(CellNetwork::sampling, 36), 36);
  EXPECT_TRUE(kit::script_used_up());
  kit::reset();
}

}  // namespace
