// The work arrays of the gas while an editor pass enters it: allocation in the groups whose
// failure texts the log shows, release, and the copies of the previous gas.
//
// Extents are the counts, 0 where a count is negative. Every allocation is zero-filled. A failed
// allocation writes its group's text and the status to the log and stops the program.
#pragma once

#include <cstdint>
#include <string_view>

// The four groups of the gas: species (with the three fraction work arrays), vibrational modes,
// reactions (the third-body factors and the reaction codes and values), surface reactions.
void allocate_gas_arrays(int32_t species, int32_t modes, int32_t reactions, int32_t tables, int32_t surface_reactions);
// The work arrays of the interval groups: per species, then per surface reaction.
void allocate_ver11_arrays(int32_t species, int32_t surface_reactions, std::string_view species_text,
                           std::string_view surface_text);
// The arrays of allocate_gas_arrays.
void release_gas_arrays();
void release_ver11_arrays();
void release_old_gas_copies();
// The gas arrays and the reactions, as read from the previous data set, copied to the OLD_ arrays.
void copy_gas_to_old();

// A count in the previous data set that its own arrays cannot hold: a log line naming the item
// and the species, then the program stops.
[[noreturn]] void previous_gas_item_out_of_range(std::string_view item, int32_t species);
