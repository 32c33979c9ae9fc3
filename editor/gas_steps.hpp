// The gas and the main stream of an editor pass.
//
// The gas: dialog 165 chooses to retain the previous gas (modify passes only), to define a custom
// gas (dialogs 168, 169, 170, 171, 172, 183) or one of five built-in gases. Whatever the branch,
// one writer appends the gas block to the scratch file. The gas dialogs take SI units whatever
// the units of data entry. The gas arrays are those of the data model (GAS_SPECIES,
// REACTION_TABLES); the reactions, the previous gas's copies, the fraction work arrays and the
// work arrays of the interval groups are EDITOR_STATE's. A failed allocation writes its group's
// text and the status to the log and stops the program.
//
// The stream: dialog 114 (metric) or 146 (US) asks the number density, temperatures, velocity
// and the species fractions, and appends the stream block, in SI units.
#pragma once

#include <cstdint>

#include "editor/editor_pass.hpp"

// Dialog 165, the previous gas (modify passes), the chosen branch and the gas block. In a modify
// pass KYBOD.OLD stands at its species count and is left at its stream block.
void composition_step(EditorPass& pass);
// Dialog 114 or 146 and the stream block. In a modify pass KYBOD.OLD is left after its stream
// block.
void stream_step(EditorPass& pass);

// Fills the gas with a built-in gas: choice 2 Ideal Air, 3 Argon, 4 Hard Sphere Gas, 5 Real Air
// with Reactions, 6 Martian Atmosphere. Every gas work array is allocated afresh with the gas's
// counts; nothing is asked or read.
void SET_GAS_PRESET(int32_t choice);

// Appends the gas block of the current gas: the counts (the table count only with reactions),
// each species, the reactions, the third-body factors table by table, the surface reactions.
void write_gas_block(ScratchFile& scratch);

// Releases the gas arrays, the reactions, the fraction work arrays, the previous gas's copies and
// the work arrays of the interval groups (the end of a pass).
void release_gas_work_arrays();
