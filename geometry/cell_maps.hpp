// Maps of the cell networks: after each formation every element is painted in the colour of its
// cell (a colour drawn at random per cell, white outside the flow) into a bitmap that a child
// window shows until the user closes it.
#pragma once

#include <cstdint>

// The sampling cells. With mode 0 (the set-up of a new run) the round-off notice (dialog 198) is
// shown over the map; ticking its STOP box ends the program. Returns when the map window is
// closed.
void SHOW_SAMPLING_CELLS(int32_t mode);

// The collision cells. After the map window is closed, the element image of one pixel per
// element (columns from the left, rows from the bottom) is saved as DECELLS.BMP.
void SHOW_COLLISION_CELLS();
