// Stand-ins for the work of an output interval that belongs to parts of the system not built
// yet: the progress dialog's notice. Each does nothing; the output
// interval already calls each at its place, under its conditions, so that the real routine only has to replace the
// stand-in's body.
#pragma once

#include <cstdint>

// The notice of a sample reset in the progress dialog.
void show_sample_reset_notice(const char* text);
