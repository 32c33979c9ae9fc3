#include "core/move.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/move_cell_boxes.hpp"
#include "core/move_plane.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/cell_lookup.hpp"
#include "tests/core/wall_case.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

constexpr int32_t kCapacity = 20000;
constexpr float kTol = 3.0e-5f;  // GEOM_TOLERANCE

// A plane box of nx by ny divisions of unit size over [0, nx] x [0, ny], epd by epd elements,
// one collision cell per division (numbered (col - 1) ny + row), every cell's half step `half`;
// every division `state` divisions from a surface (100: no surfaces); sides min x, max x, min y,
// max y. Two species; the store empty with room for kCapacity molecules.
void make_box(int nx, int ny, std::array<int32_t, 4> sides, int state = 100, int epd = 2, float half = 0.5f) {
  cell_grid::make_grid(0.0f, static_cast<float>(nx), 0.0f, static_cast<float>(ny), nx, ny, epd);
  DataSet& d = DATA_SET;
  for (int s = 1; s <= 4; ++s) d.SIDE_CODE(s) = sides[s - 1];
  Geometry& g = GEOMETRY;
  for (int c = 1; c <= nx; ++c)
    for (int r = 1; r <= ny; ++r) g.DIVISION_STATE(1, r, c) = state;
  Cells& cells = CELLS;
  const int32_t ncells = nx * ny;
  for (int c = 1; c <= nx; ++c)
    for (int r = 1; r <= ny; ++r)
      for (int ec = 1; ec <= epd; ++ec)
        for (int er = 1; er <= epd; ++er) cells.NCCFEL(r, c, er, ec) = (c - 1) * ny + r;
  cells.NCCELLS = cells.COLLISION_CELL_CAPACITY = ncells;
  cells.CCELL.allocate(11, ncells);
  cells.ICCELL.allocate(4, ncells);
  cells.IRCELL.allocate(ncells);
  cells.CELL_TIME.allocate(ncells);
  for (int32_t k = 1; k <= ncells; ++k) cells.CCELL(CCELL_HALF_STEP, k) = half;

  GasSpecies& gs = GAS_SPECIES;
  gs.NUM_SPECIES = 2;
  gs.MAX_VIB_MODES = 0;
  for (auto* a : {&gs.SPECIES_R8_A, &gs.SPECIES_R8_B, &gs.SPECIES_R8_C, &gs.SPECIES_R8_D, &gs.SPECIES_R8_E})
    a->allocate(2);
  Molecules& m = MOLECULES;
  m.MNM = kCapacity;
  m.NM = 0;
  m.PV_DIM = 3, m.IP_DIM = 3, m.IPC_DIM = 1, m.IR_LENGTH = 6 * kCapacity;
  m.PP.allocate(2, kCapacity);
  m.PV.allocate(3, kCapacity);
  m.PT.allocate(kCapacity);
  m.IP.allocate(3, kCapacity);
  m.IPC.allocate(1, kCapacity);
  m.VIB_LEVEL.allocate(0, kCapacity);
  m.IR.allocate(m.IR_LENGTH);
  RUN_STATE.TIME = 1.0;
  diag_log().clear_recorded();
}

int32_t division_cell(int row, int col) { return (col - 1) * GEOMETRY.NUM_Y_DIVISIONS + row; }

// Appends a molecule at (x, y) with velocity (u, v, w), its cell looked up, time pt.
int32_t add(float x, float y, float u, float v, float w = 0.0f, double pt = 0.0, int32_t species = 1) {
  Molecules& m = MOLECULES;
  const int32_t n = ++m.NM;
  m.PP(1, n) = x, m.PP(2, n) = y;
  m.PV(1, n) = u, m.PV(2, n) = v, m.PV(3, n) = w;
  m.PT(n) = pt;
  m.IP(2, n) = collision_cell_at(x, y).cell;
  m.IP(3, n) = species;
  return n;
}

// One segment of molecule n from its own division, with DTIM = dt.
struct Segment {
  int32_t N, NCI, MOVE_FLAG = 0;
  float DTIM;
};
Segment segment(int32_t n, float dt) {
  const GridPosition at = grid_position(MOLECULES.PP(1, n), MOLECULES.PP(2, n));
  CELLS.NROW = at.row, CELLS.NCOL = at.col;
  Segment s{n, MOLECULES.IP(2, n), 0, dt};
  MOVE_PLANE(s.N, s.NCI, s.DTIM, s.MOVE_FLAG);
  return s;
}

float x_of(int32_t n) { return MOLECULES.PP(1, n); }
float y_of(int32_t n) { return MOLECULES.PP(2, n); }
float u_of(int32_t n) { return MOLECULES.PV(1, n); }
float v_of(int32_t n) { return MOLECULES.PV(2, n); }

class MoveTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_all_records(); }
};

// ---- Geometry of one segment ----

TEST_F(MoveTest, PathReachingBothFacesAtOnceEndsInTheDiagonalDivision) {
  make_box(4, 4, {2, 2, 2, 2}, 1);  // near surfaces everywhere: the walk, not the free flight
  const int32_t n = add(1.5f, 1.5f, 1.0f, 1.0f);
  const Segment s = segment(n, 1.0f);
  // Both faces at half the path: put 0.1 % beyond them, in division (3, 3).
  const float F = 1.001f * 0.5f;
  EXPECT_EQ(x_of(n), 1.5f + F * 1.0f);
  EXPECT_EQ(y_of(n), 1.5f + F * 1.0f);
  EXPECT_EQ(CELLS.NCOL, 3);
  EXPECT_EQ(CELLS.NROW, 3);
  EXPECT_EQ(s.NCI, division_cell(3, 3));
  EXPECT_EQ(MOLECULES.IP(2, n), division_cell(3, 3));
  EXPECT_EQ(s.MOVE_FLAG, 0);
  EXPECT_EQ(s.DTIM, (1.0f - F) * 1.0f);
}

TEST_F(MoveTest, PathEndingJustShortOfAFaceIsCarriedIntoTheNextDivision) {
  make_box(4, 4, {2, 2, 2, 2}, 1);
  // SDX = 1.0005: the path ends 0.05 % short of x = 2.
  const float dx = 0.5f / 1.0005f;
  const int32_t n = add(1.5f, 1.5f, dx, 0.0f);
  const Segment s = segment(n, 1.0f);
  const float SDX = (2.0f - 1.5f) / dx;
  ASSERT_GT(SDX, 1.0f);
  ASSERT_LT(SDX, 1.001f);
  const float F = 1.001f * SDX;
  EXPECT_EQ(x_of(n), 1.5f + F * dx);  // slightly beyond its own end
  EXPECT_EQ(CELLS.NCOL, 3);
  EXPECT_EQ(s.MOVE_FLAG, 1);
  EXPECT_EQ(s.DTIM, (1.0f - F) * 1.0f);
  EXPECT_LT(s.DTIM, 0.0f);

  // The driver gives the negative remainder back: the molecule time ends beyond the step.
  make_box(4, 4, {2, 2, 2, 2}, 1);
  const int32_t m = add(1.5f, 1.5f, dx, 0.0f, 0.0f, 0.0);
  RUN_STATE.TIME = 0.6;  // due: lag 0.6 > half step 0.5; it moves for 1
  MOVE_MOLECULES();
  EXPECT_EQ(x_of(m), 1.5f + F * dx);
  EXPECT_EQ(MOLECULES.PT(m), 1.0 - static_cast<double>((1.0f - F) * 1.0f));
  EXPECT_GT(MOLECULES.PT(m), 1.0);
}

TEST_F(MoveTest, TinyDisplacementCountsAsPositive) {
  make_box(4, 4, {2, 2, 2, 2}, 1);
  // u = 0 and u slightly negative: DX becomes +1E-6, so the face ahead is x = 2, 4.8E-7 away.
  for (const float u : {0.0f, -5.0e-7f}) {
    MOLECULES.NM = 0;
    const int32_t n = add(2.0f - 4.76837158e-7f, 1.5f, u, 0.25f);
    const Segment s = segment(n, 1.0f);
    EXPECT_EQ(CELLS.NCOL, 3) << "u " << u;
    EXPECT_GE(x_of(n), 2.0f) << "u " << u;
    EXPECT_EQ(s.MOVE_FLAG, 0) << "u " << u;
    EXPECT_EQ(u_of(n), u);
  }
}

struct SideCase {
  const char* what;
  std::array<int32_t, 4> sides;
  float x, y, u, v;
  // The end of the segment: position, velocity, division.
  float xe, ye, ue, ve;
  int32_t col, row;
};

TEST_F(MoveTest, SymmetryAndPeriodicSidesPutTheMoleculeToleranceInside) {
  // A 4 by 4 box; each path reaches its side at a quarter of the path (y changes by 0.25 on the
  // way there, x by 0.25 on the way to a y side).
  const SideCase cases[] = {
      {"plane of symmetry at maximum x", {2, 2, 2, 2}, 3.75f, 1.5f, 1, 1, 4 - kTol, 1.75f, -1, 1, 4, 2},
      {"plane of symmetry at minimum x", {2, 2, 2, 2}, 0.25f, 1.5f, -1, 1, kTol, 1.75f, 1, 1, 1, 2},
      {"periodic maximum x to minimum x", {5, 5, 2, 2}, 3.75f, 1.5f, 1, 1, kTol, 1.75f, 1, 1, 1, 2},
      {"periodic minimum x to maximum x", {5, 5, 2, 2}, 0.25f, 1.5f, -1, 1, 4 - kTol, 1.75f, -1, 1, 4, 2},
      {"plane of symmetry at maximum y", {2, 2, 2, 2}, 1.5f, 3.75f, 1, 1, 1.75f, 4 - kTol, 1, -1, 2, 4},
      {"plane of symmetry at minimum y", {2, 2, 2, 2}, 1.5f, 0.25f, 1, -1, 1.75f, kTol, 1, 1, 2, 1},
  };
  for (const SideCase& c : cases) {
    make_box(4, 4, c.sides, 1);
    const int32_t n = add(c.x, c.y, c.u, c.v);
    const Segment s = segment(n, 1.0f);
    EXPECT_EQ(s.MOVE_FLAG, 0) << c.what;
    EXPECT_EQ(MOLECULES.NM, 1) << c.what;
    EXPECT_FLOAT_EQ(x_of(n), c.xe) << c.what;
    EXPECT_FLOAT_EQ(y_of(n), c.ye) << c.what;
    EXPECT_EQ(u_of(n), c.ue) << c.what;
    EXPECT_EQ(v_of(n), c.ve) << c.what;
    EXPECT_EQ(CELLS.NCOL, c.col) << c.what;
    EXPECT_EQ(CELLS.NROW, c.row) << c.what;
    EXPECT_EQ(s.NCI, division_cell(c.row, c.col)) << c.what;
    EXPECT_FLOAT_EQ(s.DTIM, 1.0f - 1.001f * 0.25f) << c.what;
  }
}

TEST_F(MoveTest, PistonMirrorsTheMoleculeAboutTheWall) {
  make_box(4, 4, {7, 2, 2, 2}, 1);
  DATA_SET.MOVING_WALL_SPEED = 0.5f;
  // Molecule time 3 after an advance of dt = 2: the wall stood at 0.5 (1 s, 0.5 m/s) at the
  // segment start and stands at 1.5 at its end. A molecule at 1.2 moving at -0.2 reaches 0.8.
  const int32_t n = add(1.2f, 1.5f, -0.2f, 0.0f, 0.0f, 3.0);
  const int32_t far = add(3.0f, 1.5f, 1.0f, 0.0f, 0.0f, 3.0);  // stays ahead of the wall
  PISTON_REFLECT(n, 2.0f);
  PISTON_REFLECT(far, 2.0f);
  const float xp0 = 0.5f, vw = 0.5f;
  EXPECT_EQ(x_of(n), 2.0f * xp0 - 1.2f);
  EXPECT_EQ(u_of(n), 2.0f * vw - -0.2f);
  EXPECT_EQ(x_of(far), 3.0f);
  EXPECT_EQ(u_of(far), 1.0f);
}

// ---- Whole moves through the driver ----

TEST_F(MoveTest, MoleculesNotYetDueStayWhereTheyAre) {
  make_box(8, 8, {2, 2, 2, 2});
  RUN_STATE.TIME = 1.0;
  // Half step 0.5: lag 0.5 exactly is not enough; lag 0.5 + 1E-9 is.
  const int32_t equal = add(4.5f, 4.5f, 0.1f, 0.0f, 0.0f, 0.5);
  const int32_t due = add(4.5f, 5.5f, 0.1f, 0.0f, 0.0f, 0.5 - 1.0e-9);
  const int32_t ahead = add(4.5f, 6.5f, 0.1f, 0.0f, 0.0f, 2.0);
  MOVE_MOLECULES();
  EXPECT_EQ(x_of(equal), 4.5f);
  EXPECT_EQ(MOLECULES.PT(equal), 0.5);
  EXPECT_EQ(x_of(ahead), 4.5f);
  EXPECT_EQ(x_of(due), 4.5f + 0.1f * 1.0f);
  EXPECT_EQ(MOLECULES.PT(due), 0.5 - 1.0e-9 + 1.0);
  EXPECT_EQ(RUN_STATE.MOVE_COUNT, 1.0);
}

TEST_F(MoveTest, MoleculesLeavingThroughOpenSidesAreRemovedAndTheSlotIsExaminedAgain) {
  // Stream, vacuum and not-in-flow sides, a constant-pressure x side counting per species.
  make_box(4, 4, {6, 3, 4, 8});
  RUN_STATE.TIME = 1.0;
  add(0.5f, 2.5f, -1.0f, 0.0f, 0.0f, 0.0, 2);  // through the constant-pressure minimum-x side
  add(3.5f, 2.5f, 1.0f, 0.0f, 0.0f, 0.0, 1);   // through the stream side
  add(2.5f, 0.5f, 0.0f, -1.0f, 0.0f, 0.0, 1);  // through the vacuum side
  add(2.5f, 3.5f, 0.0f, 1.0f, 0.0f, 0.0, 1);   // through the side not in the flow
  add(1.5f, 1.5f, 0.2f, 0.2f, 0.0f, 0.0, 1);   // moved into slot 1 by the first removal
  MOVE_MOLECULES();
  ASSERT_EQ(MOLECULES.NM, 1);
  EXPECT_FLOAT_EQ(x_of(1), 1.7f);  // the survivor was moved once, from slot 1
  EXPECT_FLOAT_EQ(y_of(1), 1.7f);
  EXPECT_EQ(MOLECULES.PT(1), 1.0);
  EXPECT_EQ(RUN_STATE.MOVE_COUNT, 5.0);
  EXPECT_EQ(GAS_SPECIES.SPECIES_R8_A(2), 1.0);
  EXPECT_EQ(GAS_SPECIES.SPECIES_R8_A(1), 0.0);
  EXPECT_EQ(GAS_SPECIES.SPECIES_R8_B(1), 0.0);  // the stream side counts nothing

  // Constant pressure at maximum x counts in SPECIES_R8_B.
  make_box(4, 4, {2, 6, 2, 2});
  add(3.5f, 2.5f, 1.0f, 0.0f, 0.0f, 0.0, 1);
  MOVE_MOLECULES();
  EXPECT_EQ(MOLECULES.NM, 0);
  EXPECT_EQ(GAS_SPECIES.SPECIES_R8_B(1), 1.0);
}

TEST_F(MoveTest, SeparationLineCrossingsAreCountedNet) {
  make_box(8, 4, {6, 2, 2, 2});
  DATA_SET.SECONDARY_STREAM = 1;
  DATA_SET.SEPARATION_COORD = 4.0f;
  add(3.8f, 2.5f, 0.5f, 0.0f, 0.0f, 0.0, 2);   // crosses towards larger x
  add(4.2f, 1.5f, -0.5f, 0.0f, 0.0f, 0.0, 1);  // crosses back
  add(4.6f, 1.5f, 0.5f, 0.0f, 0.0f, 0.0, 1);   // does not cross
  MOVE_MOLECULES();
  EXPECT_EQ(GAS_SPECIES.SPECIES_R8_E(2), 1.0);
  EXPECT_EQ(GAS_SPECIES.SPECIES_R8_E(1), -1.0);
}

struct PathCase {
  const char* what;
  std::array<int32_t, 4> sides;
  int state;  // divisions from a surface: 100 free flight where possible, 1 the division walk
  float x, y, u, v;
  bool removed;
  float xe, ye, ue, ve;
};

TEST_F(MoveTest, SingleMoleculePathsEndWhereTheSidesPutThem) {
  // One move of dt = 1 (half step 0.5) in an 8 by 8 box. At a side the molecule is put on the
  // side (less the tolerance) at the fraction SDX of its path but has used 1.001 SDX of its
  // time, so it then moves on for 1 - 1.001 SDX.
  const float third = 1.0f - 1.001f * (1.0f / 3.0f), half = 1.0f - 1.001f * 0.5f;
  const PathCase cases[] = {
      {"free flight in the middle", {2, 2, 2, 2}, 100, 3.5f, 3.5f, 0.3f, -0.2f, false, 3.8f, 3.3f, 0.3f, -0.2f},
      {"walk across three divisions", {2, 2, 2, 2}, 1, 1.5f, 1.5f, 3.0f, 0.4f, false, 4.5f, 1.9f, 3.0f, 0.4f},
      {"reflected at maximum x", {2, 2, 2, 2}, 100, 7.5f, 3.5f, 1.0f, 0.0f, false, 8 - kTol - half, 3.5f, -1, 0},
      {"reflected at minimum y",
       {2, 2, 2, 2},
       100,
       3.5f,
       0.25f,
       0.0f,
       -0.75f,
       false,
       3.5f,
       kTol + 0.75f * third,
       0,
       0.75f},
      {"wrapped to minimum x", {5, 5, 2, 2}, 100, 7.5f, 3.5f, 1.5f, 0.0f, false, kTol + 1.5f * third, 3.5f, 1.5f, 0},
      {"wrapped to maximum x",
       {5, 5, 2, 2},
       100,
       0.5f,
       3.5f,
       -1.5f,
       0.0f,
       false,
       8 - kTol - 1.5f * third,
       3.5f,
       -1.5f,
       0},
      {"leaves through a stream side", {3, 3, 3, 3}, 100, 7.5f, 3.5f, 1.0f, 0.0f, true, 0, 0, 0, 0},
      {"reflected by the piston at rest", {7, 2, 2, 2}, 100, 0.5f, 3.5f, -1.0f, 0.0f, false, 0.5f, 3.5f, 1.0f, 0},
  };
  for (const PathCase& c : cases) {
    make_box(8, 8, c.sides, c.state);
    add(c.x, c.y, c.u, c.v, 0.0f, 0.0);
    MOVE_MOLECULES();
    if (c.removed) {
      EXPECT_EQ(MOLECULES.NM, 0) << c.what;
      continue;
    }
    ASSERT_EQ(MOLECULES.NM, 1) << c.what;
    EXPECT_NEAR(x_of(1), c.xe, 1e-5f) << c.what;
    EXPECT_NEAR(y_of(1), c.ye, 1e-5f) << c.what;
    EXPECT_EQ(u_of(1), c.ue) << c.what;
    EXPECT_EQ(v_of(1), c.ve) << c.what;
    EXPECT_EQ(MOLECULES.IP(2, 1), collision_cell_at(x_of(1), y_of(1)).cell) << c.what;
    EXPECT_NEAR(MOLECULES.PT(1), 1.0, 1e-3) << c.what;
  }
}

// A stopped entry line reflects specularly while its entry flow is stopped (code 0), and
// removes molecules while it runs or when its stopped state is a vacuum; a solid interval hands
// the molecule to the surface interaction, which reflects it specularly with a specular fraction
// 1 and re-emits it away from the wall when diffuse, the hit summed on the interval either way.
TEST_F(MoveTest, SurfaceAndEntryLineHits) {
  enum class Line { specular, diffuse, entry };
  struct Case {
    const char* what;
    Line line;
    int32_t stopped_state;  // ENTRY_CODES(3)
    double start, stop;     // ENTRY_PROPS(8..9)
    bool removed;
  };
  const Case cases[] = {
      {"solid interval, specular fraction 1", Line::specular, 0, 0, 0, false},
      {"solid interval, diffuse", Line::diffuse, 0, 0, 0, false},
      {"entry line stopped, plane of symmetry", Line::entry, 0, 5.0, 9.0, false},
      {"entry line stopped, vacuum", Line::entry, 1, 5.0, 9.0, true},
      {"entry line running", Line::entry, 0, 0.0, 9.0, true},
  };
  for (const Case& c : cases) {
    make_box(4, 4, {2, 2, 2, 2}, 1);
    // A vertical interval at x = 2.5 across division (2, 3), its normal into the flow at -x.
    const bool solid = c.line != Line::entry;
    if (solid) {
      GasSpecies& gs = GAS_SPECIES;
      gs.SPECIES_PROPS.allocate(5, 2);
      gs.SPECIES_PROPS(5, 1) = gs.SPECIES_PROPS(5, 2) = 6.63E-26f;
      gs.SPECIES_ROT.allocate(2, 2);
      gs.SPECIES_VIB_MODES.allocate(2);
      set_solid_walls({{2.5f, 2.0f, 2.5f, 1.0f}}, 300.0f);
      if (c.line == Line::specular) SURFACE_DATA.SOLID_SPECIES_PROPS(9, 1, 1) = 1.0f;
    } else {
      cell_grid::set_lines({{2.5f, 2.0f, 2.5f, 1.0f, false}});
      Geometry& g = GEOMETRY;
      const float len = std::sqrt(g.LINE_REAL(1, 1) * g.LINE_REAL(1, 1) + g.LINE_REAL(2, 1) * g.LINE_REAL(2, 1));
      g.LINE_REAL(4, 1) = len;
      g.LINE_REAL(5, 1) = g.LINE_REAL(1, 1) / len;
      g.LINE_REAL(6, 1) = g.LINE_REAL(2, 1) / len;
    }
    ASSERT_EQ(GEOMETRY.LINE_REAL(5, 1), -1.0f);
    cell_grid::set_cut_divisions({{2, 3, {1}}});
    SurfaceData& s = SURFACE_DATA;
    s.ENTRY_CODES.allocate(3, 1);
    s.ENTRY_PROPS.allocate(9, 1);
    s.ENTRY_CODES(3, 1) = c.stopped_state;
    s.ENTRY_PROPS(8, 1) = static_cast<float>(c.start);
    s.ENTRY_PROPS(9, 1) = static_cast<float>(c.stop);
    RUN_STATE.TIME = 1.0;
    const int32_t n = add(2.1f, 1.5f, 1.0f, 0.25f);
    const Segment seg = segment(n, 1.0f);
    EXPECT_EQ(RUN_STATE.REFLECTION_COUNT, 1.0) << c.what;
    if (c.removed) {
      EXPECT_EQ(seg.MOVE_FLAG, -1) << c.what;
      EXPECT_EQ(MOLECULES.NM, 0) << c.what;
      continue;
    }
    // Stopped short of the interval at SD - 0.015 = 0.4 x 0.985 - 0.015 of the path.
    const float sd = 0.4f * 0.985f - 0.015f;
    EXPECT_NEAR(x_of(n), 2.1f + sd, 2e-6f) << c.what;
    EXPECT_LT(x_of(n), 2.5f) << c.what;
    if (c.line == Line::diffuse) {
      EXPECT_LT(u_of(n), 0.0f) << c.what << ": re-emitted away from the wall";
    } else {
      EXPECT_EQ(u_of(n), -1.0f) << c.what;
      EXPECT_EQ(v_of(n), 0.25f) << c.what;
    }
    if (solid) {
      EXPECT_EQ(SAMPLES.SURFACE_SAMPLE(0, 1, 1, 1), 1.0) << c.what;
      EXPECT_EQ(SAMPLES.SURFACE_SAMPLE(0, 1, 1, 2), 1.0) << c.what;
    }
    EXPECT_EQ(seg.MOVE_FLAG, 0) << c.what;
    EXPECT_NEAR(seg.DTIM, 1.0f - sd, 2e-6f) << c.what;
  }
}

// A closed box of four planes of symmetry: reflections only negate components and free flights
// leave velocities alone, so the molecule number and the sum of squared speeds are exactly those
// of the start after any number of steps, and every molecule stays inside in its own cell.
TEST_F(MoveTest, ClosedSpecularBoxConservesNumberAndEnergyExactly) {
  make_box(10, 6, {2, 2, 2, 2}, 100, 2, 0.5f * 0.15f);
  for (int32_t k = 0; k < 5000; ++k) {
    const float u = (2.0f * RF() - 1.0f) * 3.0f, v = (2.0f * RF() - 1.0f) * 3.0f, w = RF();
    add(0.01f + 9.98f * RF(), 0.01f + 5.98f * RF(), u, v, w, 0.0);
  }
  auto energy = [] {
    double e = 0;
    for (int32_t n = 1; n <= MOLECULES.NM; ++n)
      for (int j = 1; j <= 3; ++j) e += static_cast<double>(MOLECULES.PV(j, n)) * MOLECULES.PV(j, n);
    return e;
  };
  const double e0 = energy();
  RUN_STATE.TIME = 0.0;
  for (int step = 0; step < 200; ++step) {  // 90 crossings of the box at the fastest
    RUN_STATE.TIME += 0.15;
    MOVE_MOLECULES();
  }
  EXPECT_EQ(MOLECULES.NM, 5000);
  EXPECT_EQ(energy(), e0);
  EXPECT_EQ(RUN_STATE.ROUNDOFF_COUNT, 0);
  for (int32_t n = 1; n <= MOLECULES.NM; ++n) {
    ASSERT_TRUE(x_of(n) > 0.0f && x_of(n) < 10.0f && y_of(n) > 0.0f && y_of(n) < 6.0f) << n;
    ASSERT_EQ(MOLECULES.IP(2, n), collision_cell_at(x_of(n), y_of(n)).cell) << n;
    ASSERT_NEAR(MOLECULES.PT(n), RUN_STATE.TIME, 0.15) << n;
  }
}

// A collisionless gas streaming through periodic x sides between planes of symmetry (no
// entry needed): every molecule keeps its x velocity, so the mean x velocity is exactly that of
// the start, and the density stays uniform. 20,000 molecules in 10 strips: 2,000 per strip
// with a standard deviation of about sqrt(2000 0.9) = 42; a bound of 250 is 6 deviations.
TEST_F(MoveTest, PeriodicStreamKeepsItsDensityAndVelocity) {
  make_box(10, 4, {5, 5, 2, 2}, 100, 2, 0.5f * 0.1f);
  for (int32_t k = 0; k < 20000; ++k) {
    const float u = 4.0f + (2.0f * RF() - 1.0f) * 2.0f, v = (2.0f * RF() - 1.0f) * 2.0f;
    add(0.001f + 9.998f * RF(), 0.001f + 3.998f * RF(), u, v, 0.0f, 0.0);
  }
  auto mean_u = [] {
    double s = 0;
    for (int32_t n = 1; n <= MOLECULES.NM; ++n) s += MOLECULES.PV(1, n);
    return s / MOLECULES.NM;
  };
  const double u0 = mean_u();
  RUN_STATE.TIME = 0.0;
  for (int step = 0; step < 100; ++step) {  // 4 transits of the box at the mean speed
    RUN_STATE.TIME += 0.1;
    MOVE_MOLECULES();
  }
  ASSERT_EQ(MOLECULES.NM, 20000);
  EXPECT_EQ(mean_u(), u0);
  std::array<int, 10> strip{};
  for (int32_t n = 1; n <= MOLECULES.NM; ++n) ++strip[std::min(9, static_cast<int>(x_of(n)))];
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(strip[k], 2000, 250) << "strip " << k;
}

// The driver does a free flight far from surfaces and sides in line; the segment walk does the
// same moves step by step. Both must leave every molecule bit for bit the same. (The in-line
// path stands aside while the molecule file is active, whose calls do nothing yet.)
// 3000 random molecules in the 12 x 8 box that make_box has just built, moved for 20 steps of
// 0.1 (the molecule file's switch `walk` sends every move through the segments); appends each
// molecule's position, velocity and cell to `end` and its time to `times`.
void run_random_molecules(int walk, std::vector<float>& end, std::vector<double>& times) {
  reset_random();
  for (int32_t k = 0; k < 3000; ++k)
    add(0.001f + 11.998f * RF(), 0.001f + 7.998f * RF(), 8 * RF() - 4, 8 * RF() - 4, 0.0f, -0.05 * RF());
  MOLECULES.MOF_ACTIVE = walk;
  RUN_STATE.TIME = 0.0;
  for (int step = 0; step < 20; ++step) {
    RUN_STATE.TIME += 0.1;
    MOVE_MOLECULES();
  }
  for (int32_t n = 1; n <= MOLECULES.NM; ++n) {
    end.insert(end.end(), {x_of(n), y_of(n), u_of(n), v_of(n), static_cast<float>(MOLECULES.IP(2, n))});
    times.push_back(MOLECULES.PT(n));
  }
}

TEST_F(MoveTest, InLineFreeFlightEqualsTheSegmentWalk) {
  std::vector<float> end[2];
  std::vector<double> times[2];
  for (int walk = 0; walk < 2; ++walk) {
    make_box(12, 8, {5, 5, 2, 2}, 100, 3, 0.05f);
    run_random_molecules(walk, end[walk], times[walk]);
  }
  EXPECT_EQ(end[0], end[1]);
  EXPECT_EQ(times[0], times[1]);
}

// The box test of a path that stays in its cell against the exact lookups and the segment walk:
// in a grid whose division (2, 2) gives its corner element to the cell of division (2, 3), that
// cell spans two divisions and the other is L-shaped, so neither may have a box; every point a
// box holds lies in its cell, and whole runs with the in-line moves end bit for bit where the
// segment walk ends them, far from surfaces and in divisions next to one, where the walk carries
// a path ending within a thousandth of its length of a face across that face.
TEST_F(MoveTest, CellBoxesAgreeWithTheLookupsAndTheSegmentWalk) {
  struct Case {
    const char* what;
    int32_t state;  // of every division
  } const cases[] = {
      {"free flights far from surfaces", 100},
      {"divisions next to a surface: no free flight", 1},
      {"divisions of state 0", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<float> end[2];
    std::vector<double> times[2];
    for (int walk = 0; walk < 2; ++walk) {
      make_box(12, 8, {5, 5, 2, 2}, k.state, 3, 0.05f);
      CELLS.NCCFEL(2, 2, 1, 1) = division_cell(2, 3);
      if (walk == 0) {
        const CellBox* const boxes = cell_boxes();
        reset_random();
        for (int32_t c = 1; c <= CELLS.NCCELLS; ++c) {
          const CellBox& b = boxes[c - 1];
          const bool shaped = c == division_cell(2, 2) || c == division_cell(2, 3);
          ASSERT_EQ(b.x_lo < b.x_hi, !shaped) << "cell " << c;
          if (shaped) continue;
          // Points over the box and a little beyond, and its corners.
          const float w = b.x_hi - b.x_lo, h = b.y_hi - b.y_lo;
          for (int i = 0; i < 400; ++i) {
            const float x = i < 4 ? (i % 2 ? b.x_hi : b.x_lo) : b.x_lo - 0.01f * w + 1.02f * w * RF();
            const float y = i < 4 ? (i / 2 ? b.y_hi : b.y_lo) : b.y_lo - 0.01f * h + 1.02f * h * RF();
            if (!b.holds(x, y)) continue;
            ASSERT_EQ(collision_cell_at(x, y).cell, c) << x << " " << y;
          }
        }
      }
      run_random_molecules(walk, end[walk], times[walk]);
    }
    EXPECT_EQ(end[0], end[1]);
    EXPECT_EQ(times[0], times[1]);
  }
}

TEST_F(MoveTest, ContinuousIndexFollowsTheCellChanges) {
  make_box(6, 6, {5, 5, 2, 2}, 100);
  DATA_SET.CONTINUOUS_INDEXING = 1;
  for (int32_t k = 0; k < 400; ++k) add(0.01f + 5.98f * RF(), 0.01f + 5.98f * RF(), 3 * RF() - 1.5f, 3 * RF() - 1.5f);
  RESET_CONT_INDEX();
  RUN_STATE.TIME = 0.0;
  for (int step = 0; step < 10; ++step) {
    RUN_STATE.TIME += 1.0;
    MOVE_MOLECULES();
  }
  const Cells& cells = CELLS;
  for (int32_t n = 1; n <= MOLECULES.NM; ++n) {
    const int32_t c = MOLECULES.IP(2, n), k = MOLECULES.IP(1, n);
    ASSERT_EQ(MOLECULES.IR(k), n);
    ASSERT_GT(k, cells.ICCELL(ICCELL_START, c));
    ASSERT_LE(k, cells.ICCELL(ICCELL_START, c) + cells.ICCELL(ICCELL_COUNT, c));
  }
  int32_t listed = 0;
  for (int32_t c = 1; c <= cells.NCCELLS; ++c) listed += cells.ICCELL(ICCELL_COUNT, c);
  EXPECT_EQ(listed, MOLECULES.NM);
}

TEST_F(MoveTest, MoleculeFallenOutsideTheFlowIsReplaced) {
  make_box(4, 4, {2, 2, 2, 2});
  // The elements of division (2, 3) lie outside the flow.
  for (int er = 1; er <= 2; ++er)
    for (int ec = 1; ec <= 2; ++ec) CELLS.NCCFEL(2, 3, er, ec) = -1;
  add(1.5f, 1.5f, 1.0f, 0.0f, 0.0f, 0.0);  // flies into division (2, 3)
  add(0.5f, 3.5f, 0.0f, 0.0f, 0.0f, 5.0);  // not due: the copy's source
  MOVE_MOLECULES();
  EXPECT_EQ(RUN_STATE.ROUNDOFF_COUNT, 1);
  ASSERT_EQ(MOLECULES.NM, 2);
  EXPECT_EQ(x_of(1), 0.5f);  // a copy of molecule 2
  EXPECT_EQ(MOLECULES.PT(1), 5.0);
  ASSERT_FALSE(diag_log().recorded().empty());
  EXPECT_NE(diag_log().recorded()[0].find("REM DURING MOVE"), std::string::npos);
}

TEST_F(MoveTest, MoveNeedingMoreThanAHundredSegmentsIsAbandoned) {
  make_box(200, 2, {2, 2, 2, 2}, 1);
  add(0.5f, 1.5f, 150.0f, 0.0f, 0.0f, 0.0);  // 150 divisions in one move
  MOVE_MOLECULES();
  const std::vector<std::string>& log = diag_log().recorded();
  ASSERT_EQ(log.size(), 51u);  // segments 51 to 101
  EXPECT_NE(log.front().find("Move segment"), std::string::npos);
  EXPECT_NE(log.front().find("51"), std::string::npos);
  EXPECT_NE(log.back().find("101"), std::string::npos);
  EXPECT_EQ(CELLS.NCOL, 102);  // after 101 face crossings
  EXPECT_NEAR(x_of(1), 101.0f, 0.2f);
  EXPECT_EQ(MOLECULES.PT(1), 1.0);  // the remainder is not given back
}

TEST_F(MoveTest, RetryLooksAroundThePointUntilACellIsFound) {
  make_box(4, 4, {2, 2, 2, 2}, 100, 4);
  // Division (2, 2), [1, 2] x [1, 2] in elements of 0.25, holds no cell except its top right
  // element.
  for (int er = 1; er <= 4; ++er)
    for (int ec = 1; ec <= 4; ++ec) CELLS.NCCFEL(2, 2, er, ec) = -1;
  CELLS.NCCFEL(2, 2, 4, 4) = 7;
  // A cell of 0 or more makes no try and draws nothing.
  reset_random();
  const float first = RF();
  reset_random();
  int32_t nc = 0;
  float x = 1.02f, y = 1.02f;
  RETRY_CELL(nc, x, y);
  EXPECT_EQ(nc, 0);
  EXPECT_EQ(x, 1.02f);
  EXPECT_EQ(RF(), first);
  // Near the bottom left corner the tries (at most 0.18 away after 100) reach the neighbours.
  nc = -1, x = 1.02f, y = 1.02f;
  RETRY_CELL(nc, x, y);
  EXPECT_TRUE(nc == division_cell(1, 1) || nc == division_cell(1, 2) || nc == division_cell(2, 1)) << nc;
  // Inside the division only, the same point finds nothing: after 100 tries the cell stays
  // negative and the point is the last one tried.
  CELLS.NROW = 2, CELLS.NCOL = 2;
  nc = -1, x = 1.02f, y = 1.02f;
  RETRY_CELL_DIV(nc, x, y);
  EXPECT_LT(nc, 0);
  EXPECT_NE(x, 1.02f);
  EXPECT_LE(std::fabs(x - 1.02f), 100 * 0.005f * GEOMETRY.ELEMENT_DIAGONAL);
  // Close to the one element with a cell, the division's retry finds it.
  nc = -1, x = 1.72f, y = 1.72f;
  retry_cell_in_division(2, 2, nc, x, y);
  EXPECT_EQ(nc, 7);
  EXPECT_GE(x, 1.75f);
  EXPECT_GE(y, 1.75f);
}

}  // namespace
