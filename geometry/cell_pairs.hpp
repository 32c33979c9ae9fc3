// Neighbour pairs of sampling cells, for the Chapman-Enskog non-equilibrium parameter.
#pragma once

// Finds up to eight neighbour sampling cells of every sampling cell in its own division and the
// rings of divisions around it (up to six), numbers the distinct pairs of neighbouring cells in
// the order of their first appearance (CELL_PAIRS, NPAIR of MPAIR = 6 NCELLS), records the pair
// of every neighbour slot (NEIGHBOR_PAIR) and the distance of every pair (PAIR_VALUE). Shows
// dialog 200 while it works. Ends the program with a log line when a cell has no other cell in
// six rings or when the pairs exceed MPAIR.
void SET_CELL_PAIRS();
