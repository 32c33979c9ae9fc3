/*
 * Re-derives the inflow boundaries of a continued run from the sampled flowfield.
 * ADAPT_ENTRY_INTERVALS first counts the pieces every side interval will be cut into and builds
 * new ENTR, flux, rate and side-code arrays. It gives each piece a share of its parent's rate,
 * then overwrites state and rates from the sample, and only at the end moves the new arrays into
 * GEOMETRY. UPDATE_ENTRY_RATES runs the sampling step on the intervals as they stand. Both finish
 * with element_rates_from_sample for the entry lines. SideArrays lets one sampling helper write
 * either the new arrays or the geometry's own.
 */
#include "core/entry_adaption.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "common/array.hpp"
#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "core/gas_constants.hpp"
#include "core/molecules.hpp"
#include "core/physical_constants.hpp"
#include "core/samples.hpp"
#include "core/special_functions.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/surface_data.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/geometry.hpp"

namespace {

// Message given to allocate_or_stop for every array of the new interval set.
const char* const kAllocation = "PROGRAM COULD NOT ALLOCATE ADAPTED ENTRY INTERVALS";

// The side intervals being built or renewed: ENTR (10, n), SIDE_ENTRY_FLUX (4, NS, n),
// SIDE_ENTRY_RATE (2, NS, n), ENTRY_SIDE_FLAG (n).
struct SideArrays {
  // Held by reference: writing through a SideArrays changes the arrays it was built from, and in
  // ADAPT_ENTRY_INTERVALS the view is used only before those locals are moved into GEOMETRY.
  Array2<float>& entr;
  Array3<float>& flux;
  Array3<float>& rate;
  Array1<int32_t>& side;
};

// True only for axially symmetric flow with radial weighting on; then each piece gets the factor 1
// + RWF times its smaller radius.
bool weighted() { return DATA_SET.FLOW_GEOMETRY == 1 && DATA_SET.RADIAL_WEIGHTING == 1; }

// Area through which gas enters a side interval, m^2 (per metre of depth in plane flow).
float side_area(int32_t side, float x1, float y1, float x2, float y2) {
  const float sf = DATA_SET.SCALE_FACTOR;
  // Plane flow takes the interval length. In axial flow sides 1 and 2 are the x ends, crossed
  // through an annulus pi abs(y2^2 - y1^2), for example pi x 5 for radii 2 and 3. Sides 3 and 4
  // lie at constant radius y1, giving the cylinder 2 pi y1 abs(x2 - x1). Each length is unscaled
  // once, hence sf or sf squared.
  if (DATA_SET.FLOW_GEOMETRY != 1) return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) / sf;
  if (side <= 2) {
    // y2^2 - y1^2 cancels for a short piece far from the axis: formed in 8-byte, rounded once.
    const float ring = static_cast<float>(static_cast<double>(y2) * y2 - static_cast<double>(y1) * y1);
    return kPi * std::fabs(ring) / (sf * sf);
  }
  return kTwoPi * y1 * std::fabs(x2 - x1) / (sf * sf);
}

// The sampling cell of the sample point, 0 when none holds it or it shows no gas.
int32_t sampled_cell(float x, float y) {
  int32_t cell = 0;
  FIND_SAMPLING_CELL(cell, x, y);
  // The search around the point runs only when the direct lookup finds no cell; a result outside 1
  // to NCELLS also counts as none.
  if (cell <= 0) RETRY_SAMPLING_CELL(cell, x, y);
  if (cell <= 0 || cell > CELLS.NCELLS) return 0;
  const Samples& s = SAMPLES;
  // Written as not-greater-than-zero so that a NaN density or temperature, like 0, makes the point
  // unusable.
  if (!(s.CELL_PROPS(CP_NUMBER_DENSITY, cell) > 0.0f) || !(s.CELL_PROPS(CP_TEMP, cell) > 0.0f)) return 0;
  return cell;
}

// Gas state and rates of side interval N from the sample; false (nothing changed) when the
// sample point has no gas.
bool side_rates_from_sample(SideArrays a, int32_t N) {
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  const GasSpecies& gs = GAS_SPECIES;
  const Samples& s = SAMPLES;
  const int32_t K = a.side(N);
  const float x1 = a.entr(1, N), y1 = a.entr(2, N), x2 = a.entr(3, N), y2 = a.entr(4, N);
  float x, y;
  // The sample point is one element diagonal in from the side K names (1 at X_MIN, 2 at X_MAX, 3
  // at Y_MIN, any other code at Y_MAX), level with the interval's midpoint along that side.
  switch (K) {
    case 1:
      x = d.X_MIN + g.ELEMENT_DIAGONAL, y = (y1 + y2) / 2.0f;
      break;
    case 2:
      x = d.X_MAX - g.ELEMENT_DIAGONAL, y = (y1 + y2) / 2.0f;
      break;
    case 3:
      x = (x1 + x2) / 2.0f, y = d.Y_MIN + g.ELEMENT_DIAGONAL;
      break;
    default:
      x = (x1 + x2) / 2.0f, y = d.Y_MAX - g.ELEMENT_DIAGONAL;
      break;
  }
  const int32_t C = sampled_cell(x, y);
  if (C == 0) {
    diag("SIDE ENTRY INTERVAL", N, " KEEPS ITS ENTERING GAS: NO SAMPLED GAS AT", x / d.SCALE_FACTOR,
         y / d.SCALE_FACTOR);
    // Returning before any write leaves ENTR 7 to 10 and both rates as they were; the remainder
    // rate(2) is zeroed by the callers, not here.
    return false;
  }
  a.entr(7, N) = s.CELL_PROPS(CP_U, C);
  a.entr(8, N) = s.CELL_PROPS(CP_V, C);
  a.entr(9, N) = s.CELL_PROPS(CP_TEMP, C);
  // Written only when some species vibrates, so without vibration ENTR(10) keeps its old value.
  if (gs.MAX_VIB_MODES > 0) a.entr(10, N) = s.CELL_PROPS(CP_VIB_TEMP, C);
  const float area = side_area(K, x1, y1, x2, y2);
  const float fnum = MOLECULES.FNUM, sf = d.SCALE_FACTOR;
  for (int32_t L = 1; L <= gs.NUM_SPECIES; ++L) {
    const float vmp = std::sqrt(kTwoBoltzmann * a.entr(9, N) / gs.SPECIES_PROPS(SPECIES_MASS, L));
    // Inward speed ratio: the x velocity for sides 1 and 2, y for 3 and 4, negated on sides 2 and
    // 4 where entering means moving toward smaller x or y; u = -300 m/s at side 2 with vmp = 600
    // m/s gives s = 0.5.
    const float u = K <= 2 ? a.entr(7, N) : a.entr(8, N);
    const float sr = (K == 1 || K == 3) ? u / vmp : -u / vmp;
    const EntryFlux k = entry_flux_constants(sr);
    a.flux(4, L, N) = vmp;
    a.flux(1, L, N) = sr;
    a.flux(2, L, N) = k.f2;
    a.flux(3, L, N) = k.f3;
    // The real flux n x fraction x vmp F(s) x area becomes simulated molecules per internal time
    // through FNUM, sf and the piece's weight ENTR(6), which must already be set; the cut loop
    // sets it for new pieces.
    a.rate(1, L, N) = s.CELL_PROPS(CP_NUMBER_DENSITY, C) * 0.01f * s.CELL_SPECIES_PROPS(CSP_PERCENT, C, L) * vmp *
                      area * entry_flux_factor(sr) / (fnum * sf * a.entr(6, N));
    a.rate(2, L, N) = 0.0f;
  }
  return true;
}

// Gas state and rates of every entry line from the sample.
void element_rates_from_sample() {
  SurfaceData& sd = SURFACE_DATA;
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  const GasSpecies& gs = GAS_SPECIES;
  const Samples& s = SAMPLES;
  const float sf = d.SCALE_FACTOR, fnum = MOLECULES.FNUM;
  for (int32_t N = 1; N <= sd.NUM_ENTRY_ELEMENTS; ++N) {
    const int32_t I = sd.ENTRY_CODES(1, N);
    const float x1 = g.POINT_X(g.LINE_INT(1, I)), y1 = g.POINT_Y(g.LINE_INT(1, I));
    const float x2 = g.POINT_X(g.LINE_INT(2, I)), y2 = g.POINT_Y(g.LINE_INT(2, I));
    const float nx = g.LINE_REAL(5, I), ny = g.LINE_REAL(6, I);
    // Zeroed before the sample check, so even an element that keeps its gas state restarts its
    // count.
    for (int32_t L = 1; L <= gs.NUM_SPECIES; ++L) sd.ENTRY_SPECIES_PROPS(ENTRY_REMAINDER, L, N) = 0.0f;
    const float x = (x1 + x2) / 2.0f + g.ELEMENT_DIAGONAL * nx, y = (y1 + y2) / 2.0f + g.ELEMENT_DIAGONAL * ny;
    const int32_t C = sampled_cell(x, y);
    if (C == 0) {
      diag("ENTRY ELEMENT", N, " KEEPS ITS ENTERING GAS: NO SAMPLED GAS AT", x / sf, y / sf);
      continue;
    }
    float area = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) / sf;
    sd.ENTRY_PROPS(ENTRY_WEIGHT, N) = 1.0f;
    if (d.FLOW_GEOMETRY == 1) {
      // In axial flow the line sweeps a cone frustum: length x pi (y1 + y2)/sf, that is 2 pi times
      // the mean radius.
      area = area * kPi * (y1 + y2) / sf;
      if (d.RADIAL_WEIGHTING == 1) sd.ENTRY_PROPS(ENTRY_WEIGHT, N) = 1.0f + d.RWF * std::min(y1, y2);
    }
    const float u = s.CELL_PROPS(CP_U, C), v = s.CELL_PROPS(CP_V, C);
    sd.ENTRY_PROPS(ENTRY_TEMP, N) = s.CELL_PROPS(CP_TEMP, C);
    sd.ENTRY_PROPS(ENTRY_DENSITY, N) = s.CELL_PROPS(CP_NUMBER_DENSITY, C);
    sd.ENTRY_PROPS(ENTRY_W, N) = s.CELL_PROPS(CP_W, C);
    // The sampled x, y velocity is rotated into the line's frame, ENTRY_U along the normal and
    // ENTRY_V along the tangent (-ny, nx); enter_from_entry_elements rotates back with the same
    // pair.
    sd.ENTRY_PROPS(ENTRY_U, N) = u * nx + v * ny;
    sd.ENTRY_PROPS(ENTRY_VIB_TEMP, N) = s.CELL_PROPS(CP_VIB_TEMP, C);
    sd.ENTRY_PROPS(ENTRY_V, N) = v * nx - u * ny;
    for (int32_t L = 1; L <= gs.NUM_SPECIES; ++L) {
      // CSP_PERCENT is a percentage: 21 becomes the fraction 0.21.
      sd.ENTRY_SPECIES_PROPS(ENTRY_FRACTION, L, N) = 0.01f * s.CELL_SPECIES_PROPS(CSP_PERCENT, C, L);
      const float vmp = std::sqrt(kTwoBoltzmann * sd.ENTRY_PROPS(ENTRY_TEMP, N) / gs.SPECIES_PROPS(SPECIES_MASS, L));
      const float sr = sd.ENTRY_PROPS(ENTRY_U, N) / vmp;
      const EntryFlux k = entry_flux_constants(sr);
      sd.ENTRY_SPECIES_PROPS(ENTRY_VMP, L, N) = vmp;
      sd.ENTRY_SPECIES_PROPS(ENTRY_SPEED_RATIO, L, N) = sr;
      sd.ENTRY_SPECIES_PROPS(ENTRY_RATE, L, N) = sd.ENTRY_PROPS(ENTRY_DENSITY, N) *
                                                 sd.ENTRY_SPECIES_PROPS(ENTRY_FRACTION, L, N) * vmp * area *
                                                 entry_flux_factor(sr) / (fnum * sf * sd.ENTRY_PROPS(ENTRY_WEIGHT, N));
      sd.ENTRY_SPECIES_PROPS(ENTRY_FLUX_F2, L, N) = k.f2;
      sd.ENTRY_SPECIES_PROPS(ENTRY_FLUX_F3, L, N) = k.f3;
    }
  }
}

// A view onto GEOMETRY's own arrays, so UPDATE_ENTRY_RATES writes the intervals in place.
SideArrays current_sides() {
  Geometry& g = GEOMETRY;
  return {g.ENTR, g.SIDE_ENTRY_FLUX, g.SIDE_ENTRY_RATE, g.ENTRY_SIDE_FLAG};
}

}  // namespace

int32_t entry_piece_count(float length, float division) {
  // A length that is not positive, NaN included, gives 0 pieces and drops the interval from the
  // adapted set; otherwise length 2.5 with division 1 gives 2 pieces and 0.4 gives 1.
  if (!(length > 0.0f)) return 0;
  return std::max(trunc_i4(length / division, "entry interval pieces"), 1);
}

void ADAPT_ENTRY_INTERVALS() {
  Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  // The geometry's arrays stay indexed by old until the moves at the end.
  const int32_t old = g.NUM_SIDE_ENTRIES;
  diag("Adapting entry intervals");

  // The pieces of each interval, counted first so that the arrays hold exactly them.
  auto pieces_of = [&](int32_t N) {
    const float x1 = g.ENTR(1, N), y1 = g.ENTR(2, N), x2 = g.ENTR(3, N), y2 = g.ENTR(4, N);
    const float length = std::sqrt((y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2));
    // Sides 1 and 2 run along y and are cut by DIVISION_HEIGHT, sides 3 and 4 by DIVISION_WIDTH.
    return entry_piece_count(length, g.ENTRY_SIDE_FLAG(N) <= 2 ? g.DIVISION_HEIGHT : g.DIVISION_WIDTH);
  };
  int32_t P = 0;
  // pieces_of is called again in the cut loop with the same inputs, so J ends exactly at P.
  for (int32_t N = 1; N <= old; ++N) P += pieces_of(N);
  Array2<float> entr;
  Array3<float> flux, rate;
  Array1<int32_t> side;
  allocate_or_stop(entr, kAllocation, 10, P);
  allocate_or_stop(rate, kAllocation, 2, ns, P);
  allocate_or_stop(flux, kAllocation, 4, ns, P);
  allocate_or_stop(side, kAllocation, P);
  const SideArrays pieces{entr, flux, rate, side};

  // The cut: each piece starts where the one before it ends, the last ends at the interval's
  // end. A piece starts with the gas state of its interval and the interval's rate in
  // proportion to its area and to the interval's weighting factor over its own.
  float tenter = 0.0f, length_sum = 0.0f;
  const bool rw = weighted();
  int32_t J = 0;
  for (int32_t N = 1; N <= old; ++N) {
    const int32_t K = g.ENTRY_SIDE_FLAG(N);
    const float x1 = g.ENTR(1, N), y1 = g.ENTR(2, N), x2 = g.ENTR(3, N), y2 = g.ENTR(4, N);
    // The species-1 rate of the old intervals, summed only for the log.
    tenter += g.SIDE_ENTRY_RATE(1, 1, N);
    length_sum += std::sqrt((y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2));
    const int32_t n = pieces_of(N);
    const float whole = side_area(K, x1, y1, x2, y2);
    const bool along_y = K <= 2;
    // Only the coordinate along the side is split; the other is copied from the interval's ends.
    const float a = along_y ? y1 : x1, b = along_y ? y2 : x2;
    const float step = (b - a) / static_cast<float>(n);
    float start = a;
    for (int32_t k = 1; k <= n; ++k) {
      // The last piece ends at b itself, so rounding in start + step never leaves a gap or
      // overshoot.
      const float end = k == n ? b : start + step;
      ++J;
      side(J) = K;
      entr(1, J) = along_y ? x1 : start;
      entr(2, J) = along_y ? start : y1;
      entr(3, J) = along_y ? x2 : end;
      entr(4, J) = along_y ? end : y2;
      const float p1 = entr(2, J), p2 = entr(4, J);
      // Along y: the radius-squared span in axial flow, else the y span; along x: the x span, each
      // signed as the ends are ordered.
      entr(5, J) = along_y ? (d.FLOW_GEOMETRY == 1 ? p2 * p2 - p1 * p1 : p2 - p1) : entr(3, J) - entr(1, J);
      entr(6, J) = rw ? 1.0f + d.RWF * std::min(p1, p2) : 1.0f;
      for (int e = 7; e <= 10; ++e) entr(e, J) = g.ENTR(e, N);
      // Share of the old area; 0 when the whole area is 0, as for an axial side 3 at radius 0,
      // which avoids 0/0.
      const float share = whole > 0.0f ? side_area(K, entr(1, J), p1, entr(3, J), p2) / whole : 0.0f;
      for (int32_t L = 1; L <= ns; ++L) {
        for (int e = 1; e <= 4; ++e) flux(e, L, J) = g.SIDE_ENTRY_FLUX(e, L, N);
        // The old rate was divided by the old weight; multiplying it back and dividing by the
        // piece's weight keeps the real molecules. Rate 100, share 0.25, old weight 2 and piece
        // weight 1.5 give 100 x 0.25 x 2 / 1.5 = 33.3.
        rate(1, L, J) = g.SIDE_ENTRY_RATE(1, L, N) * share * g.ENTR(6, N) / entr(6, J);
        rate(2, L, J) = 0.0f;
      }
      start = end;
    }
  }
  const float sf = d.SCALE_FACTOR;
  diag("TENTER", tenter);
  diag("INITIAL TOTAL AREA", length_sum / sf);
  diag("Entry intervals on boundaries adapted from", old, " to", P);

  float total_area = 0.0f, new_tenter = 0.0f;
  for (int32_t j = 1; j <= P; ++j) {
    total_area += side_area(side(j), entr(1, j), entr(2, j), entr(3, j), entr(4, j));
    // A piece whose sample point shows no gas keeps its proportional rate; NEW TENTER reads the
    // rate either way, so the return value is not needed.
    side_rates_from_sample(pieces, j);
    new_tenter += rate(1, 1, j);
  }
  diag("TOTAL AREA", total_area);
  diag("NEW TENTER", new_tenter);

  // The count and the arrays are replaced together, only after every piece is complete.
  g.NUM_SIDE_ENTRIES = P;
  g.ENTR = std::move(entr);
  g.SIDE_ENTRY_RATE = std::move(rate);
  g.SIDE_ENTRY_FLUX = std::move(flux);
  g.ENTRY_SIDE_FLAG = std::move(side);
  element_rates_from_sample();
}

void UPDATE_ENTRY_RATES() {
  Geometry& g = GEOMETRY;
  const SideArrays sides = current_sides();
  float total_area = 0.0f, new_tenter = 0.0f;
  for (int32_t N = 1; N <= g.NUM_SIDE_ENTRIES; ++N) {
    total_area += side_area(g.ENTRY_SIDE_FLAG(N), g.ENTR(1, N), g.ENTR(2, N), g.ENTR(3, N), g.ENTR(4, N));
    // The remainder goes to 0 even where the gas state is kept.
    for (int32_t L = 1; L <= GAS_SPECIES.NUM_SPECIES; ++L) g.SIDE_ENTRY_RATE(2, L, N) = 0.0f;
    // Unlike in the cut, an interval whose sample fails keeps its previous rate.
    side_rates_from_sample(sides, N);
    new_tenter += g.SIDE_ENTRY_RATE(1, 1, N);
  }
  diag("TOTAL AREA", total_area);
  diag("NEW TENTER", new_tenter);
  element_rates_from_sample();
}
