// What a continued run changes in the restored state before its time steps, shared by the
// interactive and the console program: the cells adapted to the sample of the earlier run, the
// flow entry boundaries adapted to it, and the density and molecule-number factors.
#pragma once

#include <cstdint>

// "Adapt cells and continue": the collision cells, then the sampling cells, re-formed from the
// sample (each asks its target and shows its map); NONEQ_PARAMETER becomes 1; every cell of both
// networks takes the centre of its rectangle (the radial centroid in axially symmetric flow);
// every collision cell finds the sampling cell that holds its centre (never a cell below 1);
// IDTM becomes `idtm`; the samples are reset.
void adapt_cells_and_continue(int32_t idtm);

// One request to adapt the flow entry boundaries to the current sample. The first of a run
// (ENTRY_ADAPTION_COUNT 0) re-divides the side entry intervals and sets their rates
// (ADAPT_ENTRY_INTERVALS); the next nine only recompute the rates (UPDATE_ENTRY_RATES); each of
// these adds 1 to the count, which the restart set carries from one start to the next. From the
// tenth on a request does nothing.
void adapt_entry_boundaries();

// Whether a density factor D and a molecule-number factor M change the flow: |D - 1| or |M - 1|
// greater than 1E-5 (a difference of exactly 1E-5 leaves it as it is).
bool factors_change_the_flow(float D, float M);

// The factors of a continued run, both greater than 0 (the caller refuses others). When they
// change the flow: the stream mass density FDEN, pressure STREAM_PRESSURE and number density FND
// are multiplied by D; for M > 1 the message box "Molecules Duplicated" asks for a later reset of
// the sample; DUPLICATION(M) makes M simulated molecules of each one (M = 1 keeps every molecule
// and rebuilds the index); FNUM becomes D FNUM / M. Otherwise nothing happens.
void apply_density_and_molecule_factors(float D, float M);
