// links: kybo_geometry
// The path hit tests as the moves call them: one interval against many paths.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "common/random.hpp"
#include "geometry/geometry.hpp"
#include "geometry/hit_element.hpp"

namespace {

// Intervals as the surface set-up leaves them: 1 a sloping line, 2 a cone, 3 a disc.
void set_intervals() {
  Geometry& g = GEOMETRY;
  g.reset();
  // Three intervals, each row holding x1, y1, x2, y2 in unit coordinates.
  const float p[3][4] = {{0.2f, 0.1f, 0.9f, 0.6f}, {0.1f, 0.2f, 0.8f, 0.7f}, {0.5f, 0.1f, 0.5f, 0.9f}};
  g.NUM_LINES = 3;
  g.POINT_X.allocate(6);
  g.POINT_Y.allocate(6);
  g.LINE_INT.allocate(5, 3);
  g.LINE_REAL.allocate(8, 3);
  for (int L = 1; L <= 3; ++L) {
    const float* q = p[L - 1];
    // Interval L owns points 2L - 1 and 2L, so interval 2 ends at points 3 and 4.
    g.POINT_X(2 * L - 1) = q[0], g.POINT_Y(2 * L - 1) = q[1], g.POINT_X(2 * L) = q[2], g.POINT_Y(2 * L) = q[3];
    g.LINE_INT(1, L) = 2 * L - 1, g.LINE_INT(2, L) = 2 * L;
    // a, b and the c stored below give a x + b y + c = 0 through both ends; for interval 3, a =
    // 0.8, b = 0, c = -0.4.
    const float a = q[3] - q[1], b = q[0] - q[2];
    // 1 when |a| <= |b|: intervals 1 and 2 (|0.5| <= |-0.7|) get 1, and interval 3 (0.8 > 0) gets
    // 2.
    g.LINE_INT(3, L) = std::fabs(a) <= std::fabs(b) ? 1 : 2;
    g.LINE_INT(4, L) = L;
    g.LINE_REAL(1, L) = a, g.LINE_REAL(2, L) = b, g.LINE_REAL(3, L) = q[2] * q[1] - q[0] * q[3];
  }
}

struct Path {
  float x, y, dx, dy, dz;
};

std::vector<Path> paths(int n) {
  // Restarting the random sequence gives each benchmark the same 4096 paths.
  reset_random();
  std::vector<Path> v(n);
  // Starts lie in the unit square and each displacement component lies in [-0.2, 0.2).
  for (Path& p : v) p = {RF(), RF(), 0.4f * (RF() - 0.5f), 0.4f * (RF() - 0.5f), 0.4f * (RF() - 0.5f)};
  return v;
}

void BM_HitElementPlane(benchmark::State& state) {
  set_intervals();
  const std::vector<Path> v = paths(4096);
  float sum = 0;
  for (auto _ : state) {
    for (const Path& p : v) {
      float t;
      HIT_ELEMENT_PLANE(1, p.x, p.y, p.dx, p.dy, t);
      // Summing every t makes each call's result used, so the calls are not dropped.
      sum += t;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_HitElementPlane);

void BM_HitElementAxi(benchmark::State& state) {
  set_intervals();
  // The registration passes 2 or 3, the cone or the disc of set_intervals.
  const int line = static_cast<int>(state.range(0));
  const std::vector<Path> v = paths(4096);
  float sum = 0;
  for (auto _ : state) {
    for (const Path& p : v) {
      float xi = 0, yi = 0, zi = 0, ri = 0, t;
      HIT_ELEMENT_AXI(line, p.x, p.y, p.dx, p.dy, p.dz, xi, yi, zi, ri, t);
      sum += t + ri;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_HitElementAxi)->Arg(2)->Arg(3);  // a cone, a disc

}  // namespace
