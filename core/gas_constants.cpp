/*
 * Derives the run's constants from the data set and species tables. These are per-species most
 * probable speeds and stream means, a symmetric pair table, the stream collision time and mean
 * free path, a reference time, and the entry rates of side intervals, entry lines and outgassing
 * intervals. set_collision_constants and set_entry_constants both read VMP, VMPM, FVEL or the pair
 * table, so set_gas_constants must run first. Each entry rate is a real flux turned into simulated
 * molecules per internal time by dividing by FNUM, the scale factor and any radial weight.
 */
#include "core/gas_constants.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "core/molecules.hpp"
#include "core/physical_constants.hpp"
#include "core/reaction_constants.hpp"
#include "core/run_state.hpp"
#include "core/special_functions.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/geometry.hpp"

namespace {

// Allocation message shared by VMP and the side entry arrays.
constexpr const char* kAllocationText = "PROGRAM COULD NOT ALLOCATE VMP";

bool radially_weighted() { return DATA_SET.FLOW_GEOMETRY == 1 && DATA_SET.RADIAL_WEIGHTING == 1; }

}  // namespace

EntryFlux entry_flux_constants(float s) {
  // For s = 0 this gives f2 = sqrt 2, about 1.414, and f3 = 0.5; every entry source stores the
  // pair beside its speed ratio for the entry speed sampler.
  const float f2 = s + std::sqrt(s * s + 2.0f);
  return {f2, (1.0f + s * (2.0f * s - f2)) / 2.0f};
}

void set_species_constants() {
  GasSpecies& g = GAS_SPECIES;
  const DataSet& d = DATA_SET;
  RunState& r = RUN_STATE;
  const int32_t ns = g.NUM_SPECIES;
  // VMP is allocated here, so every later reader of VMP needs this to have run.
  allocate_or_stop(g.VMP, kAllocationText, ns);
  const float t = d.STREAM_TEMPERATURE;
  float mean_mass = 0.0f, mean_dof = 0.0f;  // translational plus rotational degrees of freedom
  for (int32_t L = 1; L <= ns; ++L) {
    const float f = g.STREAM_FRACTION(L), m = g.SPECIES_PROPS(SPECIES_MASS, L);
    mean_mass += f * m;
    // Each species adds 3 translational degrees of freedom plus its rotational ones, weighted by
    // its stream fraction.
    mean_dof += f * (3.0f + static_cast<float>(g.SPECIES_ROT(ROT_DOF, L)));
    g.VMP(L) = std::sqrt(kTwoBoltzmann * t / m);
    // L == 1 seeds VMPM, replacing any earlier value; afterwards it tracks the largest.
    if (L == 1 || g.VMP(L) > r.VMPM) r.VMPM = g.VMP(L);
  }
  diag("VMPM =", r.VMPM);
  r.FDEN = mean_mass * d.FND;
  r.STREAM_PRESSURE = d.FND * kBoltzmann * t;
  r.FVEL = d.stream_speed();
  // The divisor is the sound speed sqrt(gamma k T / m) with gamma = (dof + 2)/dof, 5/3 for dof 3
  // and 7/5 for dof 5, so the result is the stream Mach number.
  r.STREAM_SPEED_RATIO = r.FVEL / std::sqrt(((mean_dof + 2.0f) / mean_dof) * kBoltzmann * t / mean_mass);
}

void set_pair_constants() {
  GasSpecies& g = GAS_SPECIES;
  const int32_t ns = g.NUM_SPECIES;
  // Both orders of each pair are filled, so the table is symmetric and lookups need no ordering.
  for (int32_t L = 1; L <= ns; ++L) {
    for (int32_t M = 1; M <= ns; ++M) {
      const float dl = g.SPECIES_PROPS(SPECIES_DIAMETER, L), dm = g.SPECIES_PROPS(SPECIES_DIAMETER, M);
      const float ml = g.SPECIES_PROPS(SPECIES_MASS, L), mm = g.SPECIES_PROPS(SPECIES_MASS, M);
      // The product of two molecular masses (some 1E-51 kg^2) lies below the smallest 4-byte
      // real: the reduced mass is formed in 8-byte and rounded once.
      g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, L, M) =
          static_cast<float>(static_cast<double>(ml) * static_cast<double>(mm) / (static_cast<double>(ml) + mm));
      // pi d^2 with d the mean diameter, written as pi/4 (dl + dm)^2.
      g.SPECIES_PAIR_PROPS(PAIR_CROSS_SECTION, L, M) = kQuarterPi * (dl + dm) * (dl + dm);
      const float omega = 0.5f * (g.SPECIES_PROPS(SPECIES_OMEGA, L) + g.SPECIES_PROPS(SPECIES_OMEGA, M));
      g.SPECIES_PAIR_PROPS(PAIR_OMEGA, L, M) = omega;
      g.SPECIES_PAIR_PROPS(PAIR_DIAMETER, L, M) = 0.5f * (dl + dm);
      g.SPECIES_PAIR_PROPS(PAIR_REF_TEMP, L, M) =
          0.5f * (g.SPECIES_PROPS(SPECIES_REF_TEMP, L) + g.SPECIES_PROPS(SPECIES_REF_TEMP, M));
      // For omega = 0.5 this is 1/Gamma(2) = 1.
      g.SPECIES_PAIR_PROPS(PAIR_GAMMA_R, L, M) = 1.0f / GAMMA_FUNCTION(2.5f - omega);
      g.SPECIES_PAIR_PROPS(PAIR_ROT_COEF_1, L, M) =
          0.5f * (g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, L) + g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, M));
      // The polynomial coefficients of the rotational collision number, only when either
      // species has that model; otherwise 0.
      const bool polynomial = static_cast<float>(g.SPECIES_ROT(ROT_MODEL, L)) > 1.0E-5f ||
                              static_cast<float>(g.SPECIES_ROT(ROT_MODEL, M)) > 1.0E-5f;
      // ROT_MODEL is an integer, so the test is true when either species' model is positive.
      g.SPECIES_PAIR_PROPS(PAIR_ROT_COEF_2, L, M) =
          polynomial ? 0.5f * (g.SPECIES_ROT_COEF(ROT_COEF_T, L) + g.SPECIES_ROT_COEF(ROT_COEF_T, M)) : 0.0f;
      g.SPECIES_PAIR_PROPS(PAIR_ROT_COEF_3, L, M) =
          polynomial ? 0.5f * (g.SPECIES_ROT_COEF(ROT_COEF_T2, L) + g.SPECIES_ROT_COEF(ROT_COEF_T2, M)) : 0.0f;
      g.SPECIES_PAIR_PROPS(PAIR_VSS_ALPHA_R, L, M) =
          0.5f * (g.SPECIES_PROPS(SPECIES_VSS_ALPHA_R, L) + g.SPECIES_PROPS(SPECIES_VSS_ALPHA_R, M));
    }
  }
}

void set_single_species_reference() {
  const GasSpecies& g = GAS_SPECIES;
  // With more than one species the reference values are left as they are.
  if (g.NUM_SPECIES != 1) return;
  RunState& r = RUN_STATE;
  r.REF_COLL_MR = g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, 1, 1);
  r.REF_COLL_A = g.SPECIES_PAIR_PROPS(PAIR_CROSS_SECTION, 1, 1);
  r.REF_COLL_B = g.SPECIES_PAIR_PROPS(PAIR_GAMMA_R, 1, 1);
}

void set_gas_constants() {
  // The single-species reference reads the pair table, so it must come after set_pair_constants.
  set_species_constants();
  set_pair_constants();
  if (REACTION_TABLES.NUM_REACTIONS > 0) REACTION_CONSTANTS();
  set_single_species_reference();
}

void set_stream_collision_constants() {
  const GasSpecies& g = GAS_SPECIES;
  const DataSet& d = DATA_SET;
  RunState& r = RUN_STATE;
  const int32_t ns = g.NUM_SPECIES;
  const float n = d.FND, t = d.STREAM_TEMPERATURE;
  // Collision rate of a molecule of species L among the stream molecules of species M, for the
  // variable-hard-sphere model: 2 sqrt(pi) d^2 n_M (T/Tref)^(1 - omega) sqrt(2k Tref / m_r).
  std::vector<float> rate(static_cast<size_t>(ns) + 1, 0.0f);
  // rate is indexed from 1 by species, slot 0 unused; summing over partners M gives species L's
  // total rate.
  float mean_rate = 0.0f;
  for (int32_t L = 1; L <= ns; ++L) {
    float sum = 0.0f;
    for (int32_t M = 1; M <= ns; ++M) {
      const float mr = g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, L, M), omega = g.SPECIES_PAIR_PROPS(PAIR_OMEGA, L, M);
      const float dref = g.SPECIES_PAIR_PROPS(PAIR_DIAMETER, L, M), tref = g.SPECIES_PAIR_PROPS(PAIR_REF_TEMP, L, M);
      sum += kTwoSqrtPi * dref * dref * n * g.STREAM_FRACTION(M) * std::pow(t / tref, 1.0f - omega) *
             std::sqrt(kTwoBoltzmann * tref / mr);
    }
    rate[L] = sum;
    // Each species' rate weighted by its stream fraction; the inverse of the sum is the mean
    // collision time.
    mean_rate += g.STREAM_FRACTION(L) * sum;
  }
  // Mean free path: the mean speed (2/sqrt(pi)) VMP over the collision rate, averaged over the
  // species. A species absent from the stream adds nothing (its term is skipped, so that a zero
  // rate of an absent species cannot make 0/0).
  float mfp = 0.0f;
  for (int32_t L = 1; L <= ns; ++L) {
    const float f = g.STREAM_FRACTION(L);
    if (f != 0.0f) mfp += f * kTwoOverSqrtPi * g.VMP(L) / rate[L];
  }
  r.MEAN_FREE_PATH = mfp;
  r.MEAN_COLL_TIME = 1.0f / mean_rate;
  diag("Approximate collision time in the stream is", r.MEAN_COLL_TIME);
  diag("Approximate mean free path in the stream is", r.MEAN_FREE_PATH);
}

void set_reference_time() {
  const DataSet& d = DATA_SET;
  RunState& r = RUN_STATE;
  // The larger of stream speed and largest vmp, so a gas at rest still gets a finite reference
  // time.
  const float speed = r.FVEL > r.VMPM ? r.FVEL : r.VMPM;
  // Square root of the domain's area, 1 for a 2 by 0.5 domain, divided by that speed.
  r.REF_TIME = std::sqrt((d.Y_MAX - d.Y_MIN) * (d.X_MAX - d.X_MIN)) / speed;
  diag("Reference time set to", r.REF_TIME);
}

void set_collision_constants() {
  set_stream_collision_constants();
  set_reference_time();
}

void set_side_entry_constants() {
  Geometry& geo = GEOMETRY;
  const GasSpecies& g = GAS_SPECIES;
  const DataSet& d = DATA_SET;
  const int32_t ns = g.NUM_SPECIES, ne = geo.NUM_SIDE_ENTRIES;
  // Sized by NUM_SIDE_ENTRIES; ENTR must already hold each interval's ends and its side code.
  allocate_or_stop(geo.SIDE_ENTRY_RATE, kAllocationText, 2, ns, ne);
  allocate_or_stop(geo.SIDE_ENTRY_FLUX, kAllocationText, 4, ns, ne);
  const float sf = d.SCALE_FACTOR, fnum = MOLECULES.FNUM, rwf = d.RWF;
  const bool axial = d.FLOW_GEOMETRY == 1, weighted = radially_weighted();
  const float u = d.STREAM_VELOCITY_X, v = d.STREAM_VELOCITY_Y, t = d.STREAM_TEMPERATURE;
  for (int32_t N = 1; N <= ne; ++N) {
    const int32_t side = geo.ENTRY_SIDE_FLAG(N);
    const float x1 = geo.ENTR(1, N), y1 = geo.ENTR(2, N), x2 = geo.ENTR(3, N), y2 = geo.ENTR(4, N);
    // Area through which the gas enters, in m^2 (per metre of depth in plane flow).
    float area;
    if (!axial) {
      area = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)) / sf;
    } else if (side <= 2) {
      // The annulus between radii y1 and y2: y1^2 - y2^2 cancels for a short piece far from the
      // axis, so it is formed in 8-byte (exactly, from 4-byte radii) and rounded once.
      const float ring = static_cast<float>(static_cast<double>(y1) * y1 - static_cast<double>(y2) * y2);
      area = kPi * std::fabs(ring) / (sf * sf);
    } else {
      // Sides 3 and 4 lie at constant radius y1.
      area = kTwoPi * y1 * std::fabs(x1 - x2) / (sf * sf);
    }
    float weight = 1.0f;
    // Weight at the interval's smaller radius, stored in ENTR(6) and dividing the rate.
    if (weighted) weight = 1.0f + rwf * (y2 < y1 ? y2 : y1);
    geo.ENTR(6, N) = weight;

    // A secondary stream replaces the gas of side 2 when SECONDARY_STREAM is 1 and of side 4 when
    // it is -1; every other interval takes the main stream.
    const bool secondary = (d.SECONDARY_STREAM == 1 && side == 2) || (d.SECONDARY_STREAM == -1 && side == 4);
    geo.ENTR(7, N) = secondary ? d.SECONDARY_VELOCITY_X : u;
    geo.ENTR(8, N) = secondary ? d.SECONDARY_VELOCITY_Y : v;
    geo.ENTR(9, N) = secondary ? d.SECONDARY_TEMPERATURE : t;
    // The main stream's vibrational temperature, even on a secondary interval.
    if (g.MAX_VIB_MODES > 0) geo.ENTR(10, N) = d.STREAM_VIB_TEMPERATURE;

    for (int32_t L = 1; L <= ns; ++L) {
      float c, s, density;
      if (secondary) {
        c = std::sqrt(kTwoBoltzmann * d.SECONDARY_TEMPERATURE / g.SPECIES_PROPS(SPECIES_MASS, L));
        // Sides 2 and 4 take gas moving toward smaller x or y, hence the minus:
        // SECONDARY_VELOCITY_X = -500 m/s with c = 400 m/s gives s = 1.25.
        s = side == 2 ? -d.SECONDARY_VELOCITY_X / c : -d.SECONDARY_VELOCITY_Y / c;
        density = d.SECONDARY_DENSITY * g.SECONDARY_FRACTION(L);
      } else {
        c = g.VMP(L);
        s = side == 1 ? u / c : side == 2 ? -u / c : side == 3 ? v / c : -v / c;
        density = d.FND * g.STREAM_FRACTION(L);
      }
      const EntryFlux k = entry_flux_constants(s);
      geo.SIDE_ENTRY_FLUX(1, L, N) = s;
      geo.SIDE_ENTRY_FLUX(2, L, N) = k.f2;
      geo.SIDE_ENTRY_FLUX(3, L, N) = k.f3;
      // SIDE_ENTRY_FLUX slots: 1 speed ratio, 2 and 3 flux constants, 4 most probable speed, the
      // layout the adaption code also writes.
      geo.SIDE_ENTRY_FLUX(4, L, N) = c;
      // Number flux density c F(s) times area over FNUM, scale factor and weight; remainder slot 2
      // starts at 0.
      geo.SIDE_ENTRY_RATE(1, L, N) = density * c * area * entry_flux_factor(s) / (fnum * sf * weight);
      geo.SIDE_ENTRY_RATE(2, L, N) = 0.0f;
    }
  }
}

void set_entry_element_constants() {
  SurfaceData& sd = SURFACE_DATA;
  const Geometry& geo = GEOMETRY;
  const GasSpecies& g = GAS_SPECIES;
  const DataSet& d = DATA_SET;
  const int32_t ns = g.NUM_SPECIES;
  const float sf = d.SCALE_FACTOR, fnum = MOLECULES.FNUM, rwf = d.RWF, t = d.STREAM_TEMPERATURE;
  const bool axial = d.FLOW_GEOMETRY == 1, weighted = radially_weighted();
  for (int32_t N = 1; N <= sd.NUM_ENTRY_ELEMENTS; ++N) {
    const int32_t line = sd.ENTRY_CODES(1, N);
    const int32_t p1 = geo.LINE_INT(1, line), p2 = geo.LINE_INT(2, line);
    const float x1 = geo.POINT_X(p1), y1 = geo.POINT_Y(p1), x2 = geo.POINT_X(p2), y2 = geo.POINT_Y(p2);
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) / sf;
    // Axially the line sweeps a frustum of area length x pi (y1 + y2)/sf.
    const float area = axial ? length * kPi * (y1 + y2) / sf : length;
    const float weight = weighted ? 1.0f + rwf * std::min(y1, y2) : 1.0f;
    sd.ENTRY_PROPS(ENTRY_WEIGHT, N) = weight;

    // The entering velocity as components normal (into the flow) and tangential to the line.
    const float a = geo.LINE_REAL(5, line), b = geo.LINE_REAL(6, line);
    const float ue = sd.ENTRY_PROPS(ENTRY_U, N), ve = sd.ENTRY_PROPS(ENTRY_V, N);
    const float normal = ue * a + ve * b;
    // ENTRY_U and ENTRY_V are rewritten in place from x, y components to normal and tangential
    // ones, so a second call would rotate them again.
    sd.ENTRY_PROPS(ENTRY_U, N) = normal;
    sd.ENTRY_PROPS(ENTRY_V, N) = ve * a - ue * b;

    const float te = sd.ENTRY_PROPS(ENTRY_TEMP, N), density = sd.ENTRY_PROPS(ENTRY_DENSITY, N);
    for (int32_t L = 1; L <= ns; ++L) {
      // VMP holds the speed at the stream temperature; scaling by sqrt(te / t) gives the entry
      // gas's, te = 4t doubling it.
      const float c = g.VMP(L) * std::sqrt(te / t);
      const float s = normal / c;
      const EntryFlux k = entry_flux_constants(s);
      sd.ENTRY_SPECIES_PROPS(ENTRY_VMP, L, N) = c;
      sd.ENTRY_SPECIES_PROPS(ENTRY_SPEED_RATIO, L, N) = s;
      sd.ENTRY_SPECIES_PROPS(ENTRY_REMAINDER, L, N) = 0.0f;
      sd.ENTRY_SPECIES_PROPS(ENTRY_RATE, L, N) = density * sd.ENTRY_SPECIES_PROPS(ENTRY_FRACTION, L, N) * c * area *
                                                 entry_flux_factor(s) / (fnum * sf * weight);
      sd.ENTRY_SPECIES_PROPS(ENTRY_FLUX_F2, L, N) = k.f2;
      sd.ENTRY_SPECIES_PROPS(ENTRY_FLUX_F3, L, N) = k.f3;
    }
  }
}

void set_outgassing_rates() {
  SurfaceData& sd = SURFACE_DATA;
  const Geometry& geo = GEOMETRY;
  const GasSpecies& g = GAS_SPECIES;
  const DataSet& d = DATA_SET;
  RunState& r = RUN_STATE;
  const float sf = d.SCALE_FACTOR, fnum = MOLECULES.FNUM;
  const bool axial = d.FLOW_GEOMETRY == 1;
  r.TOUTGAS = 0.0f;
  for (int32_t N = 1; N <= sd.NUM_SOLID_INTERVALS; ++N) {
    // Interval area in internal units: a length (per unit depth) in plane flow, an area in
    // axially symmetric flow; the mass flux (kg/m^2/s) becomes simulated molecules per internal
    // time unit.
    const float area = geo.LINE_REAL(7, sd.SOLID_INTERVAL_CODES(1, N));
    for (int32_t L = 1; L <= g.NUM_SPECIES; ++L) {
      // Mass flux over molecular mass gives a number flux, FNUM makes simulated molecules, and sf
      // squared, plus one more sf in axial flow, undo the area's scaling.
      float rate =
          sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_FLUX, L, N) * area / (fnum * g.SPECIES_PROPS(SPECIES_MASS, L) * sf * sf);
      if (axial) rate = rate / sf;
      // The mass flux is overwritten by the rate that enter_from_outgassing reads, so a second
      // call would convert it again.
      sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_FLUX, L, N) = rate;
      // Summed over intervals and species; enter_from_outgassing does nothing unless the total
      // exceeds 0.01.
      r.TOUTGAS += rate;
      sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_REMAINDER, L, N) = 0.0f;
    }
  }
  diag("TOUTGAS", r.TOUTGAS);
}

void set_entry_constants() {
  // Side entry and entry lines read VMP, so set_gas_constants must have run first.
  set_side_entry_constants();
  set_entry_element_constants();
  set_outgassing_rates();
}
