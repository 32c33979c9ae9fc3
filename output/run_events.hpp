// The event poll of a run: once per time step (three times with more than a million molecules)
// the interactive program takes one window message without waiting. A close request ends the
// program at once; the clicks into the flowfield display, the redraws and the pass over the
// modeless display dialogs act on the other messages.
#pragma once

void POLL_RUN_EVENTS();
