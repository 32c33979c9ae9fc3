// The later stages of the division set-up: crossing points of the cut divisions with their
// corner codes, and the levels of the other divisions.
#pragma once

#include <cstdint>

// Allocates the crossing lists, LEVC and CUT_DIVISION, finds the crossing points and corner
// codes of every cut division (writing DINT.TXT), spreads the levels (writing DIVS.TXT) and
// sets MAX_LEVEL. Ends the program with the geometry error notice on a single crossing.
void set_division_crossings_and_levels();

// Seeds level 1 next to the cut divisions, spreads the levels, sets MAX_LEVEL and writes
// DIVS.TXT.
void set_division_levels();

// Removes entry n of the crossing list of cut division l (the later entries move down).
void CROSSING_REMOVE(int32_t n, int32_t l);
// Exchanges entries i and j of the crossing list of cut division l.
void CROSSING_SWAP(int32_t i, int32_t j, int32_t l);
