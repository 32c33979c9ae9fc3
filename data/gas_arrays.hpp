// The arrays of GAS_SPECIES that a case's gas defines, at the extents of its species count and
// its largest number of vibrational modes: one shape whether the data set reader or a restart
// read makes them. A gas without vibration keeps its table of modes per species (all 0) and its
// mode tables of no rows, since every routine that meets a rotating species reads its modes.
//
// `allocate(group, array, extents...)` makes one array; the group names the failure report of the
// caller's choosing. The per-pair and per-species constants of the initial flow (VMP) are not
// among them: the initial flow and the restart read make those.
#pragma once

#include <cstdint>

#include "data/gas_species.hpp"

enum class SpeciesArrayGroup { species, vibrational_modes };

template <typename Allocate>
void allocate_species_arrays(GasSpecies& g, int32_t ns, int32_t mvm, Allocate&& allocate) {
  using enum SpeciesArrayGroup;
  // The pair array first: it grows with the square of the count, so an absurd count fails here
  // before anything is allocated.
  allocate(species, g.SPECIES_PAIR_PROPS, 10, ns, ns);
  allocate(species, g.SPECIES_PROPS, 5, ns);
  allocate(species, g.STREAM_FRACTION, ns);
  allocate(species, g.SECONDARY_FRACTION, ns);
  allocate(species, g.SPECIES_ROT, 2, ns);
  allocate(species, g.SPECIES_ROT_COEF, 3, ns);
  allocate(species, g.SPECIES_VIB_MODES, ns);
  for (Array<double, 1>* a : {&g.SPECIES_R8_A, &g.SPECIES_R8_B, &g.SPECIES_R8_C, &g.SPECIES_R8_D, &g.SPECIES_R8_E})
    allocate(species, *a, ns);
  allocate(vibrational_modes, g.VIB_CHAR_TEMP, mvm, ns);
  allocate(vibrational_modes, g.VIB_RELAX_COEF, 2, mvm, ns);
}
