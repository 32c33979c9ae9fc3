// Radial weighting in axially symmetric flow, and the duplication delay buffer.
//
// With radial weighting a simulated molecule at radius y stands for W(y) = 1 + RWF y real
// molecules per unit weight on the axis. A molecule that moves from y1 to y2 should become
// W(y1) / W(y2) simulated molecules: WEIGHT_CHANGE rounds that ratio to a whole number at random
// (its expectation is the ratio), removing the molecule or adding copies. A copy is not made on
// the spot, where it would move in step with its original: each extra molecule is a random one
// stored earlier in the delay buffer (MOLECULES.BUFFER_*), and the current molecule is stored in
// its place, to enter the flow at a later call.
#pragma once

#include <cstdint>

// Molecule N, whose weight ratio over its move is WFR, becomes K molecules with K the integer
// part of WFR plus one with probability its fraction (one draw): K = 0 removes it (N lowered by
// one, the slot is to be examined again), K >= 2 calls DELAY_BUFFER_COPY K - 1 times. The cell
// argument is carried for the caller and not used.
void WEIGHT_CHANGE(int32_t& N, int32_t cell, float WFR);

// Stores molecule N in the delay buffer and, when the buffer holds molecules, appends a random
// one of them to the flow as molecule NM + 1 (the store grows by 1.1 when full), with its lag
// behind the flow time as it was when stored. While the buffer is filling the molecule taken out
// stays in its slot and N goes to a new slot; once it is full N takes the slot taken out. The
// molecules leaving the buffer and their time in it are counted in RUN_STATE.BUFFER_LEAVE_COUNT
// and BUFFER_TIME_SUM.
void DELAY_BUFFER_COPY(int32_t N);
