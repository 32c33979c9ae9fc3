#include "output/interval_stand_ins.hpp"

void WRITE_INTERVAL_FLOW_LOG() {}
void PLOT_SURFACE_PROPERTY() {}
void PLOT_MOLECULE_HISTORY() {}
void DRAW_STREAMLINE(float, float) {}
void show_sample_reset_notice(const char*) {}
