#include "core/collision_step.hpp"

#include <cmath>
#include <string>

#include "common/memory.hpp"
#include "common/stop.hpp"
#include "core/molecule_store.hpp"

namespace collision_detail {

void selection_count_failure(int32_t N, float a) {
  diag("THE SELECTION COUNT OF COLLISION CELL", N, " CANNOT BE FORMED FROM", a);
  stop_program(StopKind::error, "selection count of collision cell " + std::to_string(N) + " out of range");
}

void log_no_first_molecule(int32_t N, int32_t draws) {
  RunState& r = RUN_STATE;
  if (r.first_molecule_log_interval == r.OUTPUT_INTERVAL_COUNT) return;
  r.first_molecule_log_interval = r.OUTPUT_INTERVAL_COUNT;
  diag("NO UNMARKED MOLECULE IN COLLISION CELL", N, " AFTER", draws, " DRAWS: SELECTION SKIPPED");
}

}  // namespace collision_detail

namespace {

// The sub-cell column (or row) of a point at fraction-scaled position v = extent x / width + 1,
// truncated and limited to 1..extent; a NaN takes 1.
int32_t subcell_index(float v, int32_t extent) {
  if (!(v >= 1.0f)) return 1;
  if (v >= static_cast<float>(extent)) return extent;
  return static_cast<int32_t>(v);
}

// One extent of the grid: the truncated value, at least 1.
int32_t grid_extent(float v, int32_t N) {
  if (!(v >= 1.0f)) return 1;
  int32_t e = 0;
  if (!checked_trunc(v, e)) {
    diag("THE SUB-CELL GRID OF COLLISION CELL", N, " CANNOT BE FORMED: EXTENT", v);
    stop_program(StopKind::error, "sub-cell grid of collision cell " + std::to_string(N) + " out of range");
  }
  return e;
}

}  // namespace

void SUB_CELLS(int32_t N, int32_t& NX, int32_t& NY, int32_t& NSC) {
  Cells& cells = CELLS;
  RunState& r = RUN_STATE;
  const int32_t n = cells.ICCELL(ICCELL_COUNT, N);
  if (n < 2) return;
  if (r.IPS_SIZE < n) {
    allocate_or_stop(r.IPS, "PROGRAM COULD NOT ALLOCATE IPS", 3, n);
    r.IPS_SIZE = n;
  }

  const float x_min = cells.CCELL(CELL_X_MIN, N);
  const float y_min = cells.CCELL(CELL_Y_MIN, N);
  const float dx = cells.CCELL(CELL_X_MAX, N) - x_min;
  const float dy = cells.CCELL(CELL_Y_MAX, N) - y_min;
  const float f = cells.CCELL(CCELL_FLOW_FRACTION, N);
  const int32_t nx = grid_extent(2.0f * std::sqrt(static_cast<float>(n) * dx / (dy * f)), N);
  const int32_t ny = grid_extent(static_cast<float>(nx) * dy / dx, N);
  NX = nx;
  NY = ny;
  if (nx < 2 && ny < 2) return;
  const int64_t nsc = int64_t{nx} * ny;
  if (nsc > INT32_MAX) {
    diag("THE SUB-CELL GRID OF COLLISION CELL", N, " CANNOT BE FORMED:", nx, ny);
    stop_program(StopKind::error, "sub-cell grid of collision cell " + std::to_string(N) + " too large");
  }
  NSC = static_cast<int32_t>(nsc);
  if (r.ISCH_SIZE < NSC) {
    allocate_or_stop(r.ISCH_B, "PROGRAM COULD NOT ALLOCATE ISCH", 2, NSC);
    allocate_or_stop(r.ISCH, "PROGRAM COULD NOT ALLOCATE ISCH", 2, NSC);
    r.ISCH_SIZE = NSC;
  }

  int32_t* const ips = r.IPS.data();    // IPS(a, j) at ips[3 (j - 1) + a - 1]
  int32_t* const isch = r.ISCH.data();  // ISCH(a, k) at isch[2 (k - 1) + a - 1]
  int32_t* const isch_b = r.ISCH_B.data();
  for (int32_t row = 1; row <= ny; ++row)
    for (int32_t col = 1; col <= nx; ++col) {
      const int32_t k = (row - 1) * nx + col;
      isch_b[2 * (k - 1)] = row;
      isch_b[2 * (k - 1) + 1] = col;
    }

  const collision_detail::MoleculeView v = collision_detail::molecule_view(DATA_SET.CONTINUOUS_INDEXING == 1);
  const int32_t start = cells.ICCELL(ICCELL_START, N);
  const float fx = static_cast<float>(nx);
  const float fy = static_cast<float>(ny);
  for (int32_t k = 1; k <= NSC; ++k) isch[2 * (k - 1) + 1] = 0;
  for (int32_t j = 1; j <= n; ++j) {
    const int32_t m = v.at(start + j);
    const int32_t col = subcell_index(fx * (v.x(m) - x_min) / dx + 1.0f, nx);
    const int32_t row = subcell_index(fy * (v.y(m) - y_min) / dy + 1.0f, ny);
    const int32_t k = col + (row - 1) * nx;
    ips[3 * (j - 1) + 2] = m;
    ips[3 * (j - 1) + 1] = k;
    ++isch[2 * (k - 1) + 1];
  }
  // Counting sort of the entries j by sub-cell, in increasing j within a sub-cell.
  int32_t before = 0;
  for (int32_t k = 1; k <= NSC; ++k) {
    isch[2 * (k - 1)] = before;
    before += isch[2 * (k - 1) + 1];
    isch[2 * (k - 1) + 1] = 0;
  }
  for (int32_t j = 1; j <= n; ++j) {
    const int32_t k = ips[3 * (j - 1) + 1];
    const int32_t place = isch[2 * (k - 1)] + ++isch[2 * (k - 1) + 1];
    ips[3 * (place - 1)] = j;
  }
}

void remove_marked_molecules() {
  Molecules& m = MOLECULES;
  // REMOVE_MOL moves the last molecule into the freed number and hands back the number less
  // one, so that number is examined again; the loop re-reads NM.
  for (int32_t n = 1; n <= m.NM; ++n)
    if (m.IP(2, n) < 0) REMOVE_MOL(n);
}
