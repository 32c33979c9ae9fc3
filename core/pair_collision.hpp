// The collision of one selected pair of molecules.
#pragma once

#include <cstdint>

// Collides molecules L and M of collision cell N (M may equal L), or returns the selection to
// the cell's remainder CCELL(9, N).
void COLLIDE_PAIR(int32_t N, int32_t L, int32_t M);
