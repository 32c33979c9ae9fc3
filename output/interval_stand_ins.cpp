#include "output/interval_stand_ins.hpp"

void DRAW_STREAMLINE(float, float) {}
void show_sample_reset_notice(const char*) {}
