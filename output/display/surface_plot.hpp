// The surface distribution display in the left part of the main window (x 0 to 0.5, y 0 to 0.6
// of the window): up to four curves of one derived surface property (SAMPLES.SURFACE_PLOT_DATA
// of the last output interval) against the distance along one surface, as markers or lines,
// optionally smoothed, over the whole surface or a chosen distance range, on a linear or a
// base-10 logarithmic scale, in SI units, US units or as coefficients. The choices come from
// DISPLAY_STATE. Only line intervals with more than 10 incident molecules and a positive
// distance take part; a value that is not finite is neither counted nor drawn.
//
// Each drawing copies the surface's data with a small perturbation of the sample counts, the
// number fluxes and the vibrational and reaction heat flux contributions, drawing 8 numbers
// per line interval from the run's generator RF(), so a redraw moves the random sequence of the
// run. The console program draws nothing and draws no numbers.
#pragma once

#include <cstdint>
#include <vector>

void PLOT_SURFACE_PROPERTY();

// The highest smoothing level that the surface dialog's spin offers: a lone neighbour at
// distance j weighs 0.5 - 0.1 j, which is 0 at 5 and would be negative beyond.
constexpr int32_t kMaxSmoothingLevel = 5;

// Reach of the smoothing of level `level` when `in_range` line intervals lie in the distance
// range: the level, or trunc(in_range / 2 - 1) when in_range < 2 level + 1 (formed without
// overflow for any level).
int32_t smoothing_reach(int32_t level, int32_t in_range);

// Smooths v (line intervals 1..n at v[0..n-1]) over `reach` neighbours each side: the point
// itself weighs 1, two valid neighbours at distance j weigh 1 each, a lone valid neighbour
// 0.5 - 0.1 j. valid[l - 1] tells whether line interval l may take part as a neighbour.
void smooth_curve(std::vector<float>& v, const std::vector<bool>& valid, int32_t reach);
