// Elements and flow fractions: the first stage of the cell set-up of a new run.
#pragma once

// After SET_DIVISIONS: numbers the cut divisions in list order (DIVISION_STATE element 1
// becomes 0 outside the flow, -k' cut, the level in the flow), compacts IASS into ISFE and
// CUT_DIVISION and frees IASS, computes ELEMENT_FLOW_FRACTION of every element of the cut
// divisions, marks the elements of the flow with 0 in NCFEL and NCCFEL (-1 elsewhere) and logs
// the total flow area. Shows progress dialog 188 while it works.
void set_element_flow_fractions();
