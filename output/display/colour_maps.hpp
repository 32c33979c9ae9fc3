// The palettes of the flowfield display and the tick spacings of the display axes.
//
// The flowfield display maps values onto palette entries 1..254 of a rainbow that runs blue,
// cyan, green, yellow to red-orange in steps of 4 per entry; entry 0 is black (points in no
// cell) and 255 white (cells not shown). The banded map holds the rainbow colour of a listed
// entry flat up to the next listed entry, so that the colour bands follow the scale's ticks.
#pragma once

#include <cstdint>

// All 256 entries of the kit's palette as the rainbow map.
void SET_COLOUR_MAP();
// All 256 entries as the banded map: a band starts at each of the first 40 entries of `bands`
// (numbers outside 1..254 start none); entries below the first band are blue.
void SET_BANDED_COLOUR_MAP(const int32_t* bands);

// Tick spacing for an axis of `range` (> 0) value units: the range as mantissa x 10^exponent
// (mantissa in [1, 10) below 0.1, in (1, 10] above 10, the range itself between), and the
// major and minor spacings in mantissa units from the first row whose bound exceeds it.
// AXIS_TICKS for the flowfield scale and the distance axis of the surface plot,
// SURFACE_AXIS_TICKS for the value axis of the surface plot.
struct AxisTicks {
  float major = 0.0f;
  float minor = 0.0f;
  float mantissa = 0.0f;
  int32_t exponent = 0;
};
AxisTicks AXIS_TICKS(float range);
AxisTicks SURFACE_AXIS_TICKS(float range);
