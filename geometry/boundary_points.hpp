// Boundary points: the outline of the flow region.
#pragma once

// Builds BOUNDARY_POINTS and BOUNDARY_LOOPS (loop 1 the flow rectangle through its grid corners
// in the flow with the open surfaces spliced in, then one loop per closed surface) and writes
// BOUND.TXT. Needs the recoded DIVISION_STATE and the corner codes LEVC.
void SET_BOUNDARY_POINTS();
