// The values of a restart set, checked once the set has been read into the records and before
// the first step: every value that the run indexes by, divides by or steps with must lie where a
// run can have left it, so that a damaged set is refused with one line instead of ending the run
// by an address error or holding it in a step without end. Both programs call it after their
// reader; the framing and sizes are the readers' own checks, done before this.
//
// What is checked (molecules 1..NM, cells up to the counts in use; slots beyond carry no meaning
// and are not looked at):
// - counts: NM within the capacity MNM, NMB within the delay buffer, NCELLS and NCCELLS within
//   their capacities;
// - the flow rectangle finite and not empty, the scale factor, FNUM, DTM and every species mass
//   finite and above zero, the flow time finite and not negative;
// - every molecule (and every molecule of the delay buffer): its position finite and inside the
//   flow rectangle, its velocity finite with a speed below that of light, its rotational energy
//   finite and not negative, its time finite, its collision cell within 1..NCCELLS, its species
//   within 1..NUM_SPECIES, its index place and last partner within their lists, its vibrational
//   levels not negative;
// - every cell: each value finite, volumes above zero (sampling cells: not negative), the box of
//   its elements at least half an element wide and high, the collision cell's flow fraction in
//   (0, 1] (a hundredth over allowed for rounding), its selection remainder in [0, 1 + NM] (the
//   fraction carried and the selections returned without a partner, never more than the
//   molecules), its half step above zero and its largest sigma c_r not negative; every cell time
//   finite;
// - index lists within their arrays: the element-to-cell maps, the cells' list places and counts
//   in the molecule list, the division lists of the cells, the continuous molecule list and its
//   allotments, the cut divisions and their line intervals.
//
// A value outside its bounds writes one line naming the file that carries the item, the item with
// its subscripts and the value, and stops the program (exit 1).
#pragma once

// The file of the set that carries the named item (the program's own item tables).
using RestartItemFile = const char* (*)(const char* item);

void check_restart_values(RestartItemFile file_of);
