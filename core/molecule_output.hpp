// The molecule output file DSMOF.DAT: the molecules that cross a line inside the flow in a
// chosen direction, or that leave across a chosen side of the flow rectangle, or across any
// side, or out of the flow plane towards -z or +z, recorded NMOF to a record until NOOF records
// are full (layout: core/molecule_record.hpp). Renamed DSMIF.DAT it feeds a later run
// (core/molecule_input.hpp).
//
// Recorded positions are in m: for the line the crossing point on the line, for a side the
// side's coordinate with the molecule's other coordinate, for the flow plane the molecule's
// position. Times are in s. The buffers, counters and the open file live only while the file is
// built; a restart keeps MOF_SOURCE (and MOF_ACTIVE, which the continued run clears).
#pragma once

#include <cstdint>

// The set-up asks its questions in dialogs (MOL_FILE_OUTPUT_OPEN, core/molecule_file_dialogs.hpp)
// or on the console (console/molecule_output_prompts.hpp); both share these parts. A point
// (internal lengths) is in the flow when it lies inside the flow rectangle and in a sampling
// cell. The output line through two points is taken when both are in the flow and the line
// misses the origin (|x2 y1 - x1 y2| > 1E-6); its coefficients are set then. The file is opened
// with NMOF, NOOF and the source set: buffers, "OUTPUT RECORD LENGTH", DSMOF.DAT created or
// truncated, record 1.
bool molecule_output_point_in_flow(float x, float y);
bool set_molecule_output_line(float x1, float y1, float x2, float y2);
void open_molecule_output_file();

// Whether the path of molecule N in one move, from (XA, YA) to (XB, YB) (internal lengths, y the
// radius in axially symmetric flow; DZ the displacement normal to the meridian plane, unused in
// plane flow), crosses the output line in the chosen direction; if so the molecule is stored
// with the crossing point. A path that starts or ends on the line counts.
void CROSS_LINE(int32_t N, float XA, float YA, float XB, float YB, float DZ);

// Counts molecule N into the current record with the recorded position (X, Y) (internal
// lengths). The file's first molecule sets TIMI; the NMOF-th molecule of a record writes it
// (the last record first sets TIMF); after record NOOF the file is closed and the program stops
// (MOF_STOP = 1, a user's stop) or MOF_ACTIVE becomes 0. Nothing while MOF_ACTIVE is 0.
void MOL_FILE_STORE(int32_t N, float X, float Y);

// The move's calls. Molecule N leaves across side `side` (1 minimum x .. 4 maximum y): stored
// when the file records that side or every leaving molecule, at the side with the molecule's
// other coordinate as the store holds it.
void mol_file_leaving(int32_t N, int32_t side);
// Molecule N starts a segment whose z displacement is `wdt`: with the flow-plane options a depth
// R in the unit thickness of the plane is drawn, and the molecule is stored when R + wdt leaves
// the slab on the chosen side (> 1 for +z, < 0 for -z).
void mol_file_flow_plane(int32_t N, float wdt);
