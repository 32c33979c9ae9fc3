#include "core/move.hpp"

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "core/move_plane.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

// The axially symmetric segment (arguments as its plane twin, and the weighting factor at the
// start of the move) is not built yet: a run in axially symmetric flow stops here.
[[noreturn]] void move_axi_pending(int32_t& /*N*/, int32_t& /*NCI*/, float& /*DTIM*/, int32_t& /*MOVE_FLAG*/,
                                   float /*WFI*/) {
  diag("THE AXIALLY SYMMETRIC MOVE IS NOT AVAILABLE YET");
  stop_program(StopKind::error, "axially symmetric move not available");
}

// The change of a molecule's radial weighting factor over its move (radial weighting exists only
// in axially symmetric flow) is not built yet either.
[[noreturn]] void weight_change_pending(int32_t& /*N*/, int32_t /*cell*/, float /*ratio*/) {
  diag("RADIAL WEIGHTING IS NOT AVAILABLE YET");
  stop_program(StopKind::error, "radial weighting not available");
}

template <bool Plane>
void move_all() {
  Molecules& m = MOLECULES;
  PlaneMoveContext c = PlaneMoveContext::from_records();
  MoleculeColumns mc = MoleculeColumns::of(m);
  const double time = c.time;
  const bool weighting = DATA_SET.RADIAL_WEIGHTING == 1;
  const float rwf = DATA_SET.RWF;
  DivisionCursor at{CELLS.NROW, CELLS.NCOL};
  int64_t moved = 0;
  for (int32_t N = 1; N <= m.NM; ++N) {
    int32_t NCI = mc.cell(N);
    const float half = c.half_step(NCI);
    // Due only when the molecule lags the flow by more than its cell's half step.
    if (!(time - mc.pt[N - 1] > static_cast<double>(half))) continue;
    float DTIM = 2.0f * half;
    mc.pt[N - 1] += static_cast<double>(DTIM);
    ++moved;
    const float* const p = mc.position(N);
    at.col = c.column_of(p[0]);
    at.row = c.row_of(p[1]);
    const float WFI = weighting ? 1.0f + rwf * p[1] : 1.0f;
    int32_t MOVE_FLAG = 0;
    int32_t K = 0;
    while (MOVE_FLAG == 0 && !(0.1f * c.half_step(NCI) > DTIM)) {
      ++K;
      if (K > 50) diag("Move segment", K, " molecule", N);
      if (K > 100) MOVE_FLAG = 1;  // the 101st segment is the last one of this move
      if constexpr (Plane) {
        move_plane_segment(c, mc, at, N, NCI, DTIM, MOVE_FLAG);
      } else {
        move_axi_pending(N, NCI, DTIM, MOVE_FLAG, WFI);
      }
      if (MOVE_FLAG == -1) break;  // removed or replaced: the slot belongs to another molecule
      if (0.1f * c.half_step(NCI) > DTIM) {
        // The remainder (negative for a path carried just past its end) goes back to the time.
        mc.pt[N - 1] -= static_cast<double>(DTIM);
        break;
      }
    }
    if (weighting && MOVE_FLAG >= 0) weight_change_pending(N, mc.cell(N), WFI / (rwf * mc.position(N)[1] + 1.0f));
  }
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
