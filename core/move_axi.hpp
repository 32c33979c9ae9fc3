// The move of one molecule through one straight segment in axially symmetric flow.
//
// The molecule flies on a straight line in three dimensions, but the system keeps only its axial
// position x and radius r (PP), and its velocity in the meridian plane through it: u axial, v
// radial, w circumferential. Over a segment the path is taken in the cartesian frame of the
// segment start (y along the radius there, z along w), so the radius after a displacement
// (DX, DY, DZ) is sqrt((r + DY)^2 + DZ^2), which never reaches 0 while w is not 0: the axis is
// never crossed. At the end of the segment the velocity is turned into the meridian plane of the
// end point; this conserves v^2 + w^2 and the angular momentum r w about the axis.
//
// The walk through divisions, the side codes, the counters, the cell update and the removals are
// those of the plane segment (core/move_plane.hpp), with the radius in place of y: the radial
// faces of a division are the circles r = const, met at the fraction SDR of the path.
#pragma once

#include <cstdint>

#include "core/move_plane.hpp"

// One segment of molecule N in axially symmetric flow; arguments and results as
// move_plane_segment, and WFI the molecule's weighting factor at the start of its move, handed
// to the surface interaction.
void move_axi_segment(PlaneMoveContext& c, MoleculeColumns& mc, DivisionCursor& at, int32_t& N, int32_t& NCI,
                      float& DTIM, int32_t& MOVE_FLAG, float WFI);

// The same on the records (division CELLS.NROW, NCOL in and out).
void MOVE_AXI(int32_t& N, int32_t& NCI, float& DTIM, int32_t& MOVE_FLAG, float& WFI);

// The fraction of the displacement (DY, DZ) from radius YI at which the path reaches radius RB,
// outwards (DR > 0) or inwards, 1.2 when it never does. B^2 - C cancels for a path that grazes
// the circle: it is formed in 8-byte arithmetic and the result rounded once.
float radial_face_fraction(float YI, float DY, float DZ, float RB, bool outwards);
