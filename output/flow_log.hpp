// Flow logs WLnnnn.TXT: a short text summary of the run (flow time, molecule numbers, run
// counters, reaction counts, round-off removals, the quality ratio of the last output interval,
// the sample size) and, in the interval version, the forces and moments on every surface in
// the display units. Both numberings write into the one name space WLnnnn.TXT. The console
// program writes none.
#pragma once

// WLnnnn.TXT with nnnn the picture number (the pictures saved on request).
void WRITE_FLOW_LOG();
// WLnnnn.TXT with nnnn the output interval, with the force lines.
void WRITE_INTERVAL_FLOW_LOG();
