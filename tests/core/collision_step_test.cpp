#include "core/collision_step.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/records.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/gas_constants.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/reaction_tables.hpp"
#include "geometry/cells.hpp"
#include "geometry/search_tables.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/core/vhs_pair_stand_in.hpp"

namespace {

struct Rect {
  float x0, x1, y0, y1;
};

struct Mol {
  float x, y;
  int32_t cell = 1;
  int32_t last_partner = 0;
};

// Collision cells over the rectangles: volume the area, flow fraction 1, no remainder, half step
// 0.5 (cell step 1), (sigma c_r)max 1, each its own sampling cell, all due at TIME 1.
void set_cells(const std::vector<Rect>& rects) {
  Cells& c = CELLS;
  const int32_t n = static_cast<int32_t>(rects.size());
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = n;
  c.CCELL.allocate(11, n);
  c.ICCELL.allocate(4, n);
  c.CELL_TIME.allocate(n);
  c.IRCELL.allocate(n);
  for (int32_t k = 1; k <= n; ++k) {
    const Rect& r = rects[k - 1];
    c.CCELL(CELL_VOLUME, k) = (r.x1 - r.x0) * (r.y1 - r.y0);
    c.CCELL(CELL_X, k) = 0.5f * (r.x0 + r.x1);
    c.CCELL(CELL_Y, k) = 0.5f * (r.y0 + r.y1);
    c.CCELL(CELL_X_MIN, k) = r.x0, c.CCELL(CELL_X_MAX, k) = r.x1;
    c.CCELL(CELL_Y_MIN, k) = r.y0, c.CCELL(CELL_Y_MAX, k) = r.y1;
    c.CCELL(CCELL_FLOW_FRACTION, k) = 1.0f;
    c.CCELL(CCELL_HALF_STEP, k) = 0.5f;
    c.CCELL(CCELL_MAX_SIGMA_CR, k) = 1.0f;
    c.ICCELL(ICCELL_SAMPLING_CELL, k) = k;
  }
  RUN_STATE.TIME = 1.0;
}

// A single-species store holding the molecules (room for `room` more), indexed. Molecule n
// carries the velocity (n, 0, 0), so no two have equal velocities.
void set_molecules(const std::vector<Mol>& mols, bool continuous, int32_t room = 10) {
  DATA_SET.CONTINUOUS_INDEXING = continuous ? 1 : 0;
  Molecules& m = MOLECULES;
  const int32_t nm = static_cast<int32_t>(mols.size());
  m.MNM = nm + room;
  m.NM = nm;
  m.PV_DIM = 3, m.IP_DIM = 2, m.IPC_DIM = 1;
  m.IR_LENGTH = continuous ? 6 * m.MNM : 1;
  m.PP.allocate(2, m.MNM);
  m.PV.allocate(3, m.MNM);
  m.IP.allocate(2, m.MNM);
  m.IPC.allocate(1, m.MNM);
  m.PT.allocate(m.MNM);
  m.IR.allocate(m.IR_LENGTH);
  m.VIB_LEVEL.allocate(0, m.MNM);
  for (int32_t n = 1; n <= nm; ++n) {
    const Mol& mol = mols[n - 1];
    m.PP(1, n) = mol.x, m.PP(2, n) = mol.y;
    m.PV(1, n) = static_cast<float>(n);
    m.IP(2, n) = mol.cell;
    m.IPC(1, n) = mol.last_partner;
  }
  if (continuous) {
    RESET_CONT_INDEX();
  } else {
    INDEX_ALL();
  }
}

// n molecules uniform over the rectangle.
std::vector<Mol> scattered(int32_t n, Rect r) {
  std::vector<Mol> mols;
  for (int32_t k = 0; k < n; ++k) {
    const float x = r.x0 + (r.x1 - r.x0) * RF();
    const float y = r.y0 + (r.y1 - r.y0) * RF();
    mols.push_back({x, y});
  }
  return mols;
}

// The draws made from the generator since its start state (the generator is left where it was).
int64_t draws_since_start() {
  const RandomState now = g_random_state;
  reset_random();
  for (int64_t k = 0; k < 100000000; ++k) {
    if (std::equal(std::begin(now.s), std::end(now.s), std::begin(g_random_state.s))) return k;
    random_next_u64();
  }
  return -1;
}

// The pairs handed to the pair collision, which is otherwise left out.
struct PairLog {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  void operator()(int32_t, int32_t L, int32_t M) { pairs.emplace_back(L, M); }
};

PairLog run_step() {
  PairLog log;
  collide_cells([&log](int32_t N, int32_t L, int32_t M) { log(N, L, M); });
  return log;
}

std::string i4(int32_t v) {
  const std::string s = std::to_string(v);
  return std::string(12 - s.size(), ' ') + s;
}

std::vector<std::string> logged_lines_starting(const std::string& head) {
  std::vector<std::string> out;
  for (const std::string& l : diag_log().recorded())
    if (l.rfind(head, 0) == 0) out.push_back(l);
  return out;
}

class CollisionStep : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all_records();
    set_search_tables();
    DATA_SET.SCALE_FACTOR = 1.0f;
    MOLECULES.FNUM = 1.0f;
    RUN_STATE.NEAREST_NEIGHBOR_ACTIVE = 1;
  }
};

// The selection count A = n (n - 1)/2 W FNUM (sigma c_r)max DTC S / V + remainder (S twice in
// axially symmetric flow), NSEL = trunc(A), remainder A - NSEL; a cell of fewer than two
// molecules keeps its time and only the fraction of its remainder; a cell not yet due is left.
TEST_F(CollisionStep, SelectionCountFollowsTheNoTimeCounterFormula) {
  struct Row {
    const char* what;
    int32_t n;
    float scale, volume, fnum, sigma_cr, half_step, remainder;
    bool axial, weighted;
    float rwf, radius;
    double lead;  // TIME - CELL_TIME
  };
  const Row rows[] = {
      {"plane flow", 10, 1.0f, 0.5f, 2.0f, 0.01f, 0.5f, 0.5f, false, false, 0.0f, 0.5f, 1.0},
      {"plane flow, scale factor once", 10, 0.01f, 0.005f, 3.0f, 0.01f, 0.5f, 0.5f, false, false, 0.0f, 0.5f, 1.0},
      {"cell step twice the half step", 7, 1.0f, 2.0f, 1.0f, 0.1f, 2.0f, 0.125f, false, false, 0.0f, 0.5f, 2.5},
      {"axially symmetric, radial weighting", 10, 2.0f, 4.0f, 1.0f, 0.01f, 0.5f, 0.25f, true, true, 0.5f, 2.0f, 1.0},
      {"axially symmetric, no weighting", 10, 2.0f, 4.0f, 1.0f, 0.01f, 0.5f, 0.25f, true, false, 0.5f, 2.0f, 1.0},
      {"one molecule: the fraction of the remainder", 1, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 2.75f, false, false, 0, 0.5f,
       1.0},
      {"no molecule", 0, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f, false, false, 0.0f, 0.5f, 1.0},
      {"not due: lead equal to the half step", 10, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 2.75f, false, false, 0, 0.5f, 0.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetUp();
    set_cells({{0.0f, 1.0f, 0.0f, 1.0f}});
    set_molecules(scattered(row.n, {0.0f, 1.0f, 0.0f, 1.0f}), false);
    Cells& c = CELLS;
    DataSet& d = DATA_SET;
    d.SCALE_FACTOR = row.scale;
    d.FLOW_GEOMETRY = row.axial ? 1 : 0;
    d.RADIAL_WEIGHTING = row.weighted ? 1 : 0;
    d.RWF = row.rwf;
    MOLECULES.FNUM = row.fnum;
    c.CCELL(CELL_VOLUME, 1) = row.volume;
    c.CCELL(CELL_Y, 1) = row.radius;
    c.CCELL(CCELL_MAX_SIGMA_CR, 1) = row.sigma_cr;
    c.CCELL(CCELL_HALF_STEP, 1) = row.half_step;
    c.CCELL(CCELL_REMAINDER, 1) = row.remainder;
    RUN_STATE.TIME = 10.0;
    c.CELL_TIME(1) = 10.0 - row.lead;

    const PairLog log = run_step();

    const bool due = row.lead > row.half_step;
    const double dtc = 2.0 * row.half_step;
    const double w = row.weighted ? row.rwf * row.radius + 1.0 : 1.0;
    double a = row.n * (row.n - 1) / 2.0 * w * row.fnum * row.sigma_cr * dtc * row.scale / row.volume;
    if (row.axial) a *= row.scale;
    a += row.remainder;
    const double nsel = std::floor(a);
    const bool collides = due && row.n > 1;
    EXPECT_EQ(log.pairs.size(), collides ? static_cast<size_t>(nsel) : 0u);
    EXPECT_NEAR(c.CCELL(CCELL_REMAINDER, 1), due ? a - nsel : row.remainder, 1e-5 * std::max(1.0, a));
    EXPECT_EQ(c.CELL_TIME(1), collides ? 10.0 - row.lead + dtc : 10.0 - row.lead);
  }
}

// Two molecules that collided with each other last: the random search rejects the only
// candidate in each of five tries and logs the line; the nearest-neighbour search ends after one
// try without a line. Either way the pair collision receives M = L and returns the selection to
// the remainder (1.0 each). Draws: one for the first molecule, then one per random try.
TEST_F(CollisionStep, CellOfTwoLastPartnersReturnsSelfPairs) {
  struct Row {
    const char* what;
    int32_t nearest_neighbor;
    int64_t draws_per_selection;
    bool logged;
  };
  const Row rows[] = {{"random search", 0, 6, true}, {"nearest neighbour", 1, 1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetUp();
    RUN_STATE.NEAREST_NEIGHBOR_ACTIVE = row.nearest_neighbor;
    set_cells({{0.0f, 1.0f, 0.0f, 1.0f}});
    set_molecules({{0.2f, 0.2f, 1, 2}, {0.7f, 0.6f, 1, 1}}, false);
    CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 3.0f;  // A = 1 x 3 + 0.25: three selections
    CELLS.CCELL(CCELL_REMAINDER, 1) = 0.25f;

    std::vector<int32_t> firsts;
    collide_cells([&firsts](int32_t N, int32_t L, int32_t M) {
      EXPECT_EQ(M, L);
      firsts.push_back(L);
      vhs_pair_stand_in(N, L, M);
    });

    ASSERT_EQ(firsts.size(), 3u);
    EXPECT_EQ(CELLS.CCELL(CCELL_REMAINDER, 1), 3.25f);
    EXPECT_EQ(draws_since_start(), 3 * row.draws_per_selection);
    const std::vector<std::string> lines = logged_lines_starting(" CELL,NTRY,M,L");
    if (row.logged) {
      ASSERT_EQ(lines.size(), 3u);
      for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(lines[k], " CELL,NTRY,M,L" + i4(1) + i4(5) + i4(firsts[k]) + i4(firsts[k]));
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

// Twenty pairs of molecules, the two of a pair at opposite ends of one sub-cell of the 12 x 12
// grid that 40 molecules get in a unit square, each molecule 0.1 sub-cell widths from a molecule
// of the neighbouring pair. With 40 molecules the sub-cell search takes the other molecule of
// L's sub-cell; with 39 (one removed) the nearest-neighbour search takes the nearest molecule,
// and no grid is built.
TEST_F(CollisionStep, ThirtyNineMoleculesSearchNearestFortyUseSubCells) {
  const float w = 1.0f / 12.0f;
  std::vector<Mol> pairs;
  for (int32_t k = 0; k < 20; ++k) {
    const int32_t col = k < 12 ? k : k - 12;
    const float y = k < 12 ? 0.5f * w : 2.5f * w;
    pairs.push_back({(static_cast<float>(col) + 0.05f) * w, y});
    pairs.push_back({(static_cast<float>(col) + 0.95f) * w, y});
  }
  for (int32_t n : {40, 39}) {
    SCOPED_TRACE(n);
    SetUp();
    set_cells({{0.0f, 1.0f, 0.0f, 1.0f}});
    set_molecules(std::vector<Mol>(pairs.begin(), pairs.begin() + n), false);
    CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 0.1f;  // 78 or 74 selections
    CELLS.CCELL(CCELL_REMAINDER, 1) = 0.5f;
    const PairLog log = run_step();
    ASSERT_GT(log.pairs.size(), 70u);
    const Molecules& m = MOLECULES;
    int32_t mates = 0;
    for (auto [L, M] : log.pairs) {
      const int32_t mate = L % 2 == 1 ? L + 1 : L - 1;
      if (n == 40) {
        EXPECT_EQ(M, mate) << "L " << L;
      } else {
        int32_t nearest = 0;
        float best = 1.0E6f;
        for (int32_t C = 1; C <= n; ++C) {
          const float dx = m.PP(1, L) - m.PP(1, C), dy = m.PP(2, L) - m.PP(2, C);
          if (C != L && dx * dx + dy * dy < best) best = dx * dx + dy * dy, nearest = C;
        }
        EXPECT_EQ(M, nearest) << "L " << L;
      }
      mates += M == mate;
    }
    if (n == 40) {
      EXPECT_EQ(RUN_STATE.IPS_SIZE, 40);
      std::set<int32_t> listed;
      for (int32_t j = 1; j <= 40; ++j) listed.insert(RUN_STATE.IPS(3, j));
      EXPECT_EQ(listed.size(), 40u);
    } else {
      EXPECT_EQ(RUN_STATE.IPS_SIZE, 0);
      EXPECT_LT(mates, static_cast<int32_t>(log.pairs.size()) / 2);  // the nearest is mostly across a boundary
    }
  }
}

// The rings of sub-cells are searched nearest first, each entered at a random member and
// walked all round: molecule 1 alone in the corner sub-cell always finds molecule 2 in ring 1
// (diagonal neighbour), never molecule 3 in ring 2; the other 37 lie beyond ring 6.
TEST_F(CollisionStep, SubCellSearchWalksEachRingAllRound) {
  const float w = 1.0f / 12.0f;
  std::vector<Mol> mols = {{0.5f * w, 0.5f * w}, {1.5f * w, 1.5f * w}, {2.5f * w, 0.5f * w}};
  for (const Mol& mol : scattered(37, {0.75f, 1.0f, 0.0f, 1.0f})) mols.push_back(mol);
  set_cells({{0.0f, 1.0f, 0.0f, 1.0f}});
  set_molecules(mols, false);
  CELLS.CCELL(CCELL_REMAINDER, 1) = 0.5f;  // 780 selections
  const PairLog log = run_step();
  int32_t from_one = 0;
  for (auto [L, M] : log.pairs)
    if (L == 1) {
      EXPECT_EQ(M, 2);
      ++from_one;
    }
  EXPECT_GT(from_one, 10);
}

// Every search skips a candidate whose last partner was L. Molecule 1 may collide only with
// molecule 7 (every other molecule has 1 as its last partner); molecule 1 was the last partner of
// 2 and 7 that of 3. Nearest neighbour below 40 molecules, sub-cells from 40, random search when
// the option is off, whatever the count.
TEST_F(CollisionStep, LastPartnerIsNotChosenAgainWhenAnotherCandidateExists) {
  struct Row {
    const char* what;
    int32_t n;
    int32_t nearest_neighbor;
  };
  const Row rows[] = {{"nearest neighbour", 30, 1},
                      {"sub-cells", 60, 1},
                      {"random, few molecules", 30, 0},
                      {"random, many molecules", 60, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetUp();
    RUN_STATE.NEAREST_NEIGHBOR_ACTIVE = row.nearest_neighbor;
    set_cells({{0.0f, 1.0f, 0.0f, 1.0f}});
    std::vector<Mol> mols = scattered(row.n, {0.0f, 1.0f, 0.0f, 1.0f});
    for (int32_t C = 1; C <= row.n; ++C) mols[C - 1].last_partner = 1;
    mols[0].last_partner = 2;
    mols[6].last_partner = 3;
    set_molecules(mols, false);
    CELLS.CCELL(CCELL_REMAINDER, 1) = 0.5f;
    const PairLog log = run_step();
    ASSERT_GT(log.pairs.size(), 400u);
    int32_t from_one = 0;
    for (auto [L, M] : log.pairs) {
      EXPECT_NE(M, L);
      EXPECT_NE(MOLECULES.IPC(1, M), L) << "L " << L << " M " << M;
      if (L == 1) {
        EXPECT_EQ(M, 7);
        ++from_one;
      }
    }
    EXPECT_GT(from_one, 0);
    EXPECT_TRUE(logged_lines_starting(" CELL,NTRY,M,L").empty());
  }
}

// Each pair collision makes L and M each other's last partner, and a later selection of the same
// cell must see it: every partner is the nearest molecule of the cell, other than L, whose last
// partner is not L, as the molecule arrays hold it at that moment. Molecules 1 and 2 lie close
// together, so once they have collided the next selection of either takes a farther one. Normal
// and continuous indexing (the list read through IR).
TEST_F(CollisionStep, NearestSearchSeesTheLastPartnersOfEarlierPairsOfTheCell) {
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "continuous indexing" : "normal indexing");
    SetUp();
    set_cells({{0.0f, 1.0f, 0.0f, 1.0f}});
    set_molecules({{0.10f, 0.1f}, {0.12f, 0.1f}, {0.30f, 0.1f}, {0.60f, 0.1f}, {0.95f, 0.1f}}, continuous);
    CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 3.0f;  // A = 10 x 3 + 0.5: thirty selections
    CELLS.CCELL(CCELL_REMAINDER, 1) = 0.5f;
    Molecules& m = MOLECULES;
    int32_t pairs = 0, not_first_choice = 0;
    collide_cells([&](int32_t, int32_t L, int32_t M) {
      int32_t nearest = L;
      float best = 1.0E6f;
      for (int32_t C = 1; C <= m.NM; ++C) {
        const float dx = m.PP(1, L) - m.PP(1, C), dy = m.PP(2, L) - m.PP(2, C);
        if (C != L && m.IPC(1, C) != L && dx * dx + dy * dy < best) best = dx * dx + dy * dy, nearest = C;
      }
      EXPECT_EQ(M, nearest) << "L " << L << " in pair " << pairs;
      not_first_choice += (L == 1 && M != 2) || (L == 2 && M != 1);
      m.IPC(1, L) = M;
      m.IPC(1, M) = L;
      ++pairs;
    });
    EXPECT_EQ(pairs, 30);
    EXPECT_GT(not_first_choice, 0);  // the case the test is about did occur
  }
}

// Molecules marked for removal by the chemistry (negative cell) are never first molecules and
// leave the store at the end of the step; with continuous indexing the index stays whole.
TEST_F(CollisionStep, MarkedMoleculesAreNeverFirstAndLeaveAtTheEnd) {
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "continuous indexing" : "normal indexing");
    SetUp();
    REACTION_TABLES.NUM_REACTIONS = 1;
    set_cells({{0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 2.0f, 0.0f, 1.0f}});
    std::vector<Mol> mols = scattered(10, {0.0f, 1.0f, 0.0f, 1.0f});
    for (Mol& mol : scattered(6, {1.0f, 2.0f, 0.0f, 1.0f})) mols.push_back({mol.x, mol.y, 2});
    set_molecules(mols, continuous);
    for (int32_t n : {2, 5, 9, 16}) MOLECULES.IP(2, n) = -MOLECULES.IP(2, n);
    CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 2.0f;
    const PairLog log = run_step();
    ASSERT_GT(log.pairs.size(), 50u);
    for (auto [L, M] : log.pairs) {
      EXPECT_TRUE(L != 2 && L != 5 && L != 9 && L != 16) << L;
      EXPECT_TRUE(M != 2 && M != 5 && M != 9 && M != 16) << M;  // a marked partner counts as none
    }

    const Molecules& m = MOLECULES;
    ASSERT_EQ(m.NM, 12);
    std::set<int32_t> kept;
    for (int32_t n = 1; n <= m.NM; ++n) {
      EXPECT_GT(m.IP(2, n), 0);
      kept.insert(static_cast<int32_t>(m.PV(1, n)));
    }
    EXPECT_EQ(kept, (std::set<int32_t>{1, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15}));
    if (continuous) {
      diag_log().clear_recorded();
      CHECK_INDEX();
      EXPECT_EQ(diag_log().recorded(), std::vector<std::string>{" CHECKING INDEX"});
    }
  }
}

// A cell whose molecules are all marked: each selection gives up after n + 10 draws, and the
// line is written once per output interval.
TEST_F(CollisionStep, FirstMoleculeDrawIsBounded) {
  set_cells({{0.0f, 1.0f, 0.0f, 1.0f}});
  set_molecules({{0.1f, 0.1f, -1}, {0.5f, 0.5f, -1}, {0.9f, 0.9f, -1}}, false);
  CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 0.7f;  // A = 3 x 0.7 + 0.5: two selections
  CELLS.CCELL(CCELL_REMAINDER, 1) = 0.5f;
  const std::string head = " NO UNMARKED MOLECULE IN COLLISION CELL";

  EXPECT_TRUE(run_step().pairs.empty());
  EXPECT_EQ(draws_since_start(), 2 * (3 + 10));
  EXPECT_EQ(logged_lines_starting(head).size(), 1u);

  RUN_STATE.TIME += 1.0;  // the same output interval
  EXPECT_TRUE(run_step().pairs.empty());
  EXPECT_EQ(logged_lines_starting(head).size(), 1u);

  RUN_STATE.TIME += 1.0;
  RUN_STATE.OUTPUT_INTERVAL_COUNT = 1;
  run_step();
  EXPECT_EQ(logged_lines_starting(head).size(), 2u);
}

// The sub-cell grid: NX = trunc(2 sqrt(n dx / (dy f))), NY = trunc(NX dy / dx), each at least 1;
// every molecule in the sub-cell of its position; IPS(1, .) lists the entries by sub-cell, in
// list order within one, as ISCH(1:2, .) gives their blocks; ISCH_B the row and column.
TEST_F(CollisionStep, SubCellGridSortsTheCellsMolecules) {
  struct Row {
    const char* what;
    int32_t n;
    Rect rect;
    float flow_fraction;
    int32_t nx, ny;
  };
  const Row rows[] = {
      {"square, 40 molecules", 40, {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 12, 12},
      {"wide, half in the flow", 40, {2.0f, 4.0f, 1.0f, 2.0f}, 0.5f, 25, 12},
      {"tall and narrow: one column", 40, {0.0f, 0.01f, 0.0f, 1.0f}, 1.0f, 1, 100},
      {"many molecules", 500, {0.0f, 1.0f, 0.0f, 3.0f}, 1.0f, 25, 75},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetUp();
    set_cells({row.rect});
    CELLS.CCELL(CCELL_FLOW_FRACTION, 1) = row.flow_fraction;
    set_molecules(scattered(row.n, row.rect), false);
    int32_t nx = 0, ny = 0, nsc = 0;
    SUB_CELLS(1, nx, ny, nsc);
    ASSERT_EQ(nx, row.nx);
    ASSERT_EQ(ny, row.ny);
    ASSERT_EQ(nsc, nx * ny);

    const RunState& r = RUN_STATE;
    const Molecules& m = MOLECULES;
    const float dx = row.rect.x1 - row.rect.x0, dy = row.rect.y1 - row.rect.y0;
    std::vector<std::vector<int32_t>> members(nsc + 1);
    for (int32_t j = 1; j <= row.n; ++j) {
      const int32_t mol = m.IP(1, CELLS.ICCELL(ICCELL_START, 1) + j);
      ASSERT_EQ(r.IPS(3, j), mol);
      const int32_t col = std::clamp(static_cast<int32_t>(nx * (m.PP(1, mol) - row.rect.x0) / dx + 1.0f), 1, nx);
      const int32_t rw = std::clamp(static_cast<int32_t>(ny * (m.PP(2, mol) - row.rect.y0) / dy + 1.0f), 1, ny);
      ASSERT_EQ(r.IPS(2, j), col + (rw - 1) * nx);
      members[r.IPS(2, j)].push_back(j);
    }
    int32_t before = 0;
    for (int32_t k = 1; k <= nsc; ++k) {
      ASSERT_EQ(r.ISCH(1, k), before);
      ASSERT_EQ(r.ISCH(2, k), static_cast<int32_t>(members[k].size()));
      for (int32_t i = 0; i < r.ISCH(2, k); ++i) ASSERT_EQ(r.IPS(1, before + i + 1), members[k][i]);
      before += r.ISCH(2, k);
      ASSERT_EQ(r.ISCH_B(1, k), (k - 1) / nx + 1);
      ASSERT_EQ(r.ISCH_B(2, k), (k - 1) % nx + 1);
    }
  }
}

// The work arrays only grow: a smaller cell after a larger one reuses them as they are; a cell
// of one molecule leaves the outputs alone.
TEST_F(CollisionStep, SubCellArraysOnlyGrow) {
  set_cells({{0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 2.0f, 0.0f, 1.0f}, {2.0f, 3.0f, 0.0f, 1.0f}});
  std::vector<Mol> mols = scattered(60, {0.0f, 1.0f, 0.0f, 1.0f});
  for (Mol& mol : scattered(40, {1.0f, 2.0f, 0.0f, 1.0f})) mols.push_back({mol.x, mol.y, 2});
  mols.push_back({2.5f, 0.5f, 3});
  set_molecules(mols, false);
  RunState& r = RUN_STATE;
  int32_t nx = -7, ny = -7, nsc = -7;
  SUB_CELLS(3, nx, ny, nsc);
  EXPECT_EQ(nx, -7);
  EXPECT_EQ(ny, -7);
  EXPECT_EQ(nsc, -7);
  SUB_CELLS(1, nx, ny, nsc);
  EXPECT_EQ(r.IPS_SIZE, 60);
  EXPECT_EQ(r.ISCH_SIZE, nsc);
  const int32_t* ips = r.IPS.data();
  const int32_t* isch = r.ISCH.data();
  const int32_t large = nsc;
  SUB_CELLS(2, nx, ny, nsc);
  EXPECT_LT(nsc, large);
  EXPECT_EQ(r.IPS_SIZE, 60);
  EXPECT_EQ(r.ISCH_SIZE, large);
  EXPECT_EQ(r.IPS.data(), ips);
  EXPECT_EQ(r.ISCH.data(), isch);
}

// The collision rate of argon (VHS, d 4.17E-10 m at 273 K, omega 0.81, m 6.63E-26 kg) at
// n = 1E20 m^-3 and T = 300 K, with the system's pair collision: theory gives the collision
// frequency per molecule
//     nu = 4 d^2 n sqrt(pi k T_ref / m) (T / T_ref)^(1 - omega) = 29,926 s^-1,
// measured as 2 x collisions / (NM x time).
//
// A closed box of 500 unit cells holds N = 20,000 molecules at exactly 300 K (velocities
// Maxwellian, then shifted to zero mean and scaled to the temperature; every collision conserves
// energy). Each step places every molecule anew uniformly in the box, as a gas at rest mixed by
// its own motion, and indexes them: the cell counts are multinomial, so the mean of n (n - 1)
// over the cells is (N/C)^2 (1 - 1/N) and the selection count is unbiased. About half of the
// cells hold 40 molecules or more and use sub-cells, the rest the nearest neighbour.
// (sigma c_r)max starts at its value for c_r = 3,000 m/s, six times the most probable relative
// speed, so that no pair exceeds it (probability below 1E-13 per pair) and the acceptance rule
// is exact.
// Sample: 1,000 steps at nu dt = 0.1 give about 1.0E6 collisions. The accepted count is a sum of
// Bernoulli trials, variance at most its mean: relative standard deviation 0.1 %; the cell
// occupancies add sqrt((4/40 + 2/40^2) / (500 x 1000)) = 0.05 %. The 1 % bound is more than 8
// standard deviations.
TEST_F(CollisionStep, ArgonCollidesAtTheEquilibriumRate) {
  set_species({argon()});
  set_pair_constants();
  set_single_species_reference();
  SAMPLES.COLLISION_PAIR_COUNT.allocate(1, 1);
  const double k = 1.3806E-23, d = 4.17E-10, tref = 273.0, omega = 0.81, mass = 6.63E-26;
  const double density = 1.0E20, t = 300.0;
  const double nu =
      4.0 * d * d * density * std::sqrt(std::numbers::pi * k * tref / mass) * std::pow(t / tref, 1.0 - omega);
  ASSERT_NEAR(nu, 29926.0, 1.0);

  const int32_t nx = 25, ny = 20, nm = 20000;
  std::vector<Rect> rects;
  for (int32_t r = 0; r < ny; ++r)
    for (int32_t c = 0; c < nx; ++c)
      rects.push_back(
          {static_cast<float>(c), static_cast<float>(c + 1), static_cast<float>(r), static_cast<float>(r + 1)});
  set_cells(rects);
  SAMPLES.CELL_COLL_COUNT.allocate(nx * ny);
  SAMPLES.CELL_COLL_SEPARATION.allocate(nx * ny);
  set_molecules(scattered(nm, {0.0f, static_cast<float>(nx), 0.0f, static_cast<float>(ny)}), false);
  Molecules& m = MOLECULES;
  m.FNUM = static_cast<float>(density * nx * ny / nm);  // unit cells, unit depth

  // Maxwellian velocities at exactly 300 K and no mean motion.
  const float vmp = static_cast<float>(std::sqrt(2.0 * k * t / mass));
  double mean[3] = {0, 0, 0};
  for (int32_t n = 1; n <= nm; ++n) {
    GAUSS_PAIR(m.PV(1, n), m.PV(2, n), vmp);
    float unused;
    GAUSS_PAIR(m.PV(3, n), unused, vmp);
    for (int i = 0; i < 3; ++i) mean[i] += m.PV(i + 1, n) / nm;
  }
  double sum2 = 0;
  for (int32_t n = 1; n <= nm; ++n)
    for (int i = 0; i < 3; ++i) sum2 += std::pow(m.PV(i + 1, n) - mean[i], 2);
  const double factor = std::sqrt(3.0 * nm * k * t / mass / sum2);
  for (int32_t n = 1; n <= nm; ++n)
    for (int i = 0; i < 3; ++i) m.PV(i + 1, n) = static_cast<float>((m.PV(i + 1, n) - mean[i]) * factor);

  const double mr = 0.5 * mass, cr = 3000.0;
  const double sigma_cr_max =
      cr * std::numbers::pi * d * d * std::pow(2.0 * k * tref / (mr * cr * cr), omega - 0.5) / std::tgamma(2.5 - omega);
  const float dt = static_cast<float>(0.1 / nu);
  Cells& c = CELLS;
  for (int32_t n = 1; n <= c.NCCELLS; ++n) {
    c.CCELL(CCELL_MAX_SIGMA_CR, n) = static_cast<float>(sigma_cr_max);
    c.CCELL(CCELL_HALF_STEP, n) = 0.5f * dt;
    c.CCELL(CCELL_REMAINDER, n) = RF();
  }
  RunState& r = RUN_STATE;
  r.TIME = 0.0;
  const int32_t steps = 1000;
  for (int32_t step = 0; step < steps; ++step) {
    r.TIME += dt;
    for (int32_t n = 1; n <= nm; ++n) {
      const float x = static_cast<float>(nx) * RF();
      const float y = static_cast<float>(ny) * RF();
      m.PP(1, n) = x, m.PP(2, n) = y;
      m.IP(2, n) = std::min(static_cast<int32_t>(y), ny - 1) * nx + std::min(static_cast<int32_t>(x), nx - 1) + 1;
    }
    INDEX_ALL();
    COLLISIONS();
  }
  for (int32_t n = 1; n <= c.NCCELLS; ++n) ASSERT_EQ(c.CCELL(CCELL_MAX_SIGMA_CR, n), static_cast<float>(sigma_cr_max));
  const double measured = 2.0 * r.COLLISION_COUNT / (nm * static_cast<double>(steps) * dt);
  EXPECT_NEAR(measured / nu, 1.0, 0.01) << measured << " collisions per molecule per second";
}

}  // namespace
