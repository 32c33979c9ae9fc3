#include "core/sampling.hpp"

#include <cstdint>
#include <cstdlib>

#include "common/diag_log.hpp"
#include "core/grid_axes.hpp"
#include "core/molecules.hpp"
#include "core/move_cell_boxes.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/veldis.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"

namespace {

// The molecule's energy sums, elements CS_ROT_ENERGY and CS_ROT_ENERGY + K (vibrational modes) of CS.
inline void add_internal_energy(double* cs, const Molecules& m, const GasSpecies& g, int32_t n, int32_t species,
                                float w, bool rotation) {
  if (rotation && g.SPECIES_ROT(ROT_DOF, species) > 0) cs[CS_ROT_ENERGY] += w * m.PV(4, n);
  const int32_t modes = g.SPECIES_VIB_MODES(species);
  for (int32_t k = 1; k <= modes; ++k)
    cs[CS_ROT_ENERGY + k] += w * kBoltzmann * g.VIB_CHAR_TEMP(k, species) * static_cast<float>(m.VIB_LEVEL(k, n));
}

}  // namespace

void SAMPLE_FLOW() {
  Samples& s = SAMPLES;
  RunState& r = RUN_STATE;
  const Molecules& m = MOLECULES;
  const Cells& c = CELLS;
  const DataSet& d = DATA_SET;
  const GasSpecies& g = GAS_SPECIES;

  s.SAMPLE_COUNT += 1;
  if (RUN_STATE.console_program())
    diag(m.NM, "Mols. at sample", s.SAMPLE_COUNT);
  else
    diag("Flowfield sample", s.SAMPLE_COUNT);

  // Scalars of the records in locals: the stores into the sums below are 8-byte reals and the
  // VELDIS writes are calls, after which the compiler would otherwise reload them.
  const int32_t nm = m.NM;
  const int32_t ncells = c.NCELLS;
  const int64_t ccell_extent = c.ICCELL.extent(2);
  const bool three_integers = m.IP_DIM == 3;
  const bool rotation = m.PV_DIM >= 4;
  const bool internal_energy = rotation || g.MAX_VIB_MODES > 0;
  const bool weighted = d.RADIAL_WEIGHTING == 1;
  const float rwf = d.RWF;
  int32_t veldis_cell = r.VELDIS_CELL;

  // The sampling cell of a position through the axis tables and the map in grid order
  // (core/grid_axes.hpp) when the map has the grid's shape: the same element and cell as the
  // quotients of the lookup, without a division.
  const GridAxes& axes = grid_axes();
  const int32_t* const flat = axes.fits(c.NCFEL) ? flat_sampling_map() : nullptr;
  for (int32_t n = 1; n <= nm; ++n) {
    // The sampling cell of the molecule's collision cell (its magnitude: a molecule marked for
    // removal carries its cell negated); a collision cell outside the cell arrays counts nowhere.
    const int32_t cc = std::abs(m.IP(2, n));
    if (cc >= 1 && cc <= ccell_extent) {
      const int32_t c0 = c.ICCELL(ICCELL_SAMPLING_CELL, cc);
      if (c0 > 0) s.CELL_MOL_COUNT(c0) += 1.0;
    }

    const float x = m.PP(1, n), y = m.PP(2, n);
    const int32_t cell = flat != nullptr ? flat[axes.element_of(x, y)] : sampling_cell_at(x, y).cell;
    if (cell < 1 || cell > ncells) {
      const float sf = d.SCALE_FACTOR;
      diag("Illegal sampling cell", cell, " for MOL", n, " at", x / sf, y / sf);
      continue;
    }
    const int32_t species = three_integers ? std::abs(m.IP(3, n)) : 1;

    if (cell == veldis_cell) {
      r.VELDIS_COUNT += 1;
      write_veldis_line(n, species);
      if (r.VELDIS_COUNT == r.VELDIS_SAMPLE_SIZE) {
        veldis_cell = r.VELDIS_CELL = 0;
        close_veldis_file();
      }
    }

    // Elements CS_COUNT to CS_ROT_ENERGY + MAX_VIB_MODES of one cell and species are contiguous.
    double* const cs = &s.CS(CS_COUNT, cell, species);
    const float w = weighted ? 1.0f + rwf * y : 1.0f;
    const float u = m.PV(1, n), v = m.PV(2, n), wz = m.PV(3, n);
    cs[CS_COUNT] += 1.0;
    cs[CS_WEIGHT] += w;
    cs[CS_U] += w * u;
    cs[CS_V] += w * v;
    cs[CS_W] += w * wz;
    cs[CS_UU] += w * (u * u);
    cs[CS_VV] += w * (v * v);
    cs[CS_WW] += w * (wz * wz);
    if (internal_energy) add_internal_energy(cs, m, g, n, species, w, rotation);
  }
  // The division and element of the last position looked up stay set, as after a named lookup.
  if (nm > 0) set_grid_indices(grid_position(m.PP(1, nm), m.PP(2, nm)));

  r.NEXT_SAMPLE_TIME = static_cast<float>(r.TIME + static_cast<double>(r.SAMPLING_INTERVAL));

  int32_t i = s.NM_HISTORY_INDEX;
  if (i < 1 || i > Samples::NM_HISTORY_LENGTH) i = 1;  // never set: start the ring at its first entry
  s.NM_HISTORY(1, i) = static_cast<float>(r.TIME);
  s.NM_HISTORY(2, i) = static_cast<float>(nm);
  s.NM_HISTORY_INDEX = i == Samples::NM_HISTORY_LENGTH ? 1 : i + 1;
}

void RESET_SAMPLES() {
  Samples& s = SAMPLES;
  s.SAMPLE_COUNT = 0;
  s.SAMPLE_START_TIME = static_cast<float>(RUN_STATE.TIME);
  s.SAMPLE_START_NM = MOLECULES.NM;
  s.CELL_COLL_COUNT.zero();
  s.CELL_COLL_SEPARATION.zero();
  s.CELL_MOL_COUNT.zero();
  s.CS.zero();
  s.SURFACE_SAMPLE.zero();
  s.SURFACE_SAMPLE_B.zero();
  s.SURFACE_SAMPLE_C.zero();
  s.GROUP_SAMPLE.zero();
  s.SURFACE_FORCE_SAMPLE.zero();
  s.REACTION_COUNT.zero();
  s.SURF_REACTION_COUNT.zero();
  s.COLLISION_PAIR_COUNT.zero();
}
