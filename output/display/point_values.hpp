// Probes of the flowfield display: a streamline traced through the sampled velocity field from a
// start point, and the sampled values of the cell that holds a point, written into the
// point-value dialog of the current units (125 SI, 117 US, 119 ratios to the stream values).
// Points are in internal lengths. Both draw over the flow area of the main window (x 0.5 to 1,
// y 0.1 to 0.6), redrawing the flowfield first when another plot has been drawn since. The
// console program draws and shows nothing.
#pragma once

#include <cstdint>

// The streamline through (x, y): forward and backward along the sampled velocity, each drawn
// segment two steps of one division width (or height) along the larger velocity component, at
// most 1000 segments each way. It ends where it leaves the flowfield, meets a point in no cell,
// would turn back behind its start point, or (the whole line) reaches a cell with a small sample
// at Mach 0.05 or less. Nothing is drawn from a start cell with a small sample.
void DRAW_STREAMLINE(float x, float y);

// The values of the sampling cell of (x, y) in the point-value dialog of OUTPUT_UNITS, with a
// marker at (x, y) for half 1, at (x, Y_MAX + Y_MIN - y) for 2 (the lower-half display), at
// (x, -y) for 3 (the mirrored half of the full display), none for any other value. Nothing is
// shown for a cell with a small sample.
void SHOW_POINT_VALUES(float x, float y, int32_t half);

// The flow area of the main window as the current drawing area, in the flowfield's units, in
// colour 0; the flowfield is drawn first when another plot has replaced it.
void select_flow_area();
