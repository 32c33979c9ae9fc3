/*
 * Empty progress-dialog notice of a sample reset; its text is ignored.
 */
#include "output/interval_stand_ins.hpp"

void show_sample_reset_notice(const char*) {}
