// The data set reader.
//
// READ_DATA reads the data set file KYBOD.DAT in the working directory, item by item, into
// DATA_SET, GAS_SPECIES, REACTION_TABLES and SURFACE_DATA (with the division numbers and the
// line-interval arrays of GEOMETRY and the reaction counters of SAMPLES), writing the data
// summary KYBOD.TXT sentence by sentence as it reads. It derives the numbers of divisions and
// the scale factor, builds the points of every surface and the data of every surface interval,
// and the reaction lookup tables.
//
// FILE_MOLECULES_FLAG must be 0 on entry (the main program clears it). Inconsistent data end
// the program: the arc and interval-count errors and any value the case cannot hold write
// their log lines, a moving wall on a side other than minimum x shows its message box.
#pragma once

void READ_DATA();

// The reference weighting factor of a new run with radial weighting: limited to 100 when the
// minimum-x side is a constant-pressure boundary and it is above 100, then divided by Y_MAX, so
// that a molecule at radius y stands for 1 + RWF y of the reference. Without radial weighting
// RWF stays as read and the result is false. A Y_MAX that is not positive logs a line and stops.
bool scale_radial_weighting_factor();
