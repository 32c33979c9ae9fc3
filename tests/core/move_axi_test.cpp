#include "core/move_axi.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/records.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/surface_data.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

constexpr int32_t kCapacity = 1000;

// An axially symmetric box of unit divisions over x in [0, nx], r in [0, ny], one collision cell
// per division, every cell's half step `half`, no surfaces; sides min x, max x, axis or min y,
// max y. One species.
void make_axi_box(int nx, int ny, std::array<int32_t, 4> sides, float half = 0.5f) {
  const int epd = 2;
  cell_grid::make_grid(0.0f, static_cast<float>(nx), 0.0f, static_cast<float>(ny), nx, ny, epd);
  DataSet& d = DATA_SET;
  d.FLOW_GEOMETRY = 1;
  for (int s = 1; s <= 4; ++s) d.SIDE_CODE(s) = sides[s - 1];
  Geometry& g = GEOMETRY;
  for (int c = 1; c <= nx; ++c)
    for (int r = 1; r <= ny; ++r) g.DIVISION_STATE(1, r, c) = 100;
  Cells& cells = CELLS;
  const int32_t ncells = nx * ny;
  for (int c = 1; c <= nx; ++c)
    for (int r = 1; r <= ny; ++r)
      for (int ec = 1; ec <= epd; ++ec)
        for (int er = 1; er <= epd; ++er) cells.NCCFEL(r, c, er, ec) = (c - 1) * ny + r;
  cells.NCCELLS = cells.COLLISION_CELL_CAPACITY = ncells;
  cells.CCELL.allocate(11, ncells);
  cells.ICCELL.allocate(4, ncells);
  for (int32_t k = 1; k <= ncells; ++k) cells.CCELL(CCELL_HALF_STEP, k) = half;
  GasSpecies& gs = GAS_SPECIES;
  gs.NUM_SPECIES = 1;
  for (auto* a : {&gs.SPECIES_R8_A, &gs.SPECIES_R8_B, &gs.SPECIES_R8_E}) a->allocate(1);
  Molecules& m = MOLECULES;
  m.MNM = kCapacity;
  m.NM = 0;
  m.PV_DIM = 3, m.IP_DIM = 2, m.IPC_DIM = 1;
  m.PP.allocate(2, kCapacity);
  m.PV.allocate(3, kCapacity);
  m.PT.allocate(kCapacity);
  m.IP.allocate(2, kCapacity);
  m.IPC.allocate(1, kCapacity);
  RUN_STATE.TIME = 1.0;
  diag_log().clear_recorded();
}

int32_t add(float x, float r, float u, float v, float w) {
  Molecules& m = MOLECULES;
  const int32_t n = ++m.NM;
  m.PP(1, n) = x, m.PP(2, n) = r;
  m.PV(1, n) = u, m.PV(2, n) = v, m.PV(3, n) = w;
  m.PT(n) = 0.0;
  m.IP(2, n) = collision_cell_at(x, r).cell;
  return n;
}

struct Segment {
  int32_t N, NCI, MOVE_FLAG = 0;
  float DTIM;
};
Segment segment(int32_t n, float dt) {
  const GridPosition at = grid_position(MOLECULES.PP(1, n), MOLECULES.PP(2, n));
  CELLS.NROW = at.row, CELLS.NCOL = at.col;
  Segment s{n, MOLECULES.IP(2, n), 0, dt};
  float W = 1.0f;
  MOVE_AXI(s.N, s.NCI, s.DTIM, s.MOVE_FLAG, W);
  return s;
}

class MoveAxiTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_all_records(); }
};

// Single segments from (x, r) with velocity (u, v, w) over dt: end position, velocity and cell.
TEST_F(MoveAxiTest, SingleSegments) {
  struct Case {
    const char* name;
    std::array<int32_t, 4> sides;
    float x, r, u, v, w, dt;
    float xe, re, ue, ve, we;  // expected; ve, we from the turn into the end meridian plane
  };
  auto turn = [](float r, float v, float w, float dt, float& ve, float& we) {
    const float Y = r + v * dt, Z = w * dt, R = std::sqrt(Y * Y + Z * Z);
    ve = v * Y / R + w * Z / R;
    we = w * Y / R - v * Z / R;
  };
  float ve1, we1, ve2, we2;
  // Purely circumferential: r' = sqrt(r^2 + (w dt)^2), part of w becomes radial.
  turn(2.5f, 0.0f, 0.4f, 1.0f, ve1, we1);
  // Inward from the first row beside the axis: the radius passes its minimum and grows again.
  turn(0.5f, -1.0f, 0.2f, 1.0f, ve2, we2);
  const Case cases[] = {
      {"v = 0, w > 0",
       {2, 2, 1, 2},
       1.5f,
       2.5f,
       0.0f,
       0.0f,
       0.4f,
       1.0f,
       1.5f + 1.0e-6f,
       std::sqrt(2.5f * 2.5f + 0.16f),
       0.0f,
       ve1,
       we1},
      {"inward past the axis",
       {2, 2, 1, 2},
       1.5f,
       0.5f,
       0.0f,
       -1.0f,
       0.2f,
       1.0f,
       1.5f + 1.0e-6f,
       std::sqrt(0.25f + 0.04f),
       0.0f,
       ve2,
       we2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    reset_all_records();
    make_axi_box(4, 4, k.sides);
    const int32_t n = add(k.x, k.r, k.u, k.v, k.w);
    float dt = k.dt;
    // Whole moves: a chain of segments until the time is used.
    int32_t N = n, NCI = MOLECULES.IP(2, n), flag = 0;
    const GridPosition at = grid_position(k.x, k.r);
    CELLS.NROW = at.row, CELLS.NCOL = at.col;
    float W = 1.0f;
    for (int i = 0; i < 20 && flag == 0 && dt > 0.0f; ++i) MOVE_AXI(N, NCI, dt, flag, W);
    const Molecules& m = MOLECULES;
    ASSERT_EQ(m.NM, 1);
    EXPECT_NEAR(m.PP(1, 1), k.xe, 1e-5f);
    EXPECT_NEAR(m.PP(2, 1), k.re, 2e-5f);
    EXPECT_GT(m.PP(2, 1), 0.0f);
    EXPECT_NEAR(m.PV(1, 1), k.ue, 1e-6f);
    EXPECT_NEAR(m.PV(2, 1), k.ve, 1e-5f);
    EXPECT_NEAR(m.PV(3, 1), k.we, 1e-5f);
    EXPECT_EQ(m.IP(2, 1), collision_cell_at(m.PP(1, 1), m.PP(2, 1)).cell);
  }
}

// At the outer plane of symmetry the radius is the boundary less the tolerance, and the velocity
// is that of a specular reflection off the cylinder: turned into the meridian plane of the point
// where the path meets it, radial part reversed. The reflection keeps the angular momentum r w
// about the axis and the speed; the rest of the move goes on from the face.
TEST_F(MoveAxiTest, OuterPlaneOfSymmetryReflectsSpecularlyOffTheCylinder) {
  make_axi_box(4, 4, {2, 2, 1, 2});
  const int32_t n = add(1.5f, 3.8f, 0.0f, 1.0f, 0.3f);
  const Segment s = segment(n, 1.0f);
  const Molecules& m = MOLECULES;
  EXPECT_EQ(s.MOVE_FLAG, 0);
  EXPECT_FLOAT_EQ(m.PP(2, 1), 4.0f - 3.0e-5f);
  EXPECT_NEAR(m.PP(2, 1) * m.PV(3, 1), 3.8f * 0.3f, 2e-4f) << "angular momentum";
  EXPECT_LT(m.PV(2, 1), 0.0f) << "inwards";
  EXPECT_NEAR(m.PV(2, 1) * m.PV(2, 1) + m.PV(3, 1) * m.PV(3, 1), 1.09f, 1e-5f) << "speed";
  // The face is met at s with (3.8 + s)^2 + (0.3 s)^2 = 16; the remaining time follows it.
  const double a = 1.09, b = 2 * 3.8, c = 3.8 * 3.8 - 16.0;
  const double sr = (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
  EXPECT_NEAR(s.DTIM, (1.0 - 1.001 * sr) * 1.0, 1e-5);
}

// A displacement below 1E-6 in x counts as +1E-6; a molecule at rest moves by that much.
TEST_F(MoveAxiTest, TinyDisplacementCountsAsPositive) {
  make_axi_box(4, 4, {2, 2, 1, 2});
  const int32_t n = add(1.5f, 2.5f, 0.0f, 0.0f, 0.0f);
  const Segment s = segment(n, 1.0f);
  EXPECT_EQ(s.MOVE_FLAG, 1);
  EXPECT_FLOAT_EQ(MOLECULES.PP(1, 1), 1.5f + 1.0e-6f);
  EXPECT_FLOAT_EQ(MOLECULES.PP(2, 1), 2.5f);
}

// Free flights and specular reflections off the outer plane of symmetry conserve v^2 + w^2 and
// the angular momentum r w about the axis, and the radius never reaches the axis, over many
// random molecules moved through whole steps.
TEST_F(MoveAxiTest, FreeFlightConservesAngularMomentumAndNeverCrossesTheAxis) {
  make_axi_box(8, 8, {2, 2, 1, 2}, 0.05f);
  Molecules& m = MOLECULES;
  for (int i = 0; i < 500; ++i)
    add(8.0f * RF(), 8.0f * RF(), 4.0f * RF() - 2.0f, 4.0f * RF() - 2.0f, 4.0f * RF() - 2.0f);
  std::array<float, 500> L{}, E{};
  for (int i = 1; i <= 500; ++i) {
    L[i - 1] = m.PP(2, i) * m.PV(3, i);
    E[i - 1] = m.PV(2, i) * m.PV(2, i) + m.PV(3, i) * m.PV(3, i);
  }
  for (int step = 1; step <= 4; ++step) {
    RUN_STATE.TIME = 0.1 * step;
    MOVE_MOLECULES();
    ASSERT_EQ(m.NM, 500);  // closed: planes of symmetry and the axis
    for (int i = 1; i <= 500; ++i) ASSERT_GT(m.PP(2, i), 0.0f) << "molecule " << i;
  }
  for (int i = 1; i <= 500; ++i) {
    const float e = m.PV(2, i) * m.PV(2, i) + m.PV(3, i) * m.PV(3, i);
    EXPECT_NEAR(e, E[i - 1], 1e-4f * (1.0f + E[i - 1]));
    EXPECT_NEAR(m.PP(2, i) * m.PV(3, i), L[i - 1], 2e-4f * (1.0f + std::fabs(L[i - 1])));
  }
}

// The radial face fraction for a path that grazes the circle: the cancelling B^2 - C in 8 bytes.
TEST_F(MoveAxiTest, RadialFaceFractionOfAGrazingPath) {
  // From r = 1 along z (tangent): reaches r = 2 at s = sqrt(3).
  EXPECT_NEAR(radial_face_fraction(1.0f, 0.0f, 1.0f, 2.0f, true), std::sqrt(3.0f), 1e-6f);
  // Inward, tangent to r = 1 - 1e-4 at closest approach: misses that circle.
  EXPECT_FLOAT_EQ(radial_face_fraction(1.0f, -1.0f, 10.0f, 0.5f, false), 1.2f);
  EXPECT_FLOAT_EQ(radial_face_fraction(1.0f, 0.0f, 0.0f, 2.0f, true), 1.2f);
  // Inward to the axis: never reached.
  EXPECT_FLOAT_EQ(radial_face_fraction(1.0f, -1.0f, 0.1f, 0.0f, false), 1.2f);
}

// An entry line whose flow is stopped reflects u and v and leaves the molecule where the segment
// started; running, it removes the molecule. Both count as a reflection.
TEST_F(MoveAxiTest, StoppedEntryLineReflectsAtTheSegmentStart) {
  for (const bool stopped : {true, false}) {
    SCOPED_TRACE(stopped ? "stopped" : "running");
    reset_all_records();
    make_axi_box(4, 4, {2, 2, 1, 2});
    // A ring at x = 2.5 between the radii 1 and 2, its normal into the flow at -x.
    cell_grid::set_lines({{2.5f, 2.0f, 2.5f, 1.0f, false}});
    Geometry& g = GEOMETRY;
    const float len = std::hypot(g.LINE_REAL(1, 1), g.LINE_REAL(2, 1));
    g.LINE_REAL(4, 1) = len;
    g.LINE_REAL(5, 1) = g.LINE_REAL(1, 1) / len;
    g.LINE_REAL(6, 1) = g.LINE_REAL(2, 1) / len;
    ASSERT_EQ(g.LINE_REAL(5, 1), -1.0f);
    cell_grid::set_cut_divisions({{2, 3, {1}}});
    SurfaceData& sd = SURFACE_DATA;
    sd.ENTRY_CODES.allocate(3, 1);
    sd.ENTRY_PROPS.allocate(9, 1);
    sd.ENTRY_PROPS(8, 1) = stopped ? 5.0f : 0.0f;  // stopped from TIME 5 on
    sd.ENTRY_PROPS(9, 1) = 9.0f;
    const int32_t n = add(2.1f, 1.5f, 1.0f, 0.25f, 0.1f);
    const Segment s = segment(n, 1.0f);
    EXPECT_EQ(RUN_STATE.REFLECTION_COUNT, 1.0);
    const Molecules& m = MOLECULES;
    if (!stopped) {
      EXPECT_EQ(s.MOVE_FLAG, -1);
      EXPECT_EQ(m.NM, 0);
      continue;
    }
    ASSERT_EQ(m.NM, 1);
    EXPECT_EQ(s.MOVE_FLAG, 0);
    EXPECT_EQ(m.PP(1, 1), 2.1f);
    EXPECT_EQ(m.PP(2, 1), 1.5f);
    EXPECT_EQ(m.PV(1, 1), -1.0f);
    EXPECT_EQ(m.PV(2, 1), 0.25f);
    EXPECT_EQ(m.PV(3, 1), 0.1f);
    EXPECT_NEAR(s.DTIM, 1.0f - (0.4f * 0.985f - 0.015f), 2e-6f);
  }
}

}  // namespace
