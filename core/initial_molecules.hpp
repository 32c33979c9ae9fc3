// The molecules of the initial state: when the stream fills the flow region at the start, every
// collision cell receives stream molecules in equilibrium, and the region beyond the separation
// line the molecules of the secondary stream.
//
// The number per cell and species is n V f / (FNUM S^2) (once more / S in axially symmetric
// flow, / W with radial weighting), its fraction carried to the next cell, species and pass.
// Each molecule stands at a uniform random point of the cell's box that lies in an element
// wholly in the flow and belonging to the cell; its velocity is Maxwellian about the stream
// velocity, its time within half the cell's time step of 0. Afterwards the molecules are indexed.
// More molecules than MNM logs two lines and stops the program.
#pragma once

void INITIAL_MOLECULES();
