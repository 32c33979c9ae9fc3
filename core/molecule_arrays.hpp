// The shapes of the molecule store and of the duplication delay buffer: which arrays, at which
// extents. The initial flow, the store's extension and the restart read all make them through
// these routines, so a store has one shape whichever path built it: every per-molecule array at
// the capacity given, the vibrational levels too (no rows in a gas without vibration).
//
// `allocate(array, extents...)` makes one array, with the caller's failure report. The entry
// counts per molecule (PV_DIM, IP_DIM, IPC_DIM) are the record's.
#pragma once

#include <cstdint>

#include "core/molecules.hpp"

// The store of `capacity` molecules and its cell-ordered list of `list_length` entries.
template <typename Allocate>
void allocate_molecule_store(Molecules& m, int32_t capacity, int64_t list_length, int32_t vib_modes,
                             Allocate&& allocate) {
  allocate(m.PP, 2, capacity);
  allocate(m.PV, m.PV_DIM, capacity);
  allocate(m.PT, capacity);
  allocate(m.IP, m.IP_DIM, capacity);
  allocate(m.IR, list_length);
  allocate(m.VIB_LEVEL, vib_modes, capacity);
  allocate(m.IPC, m.IPC_DIM, capacity);
}

// The delay buffer of radial weighting, of `capacity` molecules.
template <typename Allocate>
void allocate_delay_buffer_arrays(Molecules& m, int32_t capacity, int32_t vib_modes, Allocate&& allocate) {
  allocate(m.BUFFER_PP, 2, capacity);
  allocate(m.BUFFER_PV, m.PV_DIM, capacity);
  allocate(m.BUFFER_PT, capacity);
  allocate(m.BUFFER_TIME, capacity);
  allocate(m.BUFFER_IP, m.IP_DIM, capacity);
  allocate(m.BUFFER_VIB_LEVEL, vib_modes, capacity);
  allocate(m.BUFFER_IPC, m.IPC_DIM, capacity);
}
