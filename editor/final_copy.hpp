// The end of a pass: the scratch file KYBOD.SCR copied, item by item and typed, into the data
// set file KYBOD.DAT.
//
// Each item is read with the type that the data set grammar gives it (version 3.8) and written
// again as one free-format line from the same variable; an x,y pair is one line of two reals.
// The five surface summary items (the points of each surface, their largest number, the solid
// groups, the solid intervals, the entry intervals) are not in the scratch file: they come from
// the counters of EDITOR_STATE. Whether the radial-weighting item is present follows the flow
// type of the pass (EDITOR_STATE.PASS_FLOW_TYPE); the vibrational items of the stream and of the
// gas-surface interactions follow GAS_SPECIES.MAX_VIB_MODES as the gas step set it. Every other
// count and code is the one just copied.
//
// The copy writes a temporary file and renames it over KYBOD.DAT after its last item: a scratch
// file that is short, or holds a real where an integer is due or a code outside its set, stops
// the program with a log line naming the line and the item, and leaves KYBOD.DAT as it was.
#pragma once

void copy_scratch_to_data_set();
