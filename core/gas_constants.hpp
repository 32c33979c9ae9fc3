// Constants of the gas, the stream and the entry of molecules, derived once when a new run is
// set up (a continued run takes them from the restart set).
//
// The initial flow calls the steps in the order below, in three groups, because it chooses the
// first time step between the second and the third group:
//   set_gas_constants():        species speeds and stream means, the pair table, the reaction
//                               constants (when there are reactions), the single-gas references;
//   set_collision_constants():  collision rates, mean free path, mean collision time, reference
//                               time;
//   set_entry_constants():      side entry intervals, entry elements, outgassing.
// Each step reads what the steps before it set. Log lines, in this order: "VMPM =",
// "Approximate collision time in the stream is", "Approximate mean free path in the stream is",
// "Reference time set to", "TOUTGAS".
//
// Units: SI, except that lengths, areas and times held in the geometry are internal (scaled by
// SCALE_FACTOR S) and so are the entry and outgassing rates (simulated molecules per internal
// time unit) and REF_TIME. Arithmetic is 4-byte; the few expressions that leave the 4-byte range
// or cancel are formed in 8-byte and rounded once (said at each). A failed allocation stops the
// program with "PROGRAM COULD NOT ALLOCATE VMP" and the status code.
#pragma once

// The two flux constants of an entering gas with inward speed ratio s: s + sqrt(s^2 + 2), and
// (1 + s (2s - that)) / 2, the logarithm that scales the entry-speed density to 1 at its
// maximum. The second cancels for a large s (a few units in 1E-5 left at s = 9.9), an error of
// that size in the acceptance bound of the entry speed, which is harmless: 4-byte as stored.
struct EntryFlux {
  float f2, f3;
};
EntryFlux entry_flux_constants(float s);

// Step 1: VMP(L) = sqrt(2kT/m_L) for every species (allocated here), VMPM the largest; the
// stream's mean molecular mass and degrees of freedom; FDEN, STREAM_PRESSURE, FVEL and
// STREAM_SPEED_RATIO. Logs "VMPM =".
void set_species_constants();
// Step 2: SPECIES_PAIR_PROPS(1:10, L, M) for every ordered pair, symmetric in L and M.
void set_pair_constants();
// Step 3 (after REACTION_CONSTANTS): REF_COLL_MR, REF_COLL_A, REF_COLL_B from the pair (1, 1)
// when the gas has one species; with more they keep their values.
void set_single_species_reference();
// Steps 1 to 3, with REACTION_CONSTANTS between the pair table and the references when
// NUM_REACTIONS > 0.
void set_gas_constants();

// Step 4: collision rate of each species in the stream, MEAN_COLL_TIME and MEAN_FREE_PATH, logged.
void set_stream_collision_constants();
// Step 5: REF_TIME, logged.
void set_reference_time();
// Steps 4 and 5.
void set_collision_constants();

// Step 6: ENTR(6:10, N), SIDE_ENTRY_FLUX and SIDE_ENTRY_RATE (both allocated here) of every side
// entry interval; the secondary stream enters only through its own side.
void set_side_entry_constants();
// Step 7: ENTRY_PROPS(1, 2, 7) and ENTRY_SPECIES_PROPS(2:7) of every entry element.
void set_entry_element_constants();
// Step 8: outgassing mass fluxes SOLID_SPECIES_PROPS(2) turned into rates, remainders 0, TOUTGAS
// their sum, logged.
void set_outgassing_rates();
// Steps 6 to 8.
void set_entry_constants();
