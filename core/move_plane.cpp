/*
 * Runs one straight segment of the plane move on the records, and holds the helpers the plane and
 * axially symmetric segments share for the steps after a path meets a surface interval, an entry
 * line, a side of the flow, or no cell. PlaneMoveContext copies the grid, the side codes and the
 * flags, and keeps pointers into DIVISION_STATE, NCCFEL and CCELL, so it describes the records as
 * they stood when from_records built it. The helpers take the molecule through MoleculeColumns,
 * which must be taken again after any call that can grow the store.
 */
#include "core/move_plane.hpp"

#include "common/diag_log.hpp"
#include "core/molecule_index.hpp"
#include "core/molecule_store.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "core/surface_interaction.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/hit_element.hpp"

PlaneMoveContext PlaneMoveContext::from_records() {
  const DataSet& d = DATA_SET;
  const Geometry& g = GEOMETRY;
  const Cells& cells = CELLS;
  PlaneMoveContext c;
  c.x_min = d.X_MIN, c.x_max = d.X_MAX, c.y_min = d.Y_MIN, c.y_max = d.Y_MAX;
  c.domain_width = g.DOMAIN_WIDTH, c.domain_height = g.DOMAIN_HEIGHT;
  c.division_width = g.DIVISION_WIDTH, c.division_height = g.DIVISION_HEIGHT;
  c.tolerance = g.GEOM_TOLERANCE;
  c.scale = d.SCALE_FACTOR;
  c.nx = g.NUM_X_DIVISIONS, c.ny = g.NUM_Y_DIVISIONS;
  c.epdx = g.ELEMENTS_PER_DIVISION_X, c.epdy = g.ELEMENTS_PER_DIVISION_Y;
  for (int32_t s = 1; s <= 4; ++s) c.side[s] = d.SIDE_CODE(s);
  c.piston = c.side[1] == 7;
  c.wall_speed = d.MOVING_WALL_SPEED;
  c.count_separation = d.SECONDARY_STREAM == 1 && c.side[1] == 6;
  c.separation = d.SEPARATION_COORD;
  c.continuous = d.CONTINUOUS_INDEXING == 1;
  c.reactions = REACTION_TABLES.NUM_SURFACE_REACTIONS > 0;
  c.mof_active = MOLECULES.MOF_ACTIVE == 1;
  c.mof_line = MOLECULES.MOF_SOURCE == 2;
  c.time = RUN_STATE.TIME;
  if (g.DIVISION_STATE.size() > 0) {
    c.div_state = &g.DIVISION_STATE(1, 1, 1);
    // One column of divisions in DIVISION_STATE spans extent(1) * extent(2) values. In NCCFEL the
    // row runs fastest, so the strides to the next column, element row and element column are the
    // products of the extents before each.
    c.ds_col = g.DIVISION_STATE.extent(1) * g.DIVISION_STATE.extent(2);
  }
  if (cells.NCCFEL.size() > 0) {
    c.map = &cells.NCCFEL(1, 1, 1, 1);
    c.m_col = cells.NCCFEL.extent(1);
    c.m_erow = c.m_col * cells.NCCFEL.extent(2);
    c.m_ecol = c.m_erow * cells.NCCFEL.extent(3);
  }
  if (cells.CCELL.size() > 0) {
    // Cell c's half step lies (c - 1) * half_stride values after cell 1's.
    c.half = &cells.CCELL(CCELL_HALF_STEP, 1);
    c.half_stride = cells.CCELL.extent(1);
  }
  return c;
}

// A fresh context for each segment, so the segment sees records changed by the previous one. The
// division is read from and written back to CELLS.NROW and NCOL.
void MOVE_PLANE(int32_t& N, int32_t& NCI, float& DTIM, int32_t& MOVE_FLAG) {
  PlaneMoveContext c = PlaneMoveContext::from_records();
  MoleculeColumns mc = MoleculeColumns::of(MOLECULES);
  DivisionCursor at{CELLS.NROW, CELLS.NCOL};
  move_plane_segment(c, mc, at, N, NCI, DTIM, MOVE_FLAG);
  CELLS.NROW = at.row, CELLS.NCOL = at.col;
}

void PISTON_REFLECT(int32_t N, float DT) {
  const PlaneMoveContext c = PlaneMoveContext::from_records();
  move_plane_detail::piston_reflect(c, MoleculeColumns::of(MOLECULES), N, DT);
}

namespace move_plane_detail {

// Returns true when the segment ended at a surface, whether the molecule was reflected, stopped or
// removed. `intervals` turns true once the division lists any interval, and the later cell retry
// depends on that.
bool surface_segment(PlaneMoveContext& c, MoleculeColumns& mc, int32_t cut, int32_t& N, int32_t& NCI,
                     int32_t& MOVE_FLAG, float XI, float YI, float DX, float DY, float DT, float SDX, float SDY,
                     bool& intervals, float& remaining) {
  const Geometry& g = GEOMETRY;
  const float u = mc.velocity(N)[0], v = mc.velocity(N)[1];
  float SDMIN = 1.1f;
  int32_t LS = 0;
  const int32_t first = g.CUT_DIVISION(2, cut);
  const int32_t count = g.CUT_DIVISION(1, cut);
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t L = g.ISFE(first + i);
    intervals = true;
    float SD;
    HIT_ELEMENT_PLANE(L, XI, YI, DX, DY, SD);
    const float UN = u * g.LINE_REAL(5, L) + v * g.LINE_REAL(6, L);
    // Met from the flow side, nearer than every earlier interval (the first of equals wins).
    if (UN <= 0.0f && SD < SDMIN) SDMIN = SD, LS = L;
  }
  // The nearest interval must be within the path and come before both faces. For example, SDMIN
  // 0.4 with SDX 0.7 and SDY 1.2 is a hit, but SDX 0.3 leaves the segment to end at the x face.
  if (!(SDMIN <= 1.01f && SDMIN < SDX && SDMIN < SDY)) return false;

  RUN_STATE.REFLECTION_COUNT += 1.0;
  // With the hit routine's factor 0.985 the molecule stops short of the surface.
  SDMIN = SDMIN - 0.015f;
  float* const p = mc.position(N);
  p[0] = XI + DX * SDMIN;
  p[1] = YI + DY * SDMIN;
  // The molecule's time less the part of the segment not flown. For example, PT 10, DT 2 and SDMIN
  // 0.385 give 10 - 0.615 * 2 = 8.77.
  if (c.reactions) c.hit_time = static_cast<float>(mc.pt[N - 1] - static_cast<double>((1.0f - SDMIN) * DT));
  const int32_t code = g.LINE_INT(4, LS);
  if (code > 0) {
    // The impact point by value: the interaction may remove the molecule or grow the store.
    float X = p[0], Y = p[1];
    REFLECT_PLANE(N, LS, NCI, MOVE_FLAG, X, Y, c.hit_time);
    mc = MoleculeColumns::of(MOLECULES);
    if (MOVE_FLAG == -1) return true;
  } else if (entry_line_removes(c, mc, LS, -code, N, MOVE_FLAG)) {
    return true;
  }
  remaining = time_after_hit(c, SDMIN, DT, NCI);
  return true;
}

bool entry_line_removes(const PlaneMoveContext& c, MoleculeColumns& mc, int32_t LS, int32_t K, int32_t& N,
                        int32_t& MOVE_FLAG) {
  const SurfaceData& s = SURFACE_DATA;
  const double start = s.ENTRY_PROPS(ENTRY_START, K), stop = s.ENTRY_PROPS(ENTRY_STOP, K);
  if (s.ENTRY_CODES(3, K) != 0 || (start <= c.time && c.time <= stop)) {
    REMOVE_MOL(N);
    MOVE_FLAG = -1;
    return true;
  }
  const Geometry& g = GEOMETRY;
  const float nx = g.LINE_REAL(5, LS), ny = g.LINE_REAL(6, LS);
  float* const vel = mc.velocity(N);
  const float I = vel[0] * nx + vel[1] * ny, J = vel[0] * ny - vel[1] * nx;
  vel[0] = -I * nx + J * ny;
  vel[1] = -I * ny - J * nx;
  return false;
}

// The floor keeps each segment moving the molecule's clock. For example, a half step of 1e-3,
// SDMIN 0.9999 and DT 0.002 give 2e-7, which is raised to 1e-6.
float time_after_hit(const PlaneMoveContext& c, float SDMIN, float DT, int32_t NCI) {
  const float remaining = (1.0f - SDMIN) * DT;
  const float least = 0.001f * c.half_step(NCI);
  return remaining < least ? least : remaining;
}

void leave_through_side(const PlaneMoveContext& c, MoleculeColumns& mc, int32_t side, int32_t& N, int32_t& MOVE_FLAG) {
  MOVE_FLAG = -1;
  // The molecule file records the molecules leaving across its chosen side, or across any.
  if (c.mof_active) mol_file_leaving(N, side);
  // The counts are per species and only for x sides with code 6.
  if (side <= 2 && c.side[side] == 6) {
    // Molecules leaving through a constant-pressure x side, counted per species for its entry.
    Array<double, 1>& count = side == 1 ? GAS_SPECIES.SPECIES_R8_A : GAS_SPECIES.SPECIES_R8_B;
    count(mc.species(N)) += 1.0;
  }
  REMOVE_MOL(N);
}

void reindex(int32_t from, int32_t to, int32_t N) {
  UNINDEX_MOL(from, N);
  INDEX_MOL(to, N);
}

// A crossing upwards through the separation coordinate adds one, and a crossing downwards
// subtracts one. An end exactly on the coordinate counts neither way.
void count_separation(const PlaneMoveContext& c, const MoleculeColumns& mc, int32_t N, float XI, float x) {
  if (XI < c.separation && c.separation < x) GAS_SPECIES.SPECIES_R8_E(mc.species(N)) += 1.0;
  if (XI > c.separation && c.separation > x) GAS_SPECIES.SPECIES_R8_E(mc.species(N)) -= 1.0;
}

// Retries only in a division with intervals. Returns the found cell, or 0 after the molecule has
// been replaced.
int32_t no_cell(const PlaneMoveContext& c, MoleculeColumns& mc, const DivisionCursor& at, int32_t& N,
                int32_t& MOVE_FLAG, bool intervals, int32_t cell) {
  float* const p = mc.position(N);
  if (intervals) retry_cell_in_division(at.row, at.col, cell, p[0], p[1]);
  if (cell > 0) return cell;
  // Fallen outside the flow by round-off: replaced by a copy of another molecule.
  diag(N, " REM DURING MOVE", p[0] / c.scale, p[1] / c.scale);
  RUN_STATE.ROUNDOFF_COUNT += 1;
  SUBSTITUTE_MOL(N);
  MOVE_FLAG = -1;
  return 0;
}

}  // namespace move_plane_detail
