// Adaption of the two cell networks to the sampled flow of a continued run: where the last
// output interval found many molecules the new cells are small, where it found few they are
// large. Nodes are placed division by division from the expected molecule count of each
// division, the cell formation gathers every element of the flow around its nearest visible
// node, and the new map is shown.
//
// The collision cells are adapted first and the sampling cells directly after: the first
// releases the per-sampling-cell collision sums that the second allocates again, and both read
// the density and molecule count (CELL_PROPS 4 and 13) of the old sampling cells. Afterwards the
// caller recomputes the cell centres (set_cell_centres) and the sampling cell of each collision
// cell (find_sampling_cells_of_collision_cells) and resets the samples.
#pragma once

#include <cstdint>

#include "common/array.hpp"

enum class CellNetwork { collision, sampling };

// Collision cells: the target asked with dialog 195, nodes under progress dialog 191, new
// CCELL, ICCELL, CELL_TIME, IRCELL, the map (DECELLS.BMP), every molecule and delay-buffer
// molecule moved into its new cell. A molecule that no new cell holds, even after a search
// nearby, is removed (ROUNDOFF_COUNT + 1) after its "out of cell range" line.
void ADAPT_COLLISION_CELLS();
// Sampling cells: the target asked with dialog 144, nodes under progress dialog 187, new CELL,
// ICELL and per-cell sample arrays, the map without the round-off notice, the samples reset,
// then the message box "Sampling Cell Adaption Complete" (the console program: no progress, no
// map, no message).
void ADAPT_SAMPLING_CELLS();
// Grows XNCL and YNCL of the collision-cell adaption from COLLISION_CELL_CAPACITY entries by a
// tenth, at least one entry, keeping the stored nodes.
void EXTEND_XNCL_COLL();

// The recommended targets: 8 for collision cells when the collisions outnumber the entered
// molecules and ten times the molecules held, else 30; for sampling cells
// trunc((NM / 2,000,000 + 1) x 24) in 4-byte reals.
int32_t recommended_collision_target();
int32_t recommended_sampling_target();

// The node placement of one adaption with the given target: sets the node count (NCCELLS or
// NCELLS) and the node arrays XNCL, YNCL (allocated here with trunc(1.1 NM / target) entries,
// at least 1, and grown as nodes are added), and fills `nodes_per_division` (NUM_Y_DIVISIONS,
// NUM_X_DIVISIONS) with the nodes given to each division. Shows the progress dialog of the
// network (191 or 187) while it works.
void place_adapted_nodes(CellNetwork network, float target, Array2<int32_t>& nodes_per_division);
