// links: kybo_geometry
// Cell formation over grids of growing size: the time per element stays the same (linear in the
// number of elements). A plate across the middle row of divisions gives the visibility tests
// their walls; one sampling node per division, at its element (6, 1), as the set-up places them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "common/diag_log.hpp"
#include "data/data_set.hpp"
#include "geometry/cell_divisions.hpp"
#include "geometry/cell_formation.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/search_tables.hpp"
#include "kit/session.hpp"

namespace {

constexpr int kEpd = 10;

void set_case(int nx, int ny) {
  kit::reset();
  DataSet& d = DATA_SET;
  d.reset();
  d.X_MIN = 0, d.X_MAX = static_cast<float>(nx), d.Y_MIN = 0, d.Y_MAX = static_cast<float>(ny), d.SCALE_FACTOR = 1;
  Geometry& g = GEOMETRY;
  g.reset();
  g.NUM_X_DIVISIONS = nx, g.NUM_Y_DIVISIONS = ny, g.NUM_DIVISIONS = nx * ny;
  g.ELEMENTS_PER_DIVISION_X = g.ELEMENTS_PER_DIVISION_Y = kEpd;
  g.DOMAIN_WIDTH = d.X_MAX, g.DOMAIN_HEIGHT = d.Y_MAX;
  g.DIVISION_WIDTH = g.DIVISION_HEIGHT = g.MIN_DIVISION_SIZE = 1;
  g.ELEMENT_WIDTH = g.ELEMENT_HEIGHT = 1.0f / kEpd;
  g.ELEMENT_AREA = g.ELEMENT_WIDTH * g.ELEMENT_HEIGHT;
  g.DIVISION_STATE.allocate(6, ny, nx);
  g.DIVISION_STATE.fill(1);

  // The plate: one solid interval across each division of the middle row, at its mid-height.
  const int mid = ny / 2 + 1;
  g.NUM_LINES = nx, g.NUM_CUT_DIVISIONS = nx, g.NUM_SFE = nx;
  g.POINT_X.allocate(2 * nx), g.POINT_Y.allocate(2 * nx);
  g.LINE_INT.allocate(5, nx), g.LINE_REAL.allocate(8, nx);
  g.CUT_DIVISION.allocate(2, nx), g.ISFE.allocate(nx);
  g.ELEMENT_FLOW_FRACTION.allocate(nx, kEpd, kEpd);
  g.ELEMENT_FLOW_FRACTION.fill(10000);
  const float y = static_cast<float>(mid) - 0.5f;
  for (int c = 1; c <= nx; ++c) {
    g.POINT_X(2 * c - 1) = static_cast<float>(c), g.POINT_Y(2 * c - 1) = y;
    g.POINT_X(2 * c) = static_cast<float>(c - 1), g.POINT_Y(2 * c) = y;
    g.LINE_INT(1, c) = 2 * c - 1, g.LINE_INT(2, c) = 2 * c, g.LINE_INT(3, c) = 1, g.LINE_INT(4, c) = c;
    g.LINE_REAL(1, c) = 0, g.LINE_REAL(2, c) = 1, g.LINE_REAL(3, c) = -y;
    g.DIVISION_STATE(1, mid, c) = -c, g.DIVISION_STATE(2, mid, c) = c;
    g.CUT_DIVISION(1, c) = 1, g.CUT_DIVISION(2, c) = c - 1, g.ISFE(c) = c;
  }

  Cells& cells = CELLS;
  cells.reset();
  set_search_tables();
  cells.NCFEL.allocate(ny, nx, kEpd, kEpd);
  cells.NCELLS = nx * ny;
  cells.CELL.allocate(7, cells.NCELLS);
  cells.ICELL.allocate(2, cells.NCELLS);
  int n = 0;
  for (int r = 1; r <= ny; ++r)
    for (int c = 1; c <= nx; ++c) {
      ++n;
      cells.CELL(2, n) = static_cast<float>(c - 1) + 0.5f * g.ELEMENT_WIDTH;
      cells.CELL(3, n) = static_cast<float>(r - 1) + 5.5f * g.ELEMENT_HEIGHT;
    }
  SAMPLING_CELL_DIVISIONS();
}

void BM_FormSamplingCells(benchmark::State& state) {
  const int nx = static_cast<int>(state.range(0)), ny = nx / 2;
  set_case(nx, ny);
  for (auto _ : state) {
    state.PauseTiming();
    CELLS.NCFEL.zero();
    diag_log().clear_recorded();
    state.ResumeTiming();
    FORM_SAMPLING_CELLS();
  }
  const int64_t elements = static_cast<int64_t>(CELLS.NCFEL.size());
  state.SetItemsProcessed(state.iterations() * elements);
  state.SetComplexityN(elements);
}
BENCHMARK(BM_FormSamplingCells)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
