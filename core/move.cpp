#include "core/move.hpp"

#include <cmath>
#include <vector>

#include "common/diag_log.hpp"
#include "core/grid_axes.hpp"
#include "core/move_axi.hpp"
#include "core/move_cell_boxes.hpp"
#include "core/move_plane.hpp"
#include "core/radial_weighting.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

// The half steps of the collision cells in a dense array of the move's own, copied at the start
// of every phase from CCELL(CCELL_HALF_STEP, .) (they change at output intervals and adaptions),
// so that a molecule's test reads 4 bytes instead of a slot of an 11-float record. Only grows.
std::vector<float> g_half;

// Dense half steps; returns the array the context reads (stride 1).
const float* dense_half_steps() {
  const Cells& cells = CELLS;
  const int64_t n = cells.CCELL.size() > 0 ? cells.CCELL.extent(2) : 0;
  if (static_cast<int64_t>(g_half.size()) < n) g_half.resize(static_cast<size_t>(n));
  if (n == 0) return nullptr;
  const float* src = &cells.CCELL(CCELL_HALF_STEP, 1);
  const int64_t stride = cells.CCELL.extent(1);
  for (int64_t k = 0; k < n; ++k) g_half[static_cast<size_t>(k)] = src[stride * k];
  return g_half.data();
}

// The segments of molecule N's move, from the first (PT already advanced by DTIM): segment after
// segment until the move is complete, the time left is below a tenth of the half step of the
// cell reached, or the molecule has gone. Returns MOVE_FLAG.
template <bool Plane>
[[gnu::noinline]] int32_t move_segments(PlaneMoveContext& c, MoleculeColumns& mc, DivisionCursor& at, int32_t& N,
                                        int32_t NCI, float DTIM, float WFI) {
  int32_t MOVE_FLAG = 0;
  int32_t K = 0;
  while (MOVE_FLAG == 0 && !(0.1f * c.half_step(NCI) > DTIM)) {
    ++K;
    if (K > 50) diag("Move segment", K, " molecule", N);
    if (K > 100) MOVE_FLAG = 1;  // the 101st segment is the last one of this move
    if constexpr (Plane) {
      move_plane_segment(c, mc, at, N, NCI, DTIM, MOVE_FLAG);
    } else {
      move_axi_segment(c, mc, at, N, NCI, DTIM, MOVE_FLAG, WFI);
    }
    if (MOVE_FLAG == -1) break;  // removed or replaced: the slot belongs to another molecule
    // A path that ended inside the flow with no time left gives nothing back (PT - 0 = PT).
    if (MOVE_FLAG == 1 && DTIM == 0.0f) break;
    if (0.1f * c.half_step(NCI) > DTIM) {
      // The remainder (negative for a path carried just past its end) goes back to the time.
      mc.pt[N - 1] -= static_cast<double>(DTIM);
      break;
    }
  }
  return MOVE_FLAG;
}

// What the free-flight shortcut makes of one molecule, worked out without writing anything: not
// due, a move that is one free flight far from surfaces and sides ending in cell C, or anything
// else (left to the segments).
struct Shortcut {
  enum Kind { not_due, free_flight, segments } kind = segments;
  int32_t NCI = 0, C = 0;
  float DTIM = 0, XI = 0, xe = 0, ye = 0;
};

// The steps the segment (move_plane_segment) takes for a free flight, in the same arithmetic.
// A path that starts inside the box of its cell (core/move_cell_boxes.hpp) and ends inside it
// farther than 0.002 of its displacement from each edge is such a free flight, or one segment
// that ends inside its division short of the 1.001 face fractions at which the segment walk
// carries a molecule across a face; either way it ends at XI + DX, YI + DY in cell NCI, which the
// box test tells without a quotient or a map read.
[[gnu::always_inline]] inline Shortcut try_shortcut(const PlaneMoveContext& c, const MoleculeColumns& mc,
                                                    const CellBox* boxes, const GridAxes& axes, int32_t N,
                                                    double time) {
  Shortcut s;
  s.NCI = mc.cell(N);
  const float half = c.half_step(s.NCI);
  if (!(time - mc.pt[N - 1] > static_cast<double>(half))) {
    s.kind = Shortcut::not_due;
    return s;
  }
  s.DTIM = 2.0f * half;
  // True only for a half step below zero: the segment walk, whose loop makes the same test, then
  // takes no segment at all, so the molecule must go there rather than fly backwards here.
  if (0.1f * half > s.DTIM) return s;
  const float* const p = mc.position(N);
  const float* const v = mc.velocity(N);
  s.XI = p[0];
  const float YI = p[1];
  const float DX = segment_displacement(v[0], s.DTIM), DY = segment_displacement(v[1], s.DTIM);
  s.xe = s.XI + DX, s.ye = YI + DY;
  const CellBox& box = boxes[s.NCI - 1];
  const float ax = 0.002f * std::fabs(DX), ay = 0.002f * std::fabs(DY);
  if (box.holds(s.XI, YI) & (s.xe - ax >= box.x_lo) & (s.xe + ax <= box.x_hi) & (s.ye - ay >= box.y_lo) &
      (s.ye + ay <= box.y_hi)) {
    s.C = s.NCI;
    s.kind = Shortcut::free_flight;
    return s;
  }
  // The divisions and elements from the axis tables: the quotients' results without a division.
  const DivisionCursor start{axes.y.division[axes.y.index(YI)], axes.x.division[axes.x.index(s.XI)]};
  if (!flies_free(c, c.division_state(start.row, start.col), start, DX, DY)) return s;
  s.C = c.map[axes.element_of(s.xe, s.ye)];
  if (s.C > 0) s.kind = Shortcut::free_flight;
  return s;
}

[[gnu::always_inline]] inline void commit(const PlaneMoveContext& c, const MoleculeColumns& mc, int32_t N,
                                          const Shortcut& s, int64_t& moved) {
  if (s.kind != Shortcut::free_flight) return;
  mc.pt[N - 1] += static_cast<double>(s.DTIM);
  ++moved;
  float* const p = mc.position(N);
  p[0] = s.xe, p[1] = s.ye;
  mc.cell(N) = s.C;
  if (c.continuous && s.C != s.NCI) move_plane_detail::reindex(s.NCI, s.C, N);
  if (c.count_separation) move_plane_detail::count_separation(c, mc, N, s.XI, s.xe);
}

template <bool Plane>
void move_all() {
  Molecules& m = MOLECULES;
  PlaneMoveContext c = PlaneMoveContext::from_records();
  c.half = dense_half_steps();
  c.half_stride = 1;
  MoleculeColumns mc = MoleculeColumns::of(m);
  const double time = c.time;
  const bool weighting = DATA_SET.RADIAL_WEIGHTING == 1;
  const float rwf = DATA_SET.RWF;
  // Most moves are one free flight far from surfaces and sides: the shortcut does them in line.
  // A molecule it cannot finish goes through the segments, and so does every molecule while the
  // piston or the molecule file acts.
  const bool eligible = Plane && !c.piston && !c.mof_active && !weighting;
  const CellBox* const boxes = eligible ? cell_boxes() : nullptr;
  const int32_t* const flat = eligible ? flat_collision_map() : nullptr;
  const GridAxes& axes = grid_axes();
  // The axis tables index the map in grid order only when the map has the grid's shape.
  const bool shortcut = flat != nullptr && axes.fits(CELLS.NCCFEL);
  if (shortcut) {
    // The same map in grid order: element rows fastest, then element columns.
    const Cells& cells = CELLS;
    const int64_t ey = cells.NCCFEL.extent(3), column = cells.NCCFEL.extent(1) * ey;
    c.map = flat;
    c.m_row = ey, c.m_erow = 1, c.m_ecol = column, c.m_col = column * cells.NCCFEL.extent(4);
  }
  DivisionCursor at{CELLS.NROW, CELLS.NCOL};
  // The division of the last shortcut's end point is looked up only once, after the loop, when
  // no segment walk came after it.
  bool end_pending = false;
  float end_x = 0.0f, end_y = 0.0f;
  int64_t moved = 0;
  for (int32_t N = 1; N <= m.NM; ++N) {
    if (shortcut) {
      const Shortcut a = try_shortcut(c, mc, boxes, axes, N, time);
      if (a.kind != Shortcut::segments) {
        commit(c, mc, N, a, moved);
        if (a.kind == Shortcut::free_flight) end_pending = true, end_x = a.xe, end_y = a.ye;
        continue;
      }
    }
    int32_t NCI = mc.cell(N);
    const float half = c.half_step(NCI);
    // Due only when the molecule lags the flow by more than its cell's half step.
    if (!(time - mc.pt[N - 1] > static_cast<double>(half))) continue;
    const float DTIM = 2.0f * half;
    mc.pt[N - 1] += static_cast<double>(DTIM);
    ++moved;
    const float* const p = mc.position(N);
    end_pending = false;
    at.col = c.column_of(p[0]);
    at.row = c.row_of(p[1]);
    const float WFI = weighting ? 1.0f + rwf * p[1] : 1.0f;
    const int32_t MOVE_FLAG = move_segments<Plane>(c, mc, at, N, NCI, DTIM, WFI);
    if (weighting && MOVE_FLAG >= 0) {
      // The molecule now stands for WFI / W(r) simulated molecules; the store may grow.
      WEIGHT_CHANGE(N, mc.cell(N), WFI / (rwf * mc.position(N)[1] + 1.0f));
      mc = MoleculeColumns::of(m);
    }
  }
  if (end_pending) at = DivisionCursor{c.row_of(end_y), c.column_of(end_x)};
  RUN_STATE.MOVE_COUNT += static_cast<double>(moved);
  CELLS.NROW = at.row, CELLS.NCOL = at.col;
}

}  // namespace

void MOVE_MOLECULES() {
  if (MOLECULES.NM <= 0) return;
  if (DATA_SET.FLOW_GEOMETRY == 0) {
    move_all<true>();
  } else {
    move_all<false>();
  }
}

void RETRY_CELL(int32_t& NC, float& X, float& Y) {
  retry_cell_around(NC, X, Y, [](float x, float y) {
    int32_t cell;
    FIND_COLLISION_CELL(cell, x, y);
    return cell;
  });
}

void RETRY_CELL_DIV(int32_t& NC, float& X, float& Y) {
  retry_cell_around(NC, X, Y, [](float x, float y) {
    int32_t cell;
    FIND_COLLISION_CELL_DIV(cell, x, y);
    return cell;
  });
}

void retry_cell_in_division(int32_t row, int32_t col, int32_t& NC, float& X, float& Y) {
  retry_cell_around(NC, X, Y, [row, col](float x, float y) { return collision_cell_in_division(row, col, x, y).cell; });
}
