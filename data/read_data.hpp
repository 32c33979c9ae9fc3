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
