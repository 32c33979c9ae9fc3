// links: kybo_core
// Per-call cost of the equilibrium samplers (one molecule each) and of the special functions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "common/random.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/special_functions.hpp"
#include "data/gas_species.hpp"

namespace {

// Species 1 to 4 with 1, 2, 3 and 5 rotational degrees of freedom; one vibrational mode.
void set_bench_species() {
  GasSpecies& g = GAS_SPECIES;
  // Reset first so species settings left by another benchmark do not carry into these four.
  g.reset();
  g.NUM_SPECIES = 4;
  g.MAX_VIB_MODES = 1;
  g.SPECIES_ROT.allocate(2, 4);
  g.VIB_CHAR_TEMP.allocate(1, 4);
  const int32_t zeta[] = {1, 2, 3, 5};
  // Species L takes the L-th zeta entry, so species 4 has 5 rotational degrees of freedom; each
  // has a 2000 K characteristic temperature.
  for (int L = 1; L <= 4; ++L) g.SPECIES_ROT(ROT_DOF, L) = zeta[L - 1], g.VIB_CHAR_TEMP(1, L) = 2000.0f;
}

void BM_SampleRotEnergy(benchmark::State& state) {
  set_bench_species();
  // The benchmark argument picks the species, so each of the four runs times a different number of
  // rotational degrees of freedom.
  const int32_t L = static_cast<int32_t>(state.range(0));
  float e = 0.0f;
  for (auto _ : state) {
    SAMPLE_ROT_ENERGY(L, 500.0f, e);
    benchmark::DoNotOptimize(e);
  }
  state.SetLabel("zeta = " + std::to_string(GAS_SPECIES.SPECIES_ROT(ROT_DOF, L)));
}
BENCHMARK(BM_SampleRotEnergy)->DenseRange(1, 4);

void BM_SampleVibLevel(benchmark::State& state) {
  set_bench_species();
  int8_t level = 0;
  for (auto _ : state) {
    // Species 1 at 3000 K, above its 2000 K characteristic temperature.
    SAMPLE_VIB_LEVEL(1, 3000.0f, level, 1);
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_SampleVibLevel);

void BM_GaussPair(benchmark::State& state) {
  float u = 0.0f, v = 0.0f;
  for (auto _ : state) {
    GAUSS_PAIR(u, v, 350.0f);
    benchmark::DoNotOptimize(u);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_GaussPair);

void BM_ErrorFunction(benchmark::State& state) {
  float s = -3.0f;
  for (auto _ : state) {
    float e = ERROR_FUNCTION(s);
    benchmark::DoNotOptimize(e);
    // s sweeps from -3 to 3 in steps of 0.001, then wraps, so successive calls see different
    // arguments.
    s = s < 3.0f ? s + 0.001f : -3.0f;
  }
}
BENCHMARK(BM_ErrorFunction);

void BM_GammaFunction(benchmark::State& state) {
  float x = 0.1f;
  for (auto _ : state) {
    float g = GAMMA_FUNCTION(x);
    benchmark::DoNotOptimize(g);
    // x sweeps 0.1 to 6 in steps of 0.001, then restarts at 0.1.
    x = x < 6.0f ? x + 0.001f : 0.1f;
  }
}
BENCHMARK(BM_GammaFunction);

}  // namespace
