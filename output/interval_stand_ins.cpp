#include "output/interval_stand_ins.hpp"

void WRITE_INTERVAL_FLOW_LOG() {}
void save_interval_images() {}
void PLOT_SURFACE_PROPERTY() {}
void PLOT_MOLECULE_HISTORY() {}
void PLOT_FLOWFIELD(int32_t) {}
void show_sample_reset_notice(const char*) {}
