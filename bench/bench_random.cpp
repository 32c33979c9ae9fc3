// links: kybo_common
#include <benchmark/benchmark.h>

#include "common/random.hpp"

static void BM_RandomDraws(benchmark::State& state) {
  float sum = 0;
  for (auto _ : state) {
    // Summing 1024 draws per iteration keeps loop overhead small.
    for (int k = 0; k < 1024; ++k) sum += RF();
    benchmark::DoNotOptimize(sum);
  }
  // Each draw counts as one item, giving draws per second.
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_RandomDraws);
