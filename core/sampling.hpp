// The flowfield sample and its reset.
//
// SAMPLE_FLOW adds every molecule, once per sample, to the sums of its sampling cell and species
// in SAMPLES.CS (element 0 the count, 1 the weight W, 2-4 W u, W v, W w, 5-7 W u^2, W v^2, W w^2,
// 8 W times the rotational energy in J, 8 + K W times the energy k theta_K level_K of
// vibrational mode K), with W = 1 + RWF y under radial weighting and 1 otherwise; it counts each
// molecule in the sampling cell of its collision cell (CELL_MOL_COUNT), writes the molecules of
// the chosen cell to VELDIS.TXT (veldis.hpp), sets the time of the next sample and records the
// flow time and molecule number in the 200-entry history ring. Velocities are in m/s, positions
// and times internal (SI times SCALE_FACTOR). A molecule whose position lies in no sampling cell
// is logged ("Illegal sampling cell") and left out of the sample; nothing else fails.
//
// RESET_SAMPLES starts a new sample: the count to 0, the start time and molecule number
// recorded, and every flowfield, collision, surface and reaction sum zeroed over its whole
// allocated extent (unallocated sums are passed over). The derived properties, the history ring
// and the run counters are left alone.
#pragma once

void SAMPLE_FLOW();
void RESET_SAMPLES();
