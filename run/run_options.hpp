// The options of a continued run ("Continue the Current Run"): dialog 167 "Restart Options",
// shown once after the restart set has been read, and what its choices do, in this order: the
// molecule output file, the velocity sampling (the point asked in dialog 203), the adaption of the
// flow entry boundaries to the old sample, a new sample, then the density and molecule-number
// factors.
#pragma once

// The dialog always opens with the same offer, whatever the restart set restored: continue the
// sample, both factors "1.0000", time-step setting 50, the first non-equilibrium parameter
// (Trot / Ttrans greyed when no species rotates, Tvib / Ttrans when none vibrates), no molecule
// output file, no velocity sampling, no adaption. Sets IDTM (0 to 100), NONEQ_PARAMETER (1 to 5),
// MOF_ACTIVE and VELDIS_CELL. A factor of 0 or below (or not finite) is refused with a warning,
// and dialog 167 comes again with its defaults. Dialog 203 comes again until its point (m) lies
// in a sampling cell and its sample size is 1 or more; then VELDIS.TXT is opened (rewritten; a
// failure stops the program) and the log names the cell and its centre in metres.
void RUN_OPTIONS();
