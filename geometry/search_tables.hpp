// The constant ring and search tables of the cell formation and the cell pairs.
#pragma once

// Writes NEIGHBOR_LAYER_1 .. NEIGHBOR_LAYER_6, SEARCH_TABLE_B and SEARCH_TABLE_A of CELLS. The
// cell structure set-up calls it on every new run before any cell is formed; nothing changes the
// tables afterwards.
void set_search_tables();
