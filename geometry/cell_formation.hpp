// Cell formation: every element of the flow that has no cell yet joins the cell of the nearest
// node that it can see (no solid wall between the element and the node), searched in its own
// division and the two rings of divisions around it.
//
// Before a formation the caller places the nodes (CELL(2 .. 3, 1 .. NCELLS), or CCELL for the
// collision cells), lists them by division (SAMPLING_CELL_DIVISIONS or COLLISION_CELL_DIVISIONS),
// sets the ring and search tables once per run (set_search_tables) and sets the map entry of
// every element to assign to 0 (elements outside the flow stay negative). Formation fills the
// zeros of the map and rebuilds each cell's flow volume and the rectangle of its elements; it
// leaves NROW, NCOL, NROWE and NCOLE unchanged. With no node at all it logs a line and ends the
// program.
#pragma once

// The sampling cells: NCFEL, CELL(1) and CELL(4 .. 7), with progress dialog 187.
void FORM_SAMPLING_CELLS();
// The collision cells: NCCFEL, CCELL(1), CCELL(4 .. 7) and CCELL(8), the flow fraction of each
// cell's rectangle.
void FORM_COLLISION_CELLS();

// Debugging report to the diagnostic log: elements of the flow without a cell, elements outside
// the flow in one map and inside it in the other, and elements whose sampling cell differs from
// the sampling cell ICCELL(4, c) recorded for their collision cell c. Afterwards NROW, NCOL, NROWE
// and NCOLE each hold one more than the largest index of the grid, as the loops leave them.
void CHECK_CELLS();
