// links: kybo_core
// Cost of one molecule's interaction with a solid wall, per interaction: an argon molecule (or a
// diatomic one with two rotational degrees of freedom) arriving at a wall at 300 K, re-emitted
// diffusely, by the Cercignani-Lampis-Lord kernel, or reflected specularly, with every surface
// sum of the incident and the leaving molecule. The molecule's incident velocity is restored
// before each call, so only the interaction is timed.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "common/records.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/surface_interaction.hpp"
#include "data/case_records.hpp"
#include "geometry/geometry.hpp"

namespace {

enum class Kind { diffuse, cll, specular };

// One wall from (2, 0.5) to (0, 0.5), unit normal (0, 1), one species.
void set_case(Kind kind, int32_t rot) {
  reset_all_records();
  DATA_SET.SCALE_FACTOR = 1.0f;
  GasSpecies& g = GAS_SPECIES;
  g.NUM_SPECIES = 1;
  g.SPECIES_PROPS.allocate(5, 1);
  g.SPECIES_PROPS(SPECIES_MASS, 1) = rot > 0 ? 4.65E-26f : 6.63E-26f;
  g.SPECIES_ROT.allocate(2, 1);
  g.SPECIES_ROT(ROT_DOF, 1) = rot;
  g.SPECIES_VIB_MODES.allocate(1);

  Geometry& geo = GEOMETRY;
  geo.NUM_LINES = 1;
  geo.TOTAL_POINTS = 2;
  geo.LINE_INT.allocate(5, 1);
  geo.LINE_REAL.allocate(8, 1);
  geo.LINE_INT(1, 1) = 1, geo.LINE_INT(2, 1) = 2, geo.LINE_INT(4, 1) = 1;
  geo.LINE_REAL(5, 1) = 0.0f, geo.LINE_REAL(6, 1) = 1.0f;
  geo.POINT_SURFACE.allocate(2);
  geo.POINT_SURFACE.fill(1);
  geo.SOLID_GROUP.allocate(3, 1);

  SurfaceData& s = SURFACE_DATA;
  s.SOLID_INTERVAL_PROPS.allocate(5, 1);
  s.SOLID_INTERVAL_PROPS(WALL_TEMP, 1) = 300.0f;
  s.SOLID_INTERVAL_CODES.allocate(2, 1);
  s.SOLID_INTERVAL_CODES(2, 1) = 1;
  s.SOLID_SPECIES_PROPS.allocate(9, 1, 1);
  s.SOLID_SPECIES_PROPS(SOLID_MODEL, 1, 1) = kind == Kind::cll ? 1.0f : -1.0f;
  s.SOLID_SPECIES_PROPS(SOLID_CLL_NORMAL, 1, 1) = 0.8f;
  s.SOLID_SPECIES_PROPS(SOLID_CLL_TANGENTIAL, 1, 1) = 0.6f;
  s.SOLID_SPECIES_PROPS(SOLID_ROT_ACCOM, 1, 1) = 0.5f;
  s.SOLID_SPECIES_PROPS(SOLID_SPECULAR, 1, 1) = kind == Kind::specular ? 1.0f : 0.0f;

  Samples& smp = SAMPLES;
  smp.SURFACE_SAMPLE.allocate(Dim(0, 8), 1, 1, 2);
  smp.SURFACE_SAMPLE_B.allocate(6, 1);
  smp.SURFACE_SAMPLE_C.allocate(2, 1);
  smp.GROUP_SAMPLE.allocate(2, 1);
  smp.SURFACE_FORCE_SAMPLE.allocate(4, 1, 2);

  Molecules& m = MOLECULES;
  m.MNM = 16, m.NM = 1, m.PV_DIM = rot > 0 ? 4 : 3, m.IP_DIM = 2, m.IPC_DIM = 1;
  m.PP.allocate(2, 16);
  m.PV.allocate(m.PV_DIM, 16);
  m.PT.allocate(16);
  m.IP.allocate(2, 16);
  m.IPC.allocate(1, 16);
  m.VIB_LEVEL.allocate(0, 16);
  m.PP(1, 1) = 1.0f, m.PP(2, 1) = 0.5f;
}

void interact(benchmark::State& state, Kind kind, int32_t rot) {
  set_case(kind, rot);
  Molecules& m = MOLECULES;
  for (auto _ : state) {
    m.PV(1, 1) = 400.0f, m.PV(2, 1) = -300.0f, m.PV(3, 1) = 50.0f;
    if (rot > 0) m.PV(4, 1) = 4.0E-21f;
    int32_t N = 1, L = 1, C = 1, removed = 0;
    float X = 1.0f, Y = 0.5f, T = 0.0f;
    REFLECT_PLANE(N, L, C, removed, X, Y, T);
    benchmark::DoNotOptimize(m.PV(1, 1));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_DiffuseReflection(benchmark::State& state) { interact(state, Kind::diffuse, 0); }
void BM_DiffuseReflectionRotating(benchmark::State& state) { interact(state, Kind::diffuse, 2); }
void BM_CllReflectionRotating(benchmark::State& state) { interact(state, Kind::cll, 2); }
void BM_SpecularReflection(benchmark::State& state) { interact(state, Kind::specular, 0); }

}  // namespace

BENCHMARK(BM_DiffuseReflection);
BENCHMARK(BM_DiffuseReflectionRotating);
BENCHMARK(BM_CllReflectionRotating);
BENCHMARK(BM_SpecularReflection);
