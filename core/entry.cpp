#include "core/entry.hpp"

#include <cmath>
#include <cstdint>

#include "common/diag_log.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
#include "core/entry_lines.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/geometry.hpp"

namespace {

constexpr const char* kExtendText = "EXTEND_MNM from MOLECULES_ENTER, BOUNDARIES";

// The count of a step on a constant-pressure x side balanced against a secondary stream: what
// left across the side, corrected by the net flow across the separation line, less what the
// balance has already let in. On the minimum-x side a negative count is booked too (more entered
// than left: the surplus is taken off later counts); on the maximum-x side only a positive one.
int32_t balanced_count(int32_t side, int32_t L) {
  GasSpecies& g = GAS_SPECIES;
  if (side == 1) {
    const int32_t m = trunc_i4(g.SPECIES_R8_A(L) + g.SPECIES_R8_E(L) - g.SPECIES_R8_C(L), "BALANCED ENTRY COUNT");
    g.SPECIES_R8_C(L) += static_cast<double>(m);
    return m;
  }
  const int32_t m = trunc_i4(g.SPECIES_R8_B(L) - g.SPECIES_R8_E(L) - g.SPECIES_R8_D(L), "BALANCED ENTRY COUNT");
  if (m > 0) g.SPECIES_R8_D(L) += static_cast<double>(m);
  return m;
}

}  // namespace

void enter_from_side_intervals() {
  Geometry& geo = GEOMETRY;
  const int32_t ne = geo.NUM_SIDE_ENTRIES;
  if (ne <= 0) return;
  Molecules& m = MOLECULES;
  const DataSet& d = DATA_SET;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  const float dtm = RUN_STATE.DTM;
  const double time = RUN_STATE.TIME;
  const bool axial = d.FLOW_GEOMETRY == 1;
  const bool weighted = d.RADIAL_WEIGHTING == 1;
  const float rwf = d.RWF;
  const float vz = d.STREAM_VELOCITY_Z;
  const bool balance = d.SECONDARY_STREAM == 1 && d.SIDE_CODE(1) == 6;

  for (int32_t N = 1; N <= ne; ++N) {
    const int32_t side = geo.ENTRY_SIDE_FLAG(N);
    const bool x_side = side <= 2;
    const bool balanced = balance && x_side;
    // The interval's start point, the extent along it over which molecules are placed (a
    // difference of squared radii on an x side of an axially symmetric flow), its weight
    // reference and the gas entering there.
    const float x1 = geo.ENTR(1, N), y1 = geo.ENTR(2, N), extent = geo.ENTR(5, N), weight_ref = geo.ENTR(6, N);
    const float u_gas = geo.ENTR(7, N), v_gas = geo.ENTR(8, N), t_gas = geo.ENTR(9, N), tv_gas = geo.ENTR(10, N);
    const float y1_squared = y1 * y1;

    for (int32_t L = 1; L <= ns; ++L) {
      const float rate = geo.SIDE_ENTRY_RATE(1, L, N);
      const float a = dtm * rate + geo.SIDE_ENTRY_RATE(2, L, N);
      int32_t count = trunc_i4(a, "SIDE ENTRY COUNT");
      float remainder = a - static_cast<float>(count);
      if (balanced) count = balanced_count(side, L);

      if (count > 0) {
        const float s = geo.SIDE_ENTRY_FLUX(1, L, N), f2 = geo.SIDE_ENTRY_FLUX(2, L, N);
        const float f3 = geo.SIDE_ENTRY_FLUX(3, L, N), vmp = geo.SIDE_ENTRY_FLUX(4, L, N);
        const float fcount = static_cast<float>(count);
        for (int32_t J = 1; J <= count; ++J) {
          // The start on the side: molecule J of the step in the J-th of `count` equal strata
          // (of length, or of area in an axially symmetric flow) at a random place in it.
          float x, y;
          if (x_side) {
            x = x1;
            if (!axial) {
              y = y1 + extent * (static_cast<float>(J) - RF()) / fcount;
            } else if (!balanced) {
              // The guard keeps a rounding just below zero at the axis from making a NaN.
              y = std::sqrt(std::fmax(y1_squared + extent * (static_cast<float>(J) - RF()) / fcount, 0.0f));
              // With radial weighting a molecule at radius y stands for 1 + RWF y real ones
              // against the interval's reference: it is made with the ratio as probability, and
              // a molecule not made is not carried.
              if (weighted && !(RF() <= weight_ref / (1.0f + rwf * y))) continue;
            } else {
              // Unstratified, with the weighting test repeated until one is made.
              do {
                y = std::sqrt(std::fmax(y1_squared + RF() * extent, 0.0f));
              } while (!(RF() < 1.0f / (1.0f + rwf * y)));
            }
          } else {
            y = y1;
            x = x1 + extent * (static_cast<float>(J) - RF()) / fcount;
          }

          const int32_t n = append_entering_molecule(kExtendText);
          // Normal component inward, the two others thermal, the gas velocity along the side
          // added to the tangential one in the plane.
          const float normal = SAMPLE_ENTRY_SPEED(s, f2, f3) * vmp;
          float v1, v2, v3;
          if (x_side) {
            v1 = side == 1 ? normal : -normal;
            GAUSS_PAIR(v2, v3, vmp);
            v2 = v2 + v_gas;
          } else {
            v2 = side == 3 ? normal : -normal;
            GAUSS_PAIR(v1, v3, vmp);
            v1 = v1 + u_gas;
          }
          set_entry_internal_energies(n, L, t_gas, tv_gas);
          v3 = v3 + vz;

          // Started a random part of a hundredth of a step's flight inside, off the side itself.
          const float r = RF();
          const float px = x + v1 * 0.01f * r * dtm;
          const float py = y + v2 * 0.01f * r * dtm;
          const int32_t c = collision_cell_at(px, py).cell;
          if (c <= 0) {
            // No cell there (a surface touches the side): the molecule is carried to a later step.
            m.NM = m.NM - 1;
            remainder += 1.0f;
            diag("stream entry removal");
            continue;
          }
          m.PP(1, n) = px;
          m.PP(2, n) = py;
          m.PV(1, n) = v1;
          m.PV(2, n) = v2;
          m.PV(3, n) = v3;
          complete_entering_molecule(n, L, c, entry_time_stamp(c, time, dtm));
        }
      }

      // A stretch of side that lies wholly outside the flow would otherwise carry its dropped
      // molecules on and on, its count growing every step.
      const float cap = dtm * rate + 1.0f;
      if (remainder > cap) {
        remainder = cap;
        if (RUN_STATE.ENTRY_REMAINDER_CAPPED == 0) {
          RUN_STATE.ENTRY_REMAINDER_CAPPED = 1;
          diag("Side entry remainder capped at the count of a step plus 1, interval", N, " species", L);
        }
      }
      geo.SIDE_ENTRY_RATE(2, L, N) = remainder;
    }
  }
}

void MOLECULES_ENTER() {
  enter_from_side_intervals();
  enter_from_entry_elements();
  enter_from_outgassing();
  enter_from_molecule_file();
}
