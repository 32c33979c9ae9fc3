// Lists of the cell nodes that lie in each division, for the searches of the cell formation and
// the cell pairs.
//
// For the sampling cells DIVISION_STATE(3, r, c) counts the nodes of division (r, c) and
// DIVISION_STATE(4, r, c) is their start in ICELL(2, .): the nodes are ICELL(2, start + i),
// i = 1 .. count. The lists hold every cell once, the divisions in row order (rows outer,
// columns inner) and the cells of a division in increasing number. The collision cells use
// DIVISION_STATE(5 and 6, ., .) and ICCELL(3, .) the same way.
#pragma once

// Lists the nodes CELL(2 .. 3, 1 .. NCELLS). ICELL(2, .) must hold NCELLS entries.
void SAMPLING_CELL_DIVISIONS();
// Lists the nodes CCELL(2 .. 3, 1 .. NCCELLS) into ICCELL(3, .).
void COLLISION_CELL_DIVISIONS();
