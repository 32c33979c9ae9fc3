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

// The value form that hot loops use: nothing is written to CELLS.
void BM_SamplingCellAt(benchmark::State& state) {
  set_grid();
  const std::vector<float> p = points(4096);
  int64_t sum = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < p.size(); k += 2) sum += sampling_cell_at(p[k], p[k + 1]).cell;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.size() / 2));
}
BENCHMARK(BM_SamplingCellAt);

// The move's form: the division is known, only the element is found.
void BM_CollisionCellInDivision(benchmark::State& state) {
  set_grid();
  const std::vector<float> p = points(4096);
  std::vector<GridPosition> div(p.size() / 2);
  for (size_t k = 0; k < div.size(); ++k) div[k] = division_at(p[2 * k], p[2 * k + 1]);
  int64_t sum = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < div.size(); ++k)
      sum += collision_cell_in_division(div[k].row, div[k].col, p[2 * k], p[2 * k + 1]).cell;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(div.size()));
}
BENCHMARK(BM_CollisionCellInDivision);

// The subscript arithmetic alone: reads of a 4-D element map small enough to stay in cache, at
// subscripts drawn beforehand.
void BM_ElementMapRead(benchmark::State& state) {
  Array4<int32_t> map;
  map.allocate(8, 16, 4, 4);
  for (size_t k = 0; k < map.size(); ++k) map.flat(k) = static_cast<int32_t>(k);
  reset_random();
  std::vector<GridPosition> at(4096);
  for (GridPosition& p : at)
    p = {1 + static_cast<int32_t>(8 * RF()), 1 + static_cast<int32_t>(16 * RF()), 1 + static_cast<int32_t>(4 * RF()),
         1 + static_cast<int32_t>(4 * RF())};
  int64_t sum = 0;
  for (auto _ : state) {
    for (const GridPosition& p : at) sum += map(p.row, p.col, p.erow, p.ecol);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(at.size()));
}
BENCHMARK(BM_ElementMapRead);

}  // namespace
