// links: kybo_geometry
// The cell lookups as the moves, the sampling and the entry call them, on a grid of 200 by 100
// divisions of 10 by 10 elements.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/random.hpp"
#include "data/data_set.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

constexpr int kNx = 200, kNy = 100, kEpd = 10;

void set_grid() {
  DataSet& d = DATA_SET;
  d.reset();
  d.X_MIN = -0.5f, d.X_MAX = 1.5f, d.Y_MIN = 0.0f, d.Y_MAX = 1.0f;
  Geometry& g = GEOMETRY;
  g.reset();
  g.NUM_X_DIVISIONS = kNx, g.NUM_Y_DIVISIONS = kNy;
  g.ELEMENTS_PER_DIVISION_X = g.ELEMENTS_PER_DIVISION_Y = kEpd;
  g.DOMAIN_WIDTH = 2.0f, g.DOMAIN_HEIGHT = 1.0f;
  g.DIVISION_WIDTH = g.DOMAIN_WIDTH / kNx, g.DIVISION_HEIGHT = g.DOMAIN_HEIGHT / kNy;
  g.ELEMENT_WIDTH = g.DIVISION_WIDTH / kEpd, g.ELEMENT_HEIGHT = g.DIVISION_HEIGHT / kEpd;
  g.ELEMENT_DIAGONAL = 1.4f * g.ELEMENT_WIDTH;
  Cells& c = CELLS;
  c.reset();
  c.NCFEL.allocate(kNy, kNx, kEpd, kEpd);
  c.NCCFEL.allocate(kNy, kNx, kEpd, kEpd);
  for (size_t k = 0; k < c.NCFEL.size(); ++k) c.NCFEL.flat(k) = static_cast<int32_t>(k % 977) + 1;
  for (size_t k = 0; k < c.NCCFEL.size(); ++k) c.NCCFEL.flat(k) = static_cast<int32_t>(k % 3907) + 1;
}

std::vector<float> points(int n) {
  reset_random();
  std::vector<float> v(2 * n);
  for (int k = 0; k < n; ++k) v[2 * k] = -0.5f + 2.0f * RF(), v[2 * k + 1] = RF();
  return v;
}

void BM_FindSamplingCell(benchmark::State& state) {
  set_grid();
  const std::vector<float> p = points(4096);
  int64_t sum = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < p.size(); k += 2) {
      int32_t cell;
      FIND_SAMPLING_CELL(cell, p[k], p[k + 1]);
      sum += cell;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.size() / 2));
}
BENCHMARK(BM_FindSamplingCell);

// The move's form: the division is known, only the element is found.
void BM_FindCollisionCellDiv(benchmark::State& state) {
  set_grid();
  const std::vector<float> p = points(4096);
  std::vector<int32_t> rows(p.size() / 2), cols(p.size() / 2);
  for (size_t k = 0; k < rows.size(); ++k) {
    FIND_DIVISION(p[2 * k], p[2 * k + 1]);
    rows[k] = CELLS.NROW, cols[k] = CELLS.NCOL;
  }
  int64_t sum = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < rows.size(); ++k) {
      CELLS.NROW = rows[k], CELLS.NCOL = cols[k];
      int32_t cell;
      FIND_COLLISION_CELL_DIV(cell, p[2 * k], p[2 * k + 1]);
      sum += cell;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}
BENCHMARK(BM_FindCollisionCellDiv);

}  // namespace
