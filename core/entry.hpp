// Molecules entering the flow in each time step.
//
// MOLECULES_ENTER runs once per time step, after the flow time has advanced by DTM and before the
// move. It takes four sources in a fixed order: the entry intervals on the stream and
// constant-pressure sides of the flow rectangle, the entry lines on surfaces, the outgassing
// solid intervals (core/entry_lines.hpp), and the molecule input file. The molecule input file
// is a named call site that stops the program, with a log line, when a case needs it (its
// molecules would otherwise be silently missing).
//
// Counts come from rates, never from chance: a step makes trunc(rate * DTM + remainder)
// molecules and carries the rest. Every new molecule is complete when the next one is made:
// position, velocity, internal energies, species, collision cell, IPC = 0 and a time stamp that
// lags the flow time by a random part of DTM (the move then moves it over that lag). New
// molecules are appended at NM + 1, the store growing by 1.1 when full; with continuous
// indexing each joins its cell's block at once.
//
// Units: positions internal (scaled) lengths, velocities m/s, times internal; 4-byte arithmetic
// for positions and velocities, the molecule time 8-byte. The per-molecule work allocates
// nothing; the generator is inline.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/molecule_index.hpp"
#include "core/molecule_store.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cells.hpp"

// u = (normal speed) / (most probable speed) of a molecule that crosses a plane out of an
// equilibrium gas drifting towards it with speed ratio s (negative: drifting away). The crossing
// molecules have the density u exp(-(u - s)^2), u > 0. Acceptance-rejection: u uniform on
// [max(s - 3, 0), max(s + 3, 3)] (R), accepted when a second R is below
//   P = (2u / f2) exp(f3 - (u - s)^2),  f2 = s + sqrt(s^2 + 2),  f3 = (1 + s (2s - f2)) / 2,
// the density relative to its maximum at u = f2 / 2 (P = 1 there). f2 and f3 are the stored
// constants of the entering gas. Speeds outside that range (a fraction below 1.3E-4) are never
// drawn.
inline float SAMPLE_ENTRY_SPEED(float s, float f2, float f3) {
  const float lo = s - 3.0f > 0.0f ? s - 3.0f : 0.0f;
  const float hi = s + 3.0f > 3.0f ? s + 3.0f : 3.0f;
  const float width = hi - lo;
  for (;;) {
    const float u = lo + RF() * width;
    const float d = u - s;
    const float p = (2.0f * u / f2) * std::exp(f3 - d * d);
    if (RF() < p) return u;
  }
}

// ---- The steps that make one entering molecule, shared by every source ----

// Room for a new molecule: the store grows by 1.1 when full (after the source's log line, when
// it has one), NM and ENTRY_COUNT rise by one. Returns the new molecule's number, NM.
inline int32_t append_entering_molecule(const char* extend_text) {
  Molecules& m = MOLECULES;
  if (m.NM >= m.MNM) {
    if (extend_text != nullptr) diag(extend_text);
    EXTEND_MNM(1.1f);
  }
  RUN_STATE.ENTRY_COUNT += 1.0;
  return ++m.NM;
}

// Equilibrium internal energies of molecule n of species L: a rotational energy at temperature
// t when the species rotates, and the level of each vibrational mode at tv. Entries that the
// species does not have are left as they are (their readers test the species).
inline void set_entry_internal_energies(int32_t n, int32_t L, float t, float tv) {
  Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  if (m.PV_DIM == 4 && g.SPECIES_ROT(ROT_DOF, L) > 0) SAMPLE_ROT_ENERGY(L, t, m.PV(4, n));
  if (g.MAX_VIB_MODES > 0) {
    const int32_t modes = g.SPECIES_VIB_MODES(L);
    for (int32_t k = 1; k <= modes; ++k) SAMPLE_VIB_LEVEL(L, tv, m.VIB_LEVEL(k, n), k);
  }
}

// The time of a molecule entering in collision cell c: the flow time, spread by up to the cell's
// half time step either way (R1), less a random part of the overall step (R2, drawn second), so
// that the molecules of a step enter spread over it.
inline double entry_time_stamp(int32_t c, double time, float dtm) {
  const float r1 = RF();
  const float r2 = RF();
  return time + static_cast<double>((2.0f * r1 - 1.0f) * CELLS.CCELL(CCELL_HALF_STEP, c)) -
         static_cast<double>(r2 * dtm);
}

// The species (with more than one), no remembered collision partner, the time pt and the
// collision cell c of molecule n; with continuous indexing n joins the block of c.
inline void complete_entering_molecule(int32_t n, int32_t L, int32_t c, double pt) {
  Molecules& m = MOLECULES;
  if (GAS_SPECIES.NUM_SPECIES > 1) m.IP(m.IP_DIM, n) = L;
  for (int32_t k = 1; k <= m.IPC_DIM; ++k) m.IPC(k, n) = 0;
  m.PT(n) = pt;
  m.IP(2, n) = c;
  if (DATA_SET.CONTINUOUS_INDEXING == 1) INDEX_MOL(c, n);
}

// Adds the molecules of one time step from every source, in order.
void MOLECULES_ENTER();

// The side entry intervals, interval by interval and species by species: the count of the step
// from the rate and the carried remainder (on a constant-pressure side balanced against a
// secondary stream, from the counters of molecules that left and entered), each molecule in its
// own stratum of the interval, its normal speed from SAMPLE_ENTRY_SPEED and its tangential
// components thermal plus the gas velocity, started a random hundredth of a step's flight
// inside. A molecule whose start lies in no collision cell is dropped ("stream entry removal")
// and carried to a later step; the carried remainder is capped at the step's expected count
// plus 1, so that a stretch of side that lies wholly outside the flow cannot raise its count
// without bound (the first cap is logged).
void enter_from_side_intervals();

// The molecules of the molecule input file DSMIF.DAT (FILE_MOLECULES_FLAG = 1): FENT DTM a step
// with the remainder carried, each a molecule of the loaded record not taken before, placed at
// its recorded position (or a point near it found by RETRY_CELL) with its recorded velocity and
// internal state, no remembered partner and the entry time stamp; after NMIF / 2 molecules
// another record is loaded ("CHANGE TO RECORD"). A molecule in no collision cell stops the run
// ("NO CELL FOR FILE ENTRY MOL", "CHECK POSITIONING OF FILE I/O BOUNDARIES"). In
// core/molecule_input.cpp.
void enter_from_molecule_file();
