// The questions and notices of a continued run that adapts its cells or changes its molecule
// number: what they ask and show, kept apart from the adaption and the duplication themselves.
#pragma once

#include <cstdint>

#include "core/cell_adaption.hpp"

// The desired mean number of molecules per cell (at least 1): dialog 195 (collision cells) or
// 144 (sampling cells) preset to `recommended`, shown again while the answer is below 1. The
// console program asks on its console instead, and then writes "CELLS BEFORE ADAPTION".
int32_t ask_molecules_per_cell(CellNetwork network, int32_t recommended);

// The message box "Sampling Cell Adaption Complete" at the end of the sampling-cell adaption;
// nothing in the console program.
void adaption_complete_notice();

// The message box "Molecules Duplicated": more simulated molecules than the sample was taken
// with, so the sample should be reset again later.
void molecules_duplicated_notice();
