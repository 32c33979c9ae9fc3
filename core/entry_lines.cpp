/*
 * Injects molecules each step from two line sources: data-set entry lines inside their time window
 * and outgassing solid intervals. Both turn a stored rate into a count with a carried remainder,
 * build an EntryLine from the geometry and, for each molecule, ask PLACE_ON_LINE_INTERVAL for a
 * stratified position and cell. A placed molecule is then appended, given velocity and internal
 * energies, and finished with complete_entering_molecule. The remainders in SURFACE_DATA are
 * updated in place, and outgassing also adds each molecule to the interval's surface sums.
 */
#include "core/entry_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/diag_log.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
#include "core/entry.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/surface_data.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/geometry.hpp"

namespace {

// Passes allowed to find a cell; the pass after them is given up.
constexpr int32_t kPlacementTries = 1000;

// The count of a step from a rate and its carried remainder; the remainder keeps the fraction.
int32_t count_from_rate(float a, float& remainder, const char* what) {
  const int32_t count = trunc_i4(a, what);
  // A = 3.7 gives 3 molecules and 0.7 carried to the next step; the remainder is written even when
  // the count is 0.
  remainder = a - static_cast<float>(count);
  return count;
}

}  // namespace

EntryLine entry_line(int32_t line_interval) {
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  // LINE_INT holds the interval's two point indices, LINE_REAL 5 and 6 its unit normal into the
  // flow.
  const int32_t p1 = g.LINE_INT(1, line_interval), p2 = g.LINE_INT(2, line_interval);
  EntryLine l;
  l.x1 = g.POINT_X(p1), l.y1 = g.POINT_Y(p1);
  l.x2 = g.POINT_X(p2), l.y2 = g.POINT_Y(p2);
  l.nx = g.LINE_REAL(5, line_interval), l.ny = g.LINE_REAL(6, line_interval);
  l.tolerance = g.GEOM_TOLERANCE;
  l.rwf = d.RWF;
  l.axial = d.FLOW_GEOMETRY == 1;
  l.weighted = d.RADIAL_WEIGHTING == 1;
  return l;
}

LinePlacement PLACE_ON_LINE_INTERVAL(const EntryLine& line, int32_t J, int32_t M, float W, const char* no_cell_text) {
  LinePlacement p{0.0f, 0.0f, 0, true};
  // (J - R)/M lies within the J-th of M equal parts of the interval, so the M molecules of a step
  // spread evenly; J = 2, M = 4 gives a fraction between 0.25 and 0.5.
  const float stratum_j = static_cast<float>(J), strata = static_cast<float>(M);
  // A nearly horizontal interval is placed along x directly; any other through its y.
  const bool by_y = std::fabs(line.y2 - line.y1) > 10.0f * line.tolerance;
  // The push into the flow is up to 100 tolerances, ten times the nearly-horizontal threshold.
  const float offset = 100.0f * line.tolerance;
  for (int32_t tries = 1;; ++tries) {
    float y;
    if (!line.axial) {
      y = line.y1 + (line.y2 - line.y1) * (stratum_j - RF()) / strata;
    } else {
      // Uniform in area: stratified in radius squared (the guard keeps a rounding below zero at
      // the axis from making a NaN). With radial weighting a molecule at radius y stands for
      // 1 + RWF y real ones against the interval's reference W.
      const float y1_squared = line.y1 * line.y1;
      y = std::sqrt(std::fmax(y1_squared + (line.y2 * line.y2 - y1_squared) * (stratum_j - RF()) / strata, 0.0f));
      // A rejected molecule is still placed and its cell looked up; only made turns false, and the
      // caller skips it.
      if (line.weighted && RF() > W / (1.0f + line.rwf * y)) p.made = false;
    }
    float x;
    if (by_y) {
      // x follows from y on the straight line, which keeps the point on the interval and carries
      // over the radius-squared stratification in axial flow.
      x = line.x1 + (y - line.y1) * (line.x2 - line.x1) / (line.y2 - line.y1);
    } else {
      // A nearly horizontal interval draws x in its own stratum; y is drawn separately but spans
      // at most 10 tolerances.
      x = line.x1 + (line.x2 - line.x1) * (stratum_j - RF()) / strata;
    }
    // Off the interval into the flow, so that the point is not on the wall itself.
    x = x + RF() * offset * line.nx;
    y = y + RF() * offset * line.ny;
    int32_t c = collision_cell_at(x, y).cell;
    if (c <= 0) RETRY_CELL(c, x, y);
    p.x = x, p.y = y, p.cell = c;
    // Within 1000 tries a found cell ends the search and a miss draws a fresh point in the same
    // stratum; the 1001st pass is given up whatever cell it found.
    if (tries <= kPlacementTries) {
      if (c > 0) return p;
      continue;
    }
    p.made = false;
    RUN_STATE.ROUNDOFF_COUNT += 1;
    // p keeps the last x, y and cell for the log line; outgassing passes no text and logs nothing.
    if (no_cell_text != nullptr) {
      const float sf = DATA_SET.SCALE_FACTOR;
      diag(no_cell_text, x / sf, y / sf, c);
    }
    return p;
  }
}

void enter_from_entry_elements() {
  SurfaceData& sd = SURFACE_DATA;
  const int32_t ne = sd.NUM_ENTRY_ELEMENTS;
  if (ne <= 0) return;
  Molecules& m = MOLECULES;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  const float dtm = RUN_STATE.DTM;
  const double time = RUN_STATE.TIME;

  for (int32_t N = 1; N <= ne; ++N) {
    // Active only strictly inside its window of flow time.
    if (!(static_cast<double>(sd.ENTRY_PROPS(ENTRY_START, N)) < time &&
          time < static_cast<double>(sd.ENTRY_PROPS(ENTRY_STOP, N))))
      continue;
    // ENTRY_CODES(1, N) names the line interval the element uses.
    const EntryLine line = entry_line(sd.ENTRY_CODES(1, N));
    const float v_tangent = sd.ENTRY_PROPS(ENTRY_V, N), w_gas = sd.ENTRY_PROPS(ENTRY_W, N);
    const float t_gas = sd.ENTRY_PROPS(ENTRY_TEMP, N), tv_gas = sd.ENTRY_PROPS(ENTRY_VIB_TEMP, N),
                weight_ref = sd.ENTRY_PROPS(ENTRY_WEIGHT, N);

    for (int32_t L = 1; L <= ns; ++L) {
      float remainder;
      // The rate is per internal time, so DTM times it plus the carried remainder is this step's
      // expected count.
      const float a = dtm * sd.ENTRY_SPECIES_PROPS(ENTRY_RATE, L, N) + sd.ENTRY_SPECIES_PROPS(ENTRY_REMAINDER, L, N);
      const int32_t count = count_from_rate(a, remainder, "ENTRY LINE COUNT");
      // Stored before the count test, so fractions keep accumulating across steps that make no
      // molecule.
      sd.ENTRY_SPECIES_PROPS(ENTRY_REMAINDER, L, N) = remainder;
      if (count <= 0) continue;
      const float vmp = sd.ENTRY_SPECIES_PROPS(ENTRY_VMP, L, N), s = sd.ENTRY_SPECIES_PROPS(ENTRY_SPEED_RATIO, L, N);
      const float f2 = sd.ENTRY_SPECIES_PROPS(ENTRY_FLUX_F2, L, N), f3 = sd.ENTRY_SPECIES_PROPS(ENTRY_FLUX_F3, L, N);

      for (int32_t J = 1; J <= count; ++J) {
        // count sets the number of strata, and the element's weight is the reference for the
        // radial rejection.
        const LinePlacement p = PLACE_ON_LINE_INTERVAL(line, J, count, weight_ref, " Stream entry element, no cell");
        if (!p.made) continue;  // not carried
        // A slot is appended only after the placement succeeds, so a rejected molecule uses none.
        const int32_t n = append_entering_molecule("EXTEND_MNM from MOLECULES_ENTER, ENTRY ELEMENTS");
        m.PP(1, n) = p.x;
        m.PP(2, n) = p.y;
        // Normal speed from the entry speed sampler with this species' stored speed ratio and flux
        // constants, scaled by vmp; the tangential part is thermal plus the drift ENTRY_V.
        const float un = SAMPLE_ENTRY_SPEED(s, f2, f3) * vmp;
        float vt, w;
        GAUSS_PAIR(vt, w, vmp);
        vt = vt + v_tangent;
        m.PV(3, n) = w + w_gas;
        // Back from the line frame to x, y: normal along (nx, ny), tangent along (-ny, nx).
        m.PV(1, n) = un * line.nx - vt * line.ny;
        m.PV(2, n) = un * line.ny + vt * line.nx;
        set_entry_internal_energies(n, L, t_gas, tv_gas);
        // Finished last, after position, velocity and internal energies are set, with the side
        // entry's time stamp for this cell and step.
        complete_entering_molecule(n, L, p.cell, entry_time_stamp(p.cell, time, dtm));
      }
    }
  }
}

void enter_from_outgassing() {
  RunState& r = RUN_STATE;
  // Written as not-greater so that a NaN total also skips outgassing.
  if (!(r.TOUTGAS > 0.01f)) return;
  SurfaceData& sd = SURFACE_DATA;
  Molecules& m = MOLECULES;
  Samples& samples = SAMPLES;
  const GasSpecies& g = GAS_SPECIES;
  const DataSet& d = DATA_SET;
  const int32_t ns = g.NUM_SPECIES;
  const int32_t max_modes = g.MAX_VIB_MODES;
  const float dtm = r.DTM;
  const double time = r.TIME;
  const bool axial = d.FLOW_GEOMETRY == 1;
  const bool weighted = d.RADIAL_WEIGHTING == 1;
  // The count is divided by w0 whenever RADIAL_WEIGHTING is not 0; the surface-sum weight wt below
  // needs it to equal 1.
  const bool radial_rate = d.RADIAL_WEIGHTING != 0;
  const float rwf = d.RWF, sf = d.SCALE_FACTOR;

  for (int32_t N = 1; N <= sd.NUM_SOLID_INTERVALS; ++N) {
    const int32_t I = sd.SOLID_INTERVAL_CODES(1, N);
    const EntryLine line = entry_line(I);
    // Weighting factor at the interval's smaller radius: it scales the count and is the reference
    // for the placement rejection.
    const float w0 = 1.0f + rwf * std::min(line.y1, line.y2);
    // The wall temperature: fixed, that of the insulated interval, or that of its conducting group.
    const float tw = sd.SOLID_INTERVAL_PROPS(WALL_TEMP, N);
    // The bands at plus and minus 1E-4 pick the case: above takes WALL_TEMP itself, below the
    // adiabatic temperature, near 0 the temperature of group SOLID_INTERVAL_CODES(2, N).
    const float t_wall = tw > 1.0E-4f    ? tw
                         : tw < -1.0E-4f ? sd.SOLID_INTERVAL_PROPS(WALL_ADIABATIC_TEMP, N)
                                         : GEOMETRY.SOLID_GROUP(2, sd.SOLID_INTERVAL_CODES(2, N));
    const float w_wall = sd.SOLID_INTERVAL_PROPS(WALL_SPIN, N);

    for (int32_t L = 1; L <= ns; ++L) {
      // Holds a rate of simulated molecules per internal time here, converted from mass flux by
      // set_outgassing_rates.
      const float rate = sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_FLUX, L, N);
      const float a = radial_rate ? dtm * rate / w0 + sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_REMAINDER, L, N)
                                  : dtm * rate + sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_REMAINDER, L, N);
      float remainder;
      const int32_t count = count_from_rate(a, remainder, "OUTGASSING COUNT");
      sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_REMAINDER, L, N) = remainder;
      if (count <= 0) continue;
      const float mass = g.SPECIES_PROPS(SPECIES_MASS, L);
      const float vmp = std::sqrt(kTwoBoltzmann * t_wall / mass);
      const int32_t zeta = g.SPECIES_ROT(ROT_DOF, L);
      // Vibrational levels are read only when the gas has vibrating species at all.
      const int32_t modes = max_modes > 0 ? g.SPECIES_VIB_MODES(L) : 0;

      for (int32_t J = 1; J <= count; ++J) {
        const LinePlacement p = PLACE_ON_LINE_INTERVAL(line, J, count, w0, nullptr);
        if (!p.made) continue;
        const int32_t n = append_entering_molecule("EXTEND_MNM from MOLECULES_ENTER, OUTGAS");
        m.PP(1, n) = p.x;
        m.PP(2, n) = p.y;
        // Flux-weighted Maxwellian of the wall: the normal speed has the density u exp(-u^2 / vmp^2).
        const float un = std::sqrt(-std::log(RF())) * vmp;
        float vt, w;
        GAUSS_PAIR(vt, w, vmp);
        // The wall's motion out of the flow plane (a rotation about the axis in an axially
        // symmetric flow); no in-plane wall velocity is added.
        w = axial ? w + (p.y / sf) * w_wall : w + w_wall;
        m.PV(3, n) = w;
        set_entry_internal_energies(n, L, t_wall, t_wall);
        m.PV(1, n) = un * line.nx - vt * line.ny;
        m.PV(2, n) = un * line.ny + vt * line.nx;
        // Stamped with the flow time itself, unlike the entry lines.
        complete_entering_molecule(n, L, p.cell, time);

        // The molecule leaves the interval: per-molecule values in 4 bytes, sums in 8.
        const float wt = weighted ? 1.0f + rwf * p.y : 1.0f;
        const float c2 = un * un + vt * vt + w * w;
        const float speed = std::fabs(un);
        // Slot 2 of the last index collects molecules leaving the interval: out[0] to out[2] add
        // count, weighted count and normal momentum, out[3] to out[7] subtract tangential and
        // out-of-plane momentum, translational, rotational and vibrational energy.
        double* out = &samples.SURFACE_SAMPLE(0, I, L, 2);
        out[0] += 1.0;
        out[1] += wt;
        out[2] += wt * mass * un;
        out[3] -= wt * mass * vt;
        out[4] -= wt * mass * w;
        out[5] -= 0.5f * wt * mass * c2;
        // Sums divided by the normal speed: b[0] to b[3] for weight, mass, tangential momentum and
        // mass times squared speed, b[4] and b[5] for PV(4) and rotational freedom.
        double* b = &samples.SURFACE_SAMPLE_B(1, I);
        b[0] += wt / speed;
        b[1] += wt * mass / speed;
        b[2] += vt * wt * mass / speed;
        b[3] += wt * mass * c2 / speed;
        // Rotational sums need a fourth velocity slot and a species with rotational freedom.
        if (m.PV_DIM == 4 && zeta > 0) {
          const float erot = m.PV(4, n);
          out[6] -= wt * erot;
          b[4] += wt * erot / speed;
          b[5] += static_cast<float>(zeta) * wt / speed;
        }
        if (modes > 0) {
          float evib = 0.0f;
          // Each mode's level times its characteristic temperature, made an energy in J by k
          // below.
          for (int32_t j = 1; j <= modes; ++j) evib += static_cast<float>(m.VIB_LEVEL(j, n)) * g.VIB_CHAR_TEMP(j, L);
          out[7] -= wt * kBoltzmann * evib;
        }
      }
    }
  }
}
