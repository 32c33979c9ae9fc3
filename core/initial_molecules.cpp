/*
 * Places the initial molecules, one pass per stream over every collision cell and species. Placer
 * turns each expected count into a whole number by carrying the fractional remainder, then places
 * molecules by drawing random points in the cell's box until one is accepted. INITIAL_MOLECULES
 * runs the stream pass, then a secondary pass when a secondary stream is set. It leaves the last
 * grid indices in CELLS and builds either the continuous or the full index. Each pass appends at
 * NM and adds each molecule's mass to RUN_STATE.INITIAL_TOTAL_DENSITY.
 */
#include "core/initial_molecules.hpp"

#include <cmath>
#include <cstdint>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

// The gas that one pass places: the stream or the secondary stream.
struct PassGas {
  bool secondary;
  float density;                       // number density, m^-3
  float temperature, vib_temperature;  // K
  float u, v, w;                       // velocity, m/s
};

class Placer {
 public:
  Placer() : d_(DATA_SET), g_(GEOMETRY), c_(CELLS), s_(GAS_SPECIES), m_(MOLECULES), ns_(GAS_SPECIES.NUM_SPECIES) {}

  void pass(const PassGas& gas) {
    const float sf = d_.SCALE_FACTOR;
    const bool axial = d_.FLOW_GEOMETRY == 1;
    const bool weighted = d_.RADIAL_WEIGHTING == 1;
    for (int32_t n = 1; n <= c_.NCCELLS; ++n) {
      for (int32_t L = 1; L <= ns_; ++L) {
        const float fraction = gas.secondary ? s_.SECONDARY_FRACTION(L) : s_.STREAM_FRACTION(L);
        float a = gas.density * c_.CCELL(CELL_VOLUME, n) * fraction / (m_.FNUM * sf * sf);
        if (axial) a = a / sf;
        // A negative expectation places nothing and does not reduce the carried remainder.
        if (a < 0.0f) a = 0.0f;
        float weight = 1.0f;
        if (weighted) {
          // With radial weighting each molecule stands for weight FNUM real ones, so the count is
          // divided by the weight here and the mass multiplied back below.
          weight = 1.0f + d_.RWF * c_.CCELL(CELL_Y, n);
          a = a / weight;
        }
        // For example, a remainder of 0.4 and a = 2.7 give 3.1: three molecules, and 0.1 carried
        // on.
        const float total = remainder_ + a;
        const int32_t count = static_cast<int32_t>(total);
        remainder_ = total - static_cast<float>(count);
        RUN_STATE.INITIAL_TOTAL_DENSITY +=
            static_cast<float>(count) * m_.FNUM * weight * s_.SPECIES_PROPS(SPECIES_MASS, L);
        // The target is absolute. If place gives up after 100 failures, NM stays short and the
        // shortfall is not carried.
        place(n, L, m_.NM + count, gas);
      }
    }
  }

  // The grid indices of the last trial point, left in CELLS for the caller.
  void leave_indices() const {
    // A row of 0 means no trial point has set last_, and the indices are left untouched.
    if (last_.row != 0) set_grid_indices(last_);
  }

 private:
  // Places molecules of species L in cell n until NM reaches target or 100 trial points in a row
  // fail.
  void place(int32_t n, int32_t L, int32_t target, const PassGas& gas) {
    const float x0 = c_.CCELL(CELL_X_MIN, n), xr = c_.CCELL(CELL_X_MAX, n) - x0;
    const float y0 = c_.CCELL(CELL_Y_MIN, n), yr = c_.CCELL(CELL_Y_MAX, n) - y0;
    const int32_t side = d_.SECONDARY_STREAM;
    const float sep = d_.SEPARATION_COORD;
    int32_t failures = 0;
    while (m_.NM < target && failures < 100) {
      const float x = x0 + RF() * xr;
      const float y = y0 + RF() * yr;
      if (side != 0) {
        // Each stream fills its own side of the separation line; a point on the line belongs
        // to neither.
        const float coord = side == 1 ? x : y;
        // A point on the other stream's side lowers the target instead of counting as a failure. A
        // cell half beyond the line thus receives about half its count from this pass.
        if (gas.secondary ? !(coord > sep) : !(coord < sep)) {
          --target;
          continue;
        }
      }
      last_ = grid_position(x, y);
      // Points in an element only partly in the flow, or in another collision cell, are rejected.
      if (!wholly_in_flow(last_) || cell_of(c_.NCCFEL, last_) != n) {
        ++failures;
        continue;
      }
      failures = 0;
      make_molecule(n, L, x, y, gas);
    }
  }

  bool wholly_in_flow(const GridPosition& p) const {
    const int32_t state = g_.DIVISION_STATE(1, p.row, p.col);
    return state >= 0 || g_.ELEMENT_FLOW_FRACTION(g_.DIVISION_STATE(2, p.row, p.col), p.erow, p.ecol) >= 10000;
  }

  void make_molecule(int32_t n, int32_t L, float x, float y, const PassGas& gas) {
    // NM is raised before the check, so the stop comes on the first molecule past MNM.
    const int32_t k = ++m_.NM;
    if (k > m_.MNM) {
      const StopMessage message;
      diag("The initial number of molecules exceeds MNM in cell", n);
      diag("Either increase MNM or FNUM in the data");
      stop_program(StopKind::error, "The initial number of molecules exceeds MNM");
    }
    m_.IP(2, k) = n;
    for (int32_t j = 1; j <= m_.IPC_DIM; ++j) m_.IPC(j, k) = 0;
    if (ns_ > 1) m_.IP(3, k) = L;
    m_.PP(1, k) = x;
    m_.PP(2, k) = y;
    m_.PT(k) = static_cast<double>((2.0f * RF() - 1.0f) * c_.CCELL(CCELL_HALF_STEP, n));
    // The secondary stream's speed comes from its own temperature; the main stream uses the
    // precomputed VMP.
    const float speed =
        gas.secondary ? std::sqrt(kTwoBoltzmann * gas.temperature / s_.SPECIES_PROPS(SPECIES_MASS, L)) : s_.VMP(L);
    const float stream[3] = {gas.u, gas.v, gas.w};
    for (int32_t i = 0; i < 3; ++i) {
      const float a = std::sqrt(-std::log(RF()));
      // a sin(2 pi RF) is a Box-Muller normal variate with variance 1/2. Scaled by the most
      // probable speed sqrt(2kT/m), it gives a Maxwellian component of variance kT/m.
      const float c = a * std::sin(kTwoPi * RF());
      m_.PV(i + 1, k) = c * speed + stream[i];
    }
    // Rotational energy is sampled only when the store has the fourth row and the species rotates.
    if (m_.PV_DIM == 4 && s_.SPECIES_ROT(ROT_DOF, L) > 0) SAMPLE_ROT_ENERGY(L, gas.temperature, m_.PV(4, k));
    if (s_.MAX_VIB_MODES > 0)
      for (int32_t mode = 1; mode <= s_.SPECIES_VIB_MODES(L); ++mode)
        SAMPLE_VIB_LEVEL(L, gas.vib_temperature, m_.VIB_LEVEL(mode, k), mode);
  }

  const DataSet& d_;
  const Geometry& g_;
  const Cells& c_;
  const GasSpecies& s_;
  Molecules& m_;
  const int32_t ns_;
  float remainder_ = 0.0f;  // carried between cells, species and both passes
  GridPosition last_;
};

}  // namespace

void INITIAL_MOLECULES() {
  const DataSet& d = DATA_SET;
  Placer placer;
  placer.pass({false, d.FND, d.STREAM_TEMPERATURE, d.STREAM_VIB_TEMPERATURE, d.STREAM_VELOCITY_X, d.STREAM_VELOCITY_Y,
               d.STREAM_VELOCITY_Z});
  // The secondary pass uses one temperature for translation and vibration and no w velocity. It
  // shares the main pass's carried remainder.
  if (d.SECONDARY_STREAM != 0)
    placer.pass({true, d.SECONDARY_DENSITY, d.SECONDARY_TEMPERATURE, d.SECONDARY_TEMPERATURE, d.SECONDARY_VELOCITY_X,
                 d.SECONDARY_VELOCITY_Y, 0.0f});
  placer.leave_indices();
  // The continuous index allots spare slots per cell; otherwise the full index is rebuilt.
  if (d.CONTINUOUS_INDEXING == 1)
    RESET_CONT_INDEX();
  else
    INDEX_ALL();
}
