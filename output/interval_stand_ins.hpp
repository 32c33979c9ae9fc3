// Stand-ins for the work of an output interval that belongs to parts of the system not built
// yet: the streamlines over the flowfield display and the progress dialog's notice. Each does nothing; the output
// interval already calls each at its place, under its conditions, so that the real routine only has to replace the
// stand-in's body.
#pragma once

#include <cstdint>

// A streamline from a start point (internal lengths) over the flowfield display.
void DRAW_STREAMLINE(float x, float y);
// The notice of a sample reset in the progress dialog.
void show_sample_reset_notice(const char* text);
