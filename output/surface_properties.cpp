#include "output/surface_properties.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/molecules.hpp"
#include "core/physical_constants.hpp"
#include "core/radiative_temp.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/surface_data.hpp"
#include "geometry/geometry.hpp"
#include "output/display_state.hpp"
#include "output/tecplot_files.hpp"

namespace {

constexpr float kHalfBoltzmann = 6.903E-24f;     // J/K: the energy of one degree of freedom per kelvin
constexpr float kStefanBoltzmann = 5.66961E-8f;  // W/(m^2 K^4)
constexpr double kTwoOverBoltzmann = 1.448645510250533e23;
constexpr int kSurfacePerLine = 23;

// The sample's duration, internal time (8-byte: the flow time less the 4-byte start time).
double sample_duration() { return RUN_STATE.TIME - static_cast<double>(SAMPLES.SAMPLE_START_TIME); }

// SCALE_FACTOR^(FLOW_GEOMETRY + 2): turns the sample's duration times an area into SI units.
double area_time_scale() {
  const double sf = DATA_SET.SCALE_FACTOR;
  return DATA_SET.FLOW_GEOMETRY == 1 ? sf * sf * sf : sf * sf;
}

// The equilibrium temperature of a wall element from its sums: `dof` the degrees of freedom that
// the re-emitted molecules carried away (units of kT/2 each), `energy` the energy brought in, the
// emissivity and the element's area (internal units). Radiation is exchanged with surroundings at
// the stream temperature.
float radiative_temperature(double dof, double energy, float emissivity, float area) {
  const float fnum = MOLECULES.FNUM;
  const float t_stream = DATA_SET.STREAM_TEMPERATURE;
  const float b = static_cast<float>(dof * kHalfBoltzmann * fnum);
  const float c = static_cast<float>(static_cast<double>(emissivity) * kStefanBoltzmann * sample_duration() * area /
                                     area_time_scale());
  const float t4 = t_stream * t_stream * t_stream * t_stream;
  const float a = static_cast<float>(static_cast<double>(fnum) * energy + static_cast<double>(c) * t4);
  float t = 0.0f;
  RADIATIVE_TEMP(t, b, c, a);
  return t;
}

// Distance along the surface to the mid-point of line interval L in metres, negative for an
// interval of an entry element.
float interval_distance(int32_t L) {
  const float s = GEOMETRY.LINE_REAL(8, L) / DATA_SET.SCALE_FACTOR;
  return GEOMETRY.LINE_INT(4, L) < 0 ? -s : s;
}

// The temperature of the wall of line interval L (0 for an entry interval). An insulated interval
// gets its equilibrium temperature, kept for the re-emission of the next interval.
float surface_temperature(int32_t L) {
  const int32_t q = GEOMETRY.LINE_INT(4, L);
  if (q < 1) return 0.0f;
  SurfaceData& sd = SURFACE_DATA;
  const float tw = sd.SOLID_INTERVAL_PROPS(WALL_TEMP, q);
  if (tw > 1.0E-4f) return tw;
  if (!(tw < -1.0E-4f)) return GEOMETRY.SOLID_GROUP(2, sd.SOLID_INTERVAL_CODES(2, q));
  // Insulated, -TW its least temperature (without radiation only: a radiating wall may cool
  // below it).
  const double dof = SAMPLES.SURFACE_SAMPLE_C(1, L), energy = SAMPLES.SURFACE_SAMPLE_C(2, L);
  const float emissivity = sd.SOLID_INTERVAL_PROPS(WALL_EMISSIVITY, q);
  float ts;
  if (dof <= 0.1) {
    ts = DATA_SET.STREAM_TEMPERATURE;
  } else if (emissivity < 1.0E-6f) {
    ts = std::max(static_cast<float>(energy / (kHalfBoltzmann * dof)), -tw);
  } else {
    ts = radiative_temperature(dof, energy, emissivity, GEOMETRY.LINE_REAL(7, L));
  }
  sd.SOLID_INTERVAL_PROPS(WALL_ADIABATIC_TEMP, q) = ts;
  return ts;
}

// Derives the properties of line interval L, the i-th of surface k, into SURFACE_PLOT_DATA and,
// when `row` is not null, the file row (14 values, then the incident molecules of each species).
void interval_properties(int32_t k, int32_t i, int32_t L, double* row) {
  Samples& s = SAMPLES;
  const Geometry& g = GEOMETRY;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  const float sf = DATA_SET.SCALE_FACTOR;

  // Flux factor: real molecules per simulated one over the SI area and the SI duration.
  const double duration = sample_duration();
  const double area = g.LINE_REAL(7, L);
  double t = 0.0;
  if (duration > 0.0 && area > 0.0) {
    t = static_cast<double>(MOLECULES.FNUM) * sf * sf / (area * duration);
    if (DATA_SET.FLOW_GEOMETRY == 1) t *= sf;
  }

  double in[9] = {}, out[9] = {};
  for (int32_t m = 1; m <= ns; ++m)
    for (int j = 0; j <= 8; ++j) {
      in[j] += s.SURFACE_SAMPLE(j, L, m, 1);
      out[j] += s.SURFACE_SAMPLE(j, L, m, 2);
    }

  const float distance = interval_distance(L);
  const int32_t p1 = g.LINE_INT(1, L), p2 = g.LINE_INT(2, L);
  const float x = 0.5f * (g.POINT_X(p1) + g.POINT_X(p2)) / sf;
  const float y = 0.5f * (g.POINT_Y(p1) + g.POINT_Y(p2)) / sf;
  const float ts = surface_temperature(L);

  // The gas at the wall, from the sums over the molecules divided by their normal speeds (each
  // such sum is proportional to the density at the wall).
  const double* b = &s.SURFACE_SAMPLE_B(1, L);
  const double vg = b[1] > 0.0 ? b[2] / b[1] : 0.0;
  const double ttg = b[0] > 0.0 ? (b[3] - vg * vg * b[1]) / (3.0 * kBoltzmann * b[0]) - ts : 0.0;
  const double trg = b[5] > 0.0 ? kTwoOverBoltzmann * b[4] / b[5] - ts : 0.0;

  const double ei = t * (in[5] + in[6] + in[7] + in[8]);
  const double er = t * (out[5] + out[6] + out[7] + out[8]);
  float* p = &s.SURFACE_PLOT_DATA(0, k, i);
  p[0] = distance;
  p[1] = static_cast<float>(in[0]);
  p[2] = static_cast<float>(out[0]);
  for (int j = 1; j <= 8; ++j) {
    p[2 * j + 1] = static_cast<float>(t * in[j]);
    p[2 * j + 2] = static_cast<float>(t * out[j]);
  }
  p[19] = static_cast<float>(vg);
  p[20] = static_cast<float>(ttg);
  p[21] = static_cast<float>(trg);
  for (int j = 2; j <= 8; ++j) p[20 + j] = static_cast<float>(t * (in[j] + out[j]));  // 22 to 28
  p[29] = static_cast<float>(ei);
  p[30] = static_cast<float>(er);
  p[31] = static_cast<float>(ei + er);
  p[32] = ts;
  if (in[0] > 0.0)
    for (int32_t m = 1; m <= ns; ++m) p[32 + m] = static_cast<float>(100.0 * s.SURFACE_SAMPLE(0, L, m, 1) / in[0]);

  if (row == nullptr) return;
  const float values[14] = {distance, x, y, p[3], p[22], p[23], p[24], p[29], p[30], p[31], ts, p[19], p[20], p[21]};
  for (int v = 0; v < 14; ++v) row[v] = values[v];
  for (int32_t m = 1; m <= ns; ++m) row[13 + m] = s.SURFACE_SAMPLE(0, L, m, 1);
}

}  // namespace

void solid_group_temperatures() {
  Geometry& g = GEOMETRY;
  const Samples& s = SAMPLES;
  for (int32_t n = 1; n <= SURFACE_DATA.NUM_SOLID_GROUPS; ++n) {
    const double dof = s.GROUP_SAMPLE(1, n), energy = s.GROUP_SAMPLE(2, n);
    const float emissivity = g.SOLID_GROUP(3, n);
    if (dof <= 0.1) {
      g.SOLID_GROUP(2, n) = DATA_SET.STREAM_TEMPERATURE;  // nothing hit the group
    } else if (emissivity < 1.0E-6f) {
      g.SOLID_GROUP(2, n) = static_cast<float>(energy / (kHalfBoltzmann * dof));
    } else {
      g.SOLID_GROUP(2, n) = radiative_temperature(dof, energy, emissivity, g.SOLID_GROUP(1, n));
    }
  }
}

void surface_properties(ResultFile& surface) {
  const SurfaceData& sd = SURFACE_DATA;
  const Geometry& g = GEOMETRY;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  const bool write = surface.is_open() && DISPLAY_STATE.DAT_OUTPUT_ENABLED == 2;
  std::vector<double> row(static_cast<size_t>(14 + ns));
  for (int32_t k = 1; k <= sd.NUM_SURFACES; ++k) {
    const int32_t lines = g.SURFACE_LINES(1, k), first = g.SURFACE_LINES(2, k);
    // A surface without a solid interval group has no data in the interactive program; the
    // console program writes it with all its intervals.
    const bool solid = sd.SURFACE_INFO(3, k) >= 1;
    if (!solid && !RUN_STATE.console_program()) {
      for (int32_t i = 1; i <= lines; ++i) SAMPLES.SURFACE_PLOT_DATA(0, k, i) = -1.0f;
      continue;
    }
    // Points are written for the solid intervals only (positive distance), and the zone
    // declares as many, also on a surface that holds entry intervals too.
    auto taken = [&](int32_t L) { return !solid || interval_distance(L) > 0.0f; };
    if (write) {
      int32_t points = 0;
      for (int32_t i = 1; i <= lines; ++i) points += taken(first + i);
      surface.zone(points);
    }
    for (int32_t i = 1; i <= lines; ++i) {
      const int32_t L = first + i;
      const bool written = write && taken(L);
      interval_properties(k, i, L, written ? row.data() : nullptr);
      if (written) surface.point(row.data(), 14 + ns, kSurfacePerLine);
    }
  }
}
