// The molecule-number history panel at the top of the run window (x 0.387 to 0.699, y 0.768 to
// 1 of the main window): the trace of the molecule number over the last 200 samples of
// SAMPLES.NM_HISTORY, the time span it covers, the smallest and largest numbers, and two arrows
// from the panel centre whose tips lie one standard deviation sqrt(N) apart on the trace's
// scale, N midway between the smallest and the largest number. Empty ring slots (molecule
// number 0) take no part in the trace or the numbers, but their zero times count for the span.
// The console program draws nothing.
#pragma once

void PLOT_MOLECULE_HISTORY();
