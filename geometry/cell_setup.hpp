// The cell structure of a new run: elements, the outline of the flow, the initial cell nodes,
// both cell networks with their maps, and the molecule capacity and weight of the initial flow.
#pragma once

#include <cstdint>

#include "common/array.hpp"

// Third geometry step of a new run, after SET_SURFACES and SET_DIVISIONS. Sets the element flow
// fractions, the ring and search tables and the boundary points (BOUND.TXT); places one sampling
// node and about four collision nodes per division's worth of elements wholly in the flow (the
// sampling nodes listed in NODES.TXT); allocates the cell records and the per-cell sample sums;
// forms the sampling cells (their map shown with the round-off notice, whose STOP box ends the
// program) and the collision cells (their map shown, DECELLS.BMP written); moves every node to
// the centre of its cell; finds the sampling cell of every collision cell; logs the flow volumes;
// sets MNM, IR_LENGTH and FNUM. Ends the program on a close request, and with a log line on a
// memory target whose molecule capacity does not fit a 4-byte integer or that leaves FNUM
// undefined, and when no division holds enough elements wholly in the flow for a sampling node.
void SET_GEOMETRY_CELLS();

// The sampling cell ICCELL(4, c) that holds the centre of every collision cell. A centre in an
// element outside the flow (a cell bent around a body) takes the cell of a random point nearby,
// which then becomes the collision cell's position; should 100 tries find none, the sampling cell
// whose centre is nearest is taken, with a log line.
void find_sampling_cells_of_collision_cells();

// Each of the first `count` cells' position becomes the centre of its cell's rectangle; in
// axially symmetric flow the radial centre is the centroid of the annulus (the midpoint for a
// cell without height).
void set_cell_centres(Array2<float>& cell, int32_t count);

// The centre of element column ec of division column c, and of element row er of division row r.
float element_centre_x(int32_t c, int32_t ec);
float element_centre_y(int32_t r, int32_t er);

// Logs "Total flow volume from collision cells" with the summed CCELL volumes in metres.
void log_volumes_from_collision_cells();

// Grows the node arrays XNCL and YNCL of the sampling-cell adaption from SAMPLING_CELL_CAPACITY
// entries by a tenth (at least one entry), keeping the old entries and zeroing the new ones.
void EXTEND_XNCL();

// The same growth for the capacity given (named `name` in a log line should it overflow).
void grow_node_arrays(int32_t& capacity, const char* name);
