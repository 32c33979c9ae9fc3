// Stand-ins for the work of an output interval that belongs to parts of the system not built
// yet: the interval flow log, the automatic images, the redraw of the live displays and the
// progress dialog's notice. Each does nothing; the output interval already calls each at its
// place, under its conditions, so that the real routine only has to replace the stand-in's body.
#pragma once

#include <cstdint>

// WLnnnn.TXT of the interval.
void WRITE_INTERVAL_FLOW_LOG();
// ASnnnn.BMP and AFnnnn.BMP of the interval.
void save_interval_images();
// The live displays.
void PLOT_SURFACE_PROPERTY();
void PLOT_MOLECULE_HISTORY();
void PLOT_FLOWFIELD(int32_t mode);
// The notice of a sample reset in the progress dialog.
void show_sample_reset_notice(const char* text);
