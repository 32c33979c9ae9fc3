/*
 * Allocates, releases and snapshots the gas work arrays of an editor pass. allocate_gas_arrays
 * sizes the data model's gas arrays and the editor's reaction and fraction arrays from the gas
 * counts, in four groups whose failure texts name the group. copy_gas_to_old snapshots those
 * arrays into the OLD_ copies while they still hold the previous gas. The VER11_ arrays are sized
 * on their own, with failure texts the caller supplies. release_gas_work_arrays frees all three
 * sets at the end of a pass.
 */
#include "editor/gas_work_arrays.hpp"

#include <string>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/stop.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "editor/editor_state.hpp"
#include "editor/gas_steps.hpp"
#include "editor/work_files.hpp"

namespace {
// Clamps a count so no extent is negative: -3 gives 0, 4 stays 4.
int32_t extent(int32_t count) { return count > 0 ? count : 0; }
}  // namespace

// Groups are allocated in order: species, modes, reactions, surface reactions. A failure stops the
// program with that group's text, so later groups are never reached. Each extent is the clamped
// count, and the species count is the last extent of most arrays. With 5 species and 2 modes,
// VIB_CHAR_TEMP is 2 x 5 and VIB_RELAX_COEF is 2 x 2 x 5.
void allocate_gas_arrays(int32_t species, int32_t modes, int32_t reactions, int32_t tables, int32_t surface_reactions) {
  GasSpecies& g = GAS_SPECIES;
  ReactionTables& t = REACTION_TABLES;
  EditorState& e = EDITOR_STATE;
  const int32_t ns = extent(species), mvm = extent(modes), nr = extent(reactions), ntb = extent(tables);
  const int32_t nsr = extent(surface_reactions);

  const char* species_text = "PROGRAM COULD NOT ALLOCATE NUMBER OF SPECIES";
  allocate_or_stop(g.SPECIES_PROPS, species_text, 5, ns);
  allocate_or_stop(g.SPECIES_ROT, species_text, 2, ns);
  allocate_or_stop(g.SPECIES_ROT_COEF, species_text, 3, ns);
  allocate_or_stop(e.FRACTION_DEFAULTS, species_text, ns);
  allocate_or_stop(e.FRACTION_ENTERED, species_text, ns);
  allocate_or_stop(e.STREAM_FRACTION_COPY, species_text, ns);

  const char* modes_text = "PROGRAM COULD NOT ALLOCATE VIBRATIONAL MODES";
  allocate_or_stop(g.SPECIES_VIB_MODES, modes_text, ns);
  allocate_or_stop(g.VIB_CHAR_TEMP, modes_text, mvm, ns);
  allocate_or_stop(g.VIB_RELAX_COEF, modes_text, 2, mvm, ns);

  const char* reaction_text = "PROGRAM COULD NOT ALLOCATE REACTION INPUT";
  // The third-body factors take the reaction text, though their extent is tables by species, not
  // the reaction count.
  allocate_or_stop(t.THIRD_BODY_FACTORS, reaction_text, ntb, ns);
  allocate_or_stop(e.REACTION_CODES, reaction_text, 5, nr);
  allocate_or_stop(e.REACTION_VALUES, reaction_text, 5, nr);

  const char* surface_text = "PROGRAM COULD NOT ALLOCATE SURFACE REACTION INPUT";
  allocate_or_stop(t.SURF_REACTION_IN, surface_text, 2, nsr);
  allocate_or_stop(t.SURF_REACTION_OUT, surface_text, 6, nsr);
  allocate_or_stop(t.SURF_REACTION_ENERGY, surface_text, nsr);
}

// The caller supplies the failure texts, so the log shows the caller's group names. Each species
// gets 21 reals and 3 integers; each surface reaction gets 3 values.
void allocate_ver11_arrays(int32_t species, int32_t surface_reactions, std::string_view species_text,
                           std::string_view surface_text) {
  EditorState& e = EDITOR_STATE;
  allocate_or_stop(e.VER11_REALS, species_text, 21, extent(species));
  allocate_or_stop(e.VER11_INTEGERS, species_text, 3, extent(species));
  allocate_or_stop(e.VER11_SURFACE, surface_text, 3, extent(surface_reactions));
}

// Frees the same fifteen arrays allocate_gas_arrays creates; the OLD_ copies and VER11_ arrays are
// freed separately.
void release_gas_arrays() {
  GasSpecies& g = GAS_SPECIES;
  ReactionTables& t = REACTION_TABLES;
  EditorState& e = EDITOR_STATE;
  g.SPECIES_PROPS.deallocate();
  g.SPECIES_ROT.deallocate();
  g.SPECIES_ROT_COEF.deallocate();
  e.FRACTION_DEFAULTS.deallocate();
  e.FRACTION_ENTERED.deallocate();
  e.STREAM_FRACTION_COPY.deallocate();
  g.SPECIES_VIB_MODES.deallocate();
  g.VIB_CHAR_TEMP.deallocate();
  g.VIB_RELAX_COEF.deallocate();
  t.THIRD_BODY_FACTORS.deallocate();
  e.REACTION_CODES.deallocate();
  e.REACTION_VALUES.deallocate();
  t.SURF_REACTION_IN.deallocate();
  t.SURF_REACTION_OUT.deallocate();
  t.SURF_REACTION_ENERGY.deallocate();
}

void release_ver11_arrays() {
  EditorState& e = EDITOR_STATE;
  e.VER11_REALS.deallocate();
  e.VER11_INTEGERS.deallocate();
  e.VER11_SURFACE.deallocate();
}

void release_old_gas_copies() {
  EditorState& e = EDITOR_STATE;
  e.OLD_SPECIES_PROPS.deallocate();
  e.OLD_SPECIES_ROT.deallocate();
  e.OLD_SPECIES_ROT_COEF.deallocate();
  e.OLD_SPECIES_VIB_MODES.deallocate();
  e.OLD_VIB_CHAR_TEMP.deallocate();
  e.OLD_VIB_RELAX_COEF.deallocate();
  e.OLD_THIRD_BODY_FACTORS.deallocate();
  e.OLD_REACTION_CODES.deallocate();
  e.OLD_REACTION_VALUES.deallocate();
  e.OLD_SURF_REACTION_IN.deallocate();
  e.OLD_SURF_REACTION_OUT.deallocate();
  e.OLD_SURF_REACTION_ENERGY.deallocate();
}

// The snapshot is only correct while the gas arrays still hold the previous data set's gas, before
// they are reallocated or refilled for the new one.
void copy_gas_to_old() {
  const GasSpecies& g = GAS_SPECIES;
  const ReactionTables& t = REACTION_TABLES;
  EditorState& e = EDITOR_STATE;
  // Each copy takes the shape of its source: the previous counts.
  e.OLD_SPECIES_PROPS.assign_copy(g.SPECIES_PROPS);
  e.OLD_SPECIES_ROT.assign_copy(g.SPECIES_ROT);
  e.OLD_SPECIES_ROT_COEF.assign_copy(g.SPECIES_ROT_COEF);
  e.OLD_SPECIES_VIB_MODES.assign_copy(g.SPECIES_VIB_MODES);
  e.OLD_VIB_CHAR_TEMP.assign_copy(g.VIB_CHAR_TEMP);
  e.OLD_VIB_RELAX_COEF.assign_copy(g.VIB_RELAX_COEF);
  e.OLD_THIRD_BODY_FACTORS.assign_copy(t.THIRD_BODY_FACTORS);
  e.OLD_REACTION_CODES.assign_copy(e.REACTION_CODES);
  e.OLD_REACTION_VALUES.assign_copy(e.REACTION_VALUES);
  e.OLD_SURF_REACTION_IN.assign_copy(t.SURF_REACTION_IN);
  e.OLD_SURF_REACTION_OUT.assign_copy(t.SURF_REACTION_OUT);
  e.OLD_SURF_REACTION_ENERGY.assign_copy(t.SURF_REACTION_ENERGY);
}

// The log line names the previous data file, the item and the species number; the stop text
// repeats the item.
void previous_gas_item_out_of_range(std::string_view item, int32_t species) {
  diag("FILE ", kPreviousDataFile, ": THE ", std::string(item), " OF SPECIES", species,
       " EXCEEDS THE LARGEST NUMBER OF VIBRATIONAL MODES OF THE GAS");
  stop_program(StopKind::error, "bad previous data set: " + std::string(item));
}

// Frees all three sets in turn, so every gas work array starts the next pass unallocated.
void release_gas_work_arrays() {
  release_gas_arrays();
  release_old_gas_copies();
  release_ver11_arrays();
}
