// Turns on, in a run that has been set up, the three switches that choose the variants of the
// restart sets: vibration (2 modes), radial weighting (a delay buffer of 7 molecules, 3 held) and
// continuous indexing, each with arrays of the run's extents filled with values of their own.
#pragma once

#include "core/molecules.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cells.hpp"

namespace restart_switches {

inline void add_vibration() {
  GasSpecies& g = GAS_SPECIES;
  g.MAX_VIB_MODES = 2;
  g.SPECIES_VIB_MODES.allocate(g.NUM_SPECIES);
  g.SPECIES_VIB_MODES.fill(2);
  g.VIB_CHAR_TEMP.allocate(2, g.NUM_SPECIES);
  g.VIB_CHAR_TEMP.fill(2270.0f);
  g.VIB_RELAX_COEF.allocate(2, 2, g.NUM_SPECIES);
  g.VIB_RELAX_COEF.fill(0.02f);
  MOLECULES.VIB_LEVEL.allocate(2, MOLECULES.MNM);
  for (int32_t n = 1; n <= MOLECULES.MNM; ++n) MOLECULES.VIB_LEVEL(1, n) = static_cast<int8_t>(n % 5);
  SAMPLES.CS.allocate(Dim(0, 10), CELLS.SAMPLING_CELL_CAPACITY, g.NUM_SPECIES);
  SAMPLES.CS.fill(1.5);
  if (DATA_SET.RADIAL_WEIGHTING == 1) MOLECULES.BUFFER_VIB_LEVEL.allocate(2, MOLECULES.DELAY_BUFFER_CAPACITY);
}

inline void add_radial_weighting() {
  Molecules& m = MOLECULES;
  DATA_SET.RADIAL_WEIGHTING = 1;
  m.DELAY_BUFFER_CAPACITY = 7;
  m.BUFFER_PP.allocate(2, 7);
  m.BUFFER_PP.fill(0.25f);
  m.BUFFER_PV.allocate(m.PV_DIM, 7);
  m.BUFFER_PV.fill(-310.0f);
  m.BUFFER_VIB_LEVEL.allocate(GAS_SPECIES.MAX_VIB_MODES, 7);
  m.BUFFER_PT.allocate(7);
  m.BUFFER_PT.fill(1e-6);
  m.BUFFER_TIME.allocate(7);
  m.BUFFER_IP.allocate(m.IP_DIM, 7);
  m.BUFFER_IP.fill(1);
  m.BUFFER_IPC.allocate(m.IPC_DIM, 7);
  m.NMB = 3;
}

inline void add_continuous_indexing() {
  DATA_SET.CONTINUOUS_INDEXING = 1;
  MOLECULES.IR_LENGTH = 6 * MOLECULES.MNM;
  MOLECULES.IR.allocate(MOLECULES.IR_LENGTH);
  for (int32_t k = 1; k <= MOLECULES.IR_LENGTH; ++k) MOLECULES.IR(k) = k;
  CELLS.IRCELL.allocate(CELLS.COLLISION_CELL_CAPACITY);
  CELLS.IRCELL.fill(6);
}

// Sets the three switches as given, building on what the records hold.
inline void set_switches(bool vib, bool rw, bool ci) {
  if (vib && GAS_SPECIES.MAX_VIB_MODES == 0) add_vibration();
  if (rw && DATA_SET.RADIAL_WEIGHTING != 1) add_radial_weighting();
  if (ci && DATA_SET.CONTINUOUS_INDEXING != 1) add_continuous_indexing();
  if (!rw) DATA_SET.RADIAL_WEIGHTING = 0;
  if (!vib) {
    GAS_SPECIES.MAX_VIB_MODES = 0;
    MOLECULES.VIB_LEVEL.deallocate();
    MOLECULES.BUFFER_VIB_LEVEL.allocate(0, MOLECULES.DELAY_BUFFER_CAPACITY);
    SAMPLES.CS.allocate(Dim(0, 8), CELLS.SAMPLING_CELL_CAPACITY, GAS_SPECIES.NUM_SPECIES);
  }
  if (!ci) DATA_SET.CONTINUOUS_INDEXING = 0, MOLECULES.IR_LENGTH = 1, CELLS.IRCELL.allocate(1);
}

}  // namespace restart_switches
