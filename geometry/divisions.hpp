// The division grid against the surfaces.
#pragma once

#include <cstdint>

// Second geometry step of a new run, after SET_SURFACES: enters every line interval into the
// divisions it meets (IASS), numbers the cut divisions and sets DIVISION_STATE elements 1 and 2.
void SET_DIVISIONS();
