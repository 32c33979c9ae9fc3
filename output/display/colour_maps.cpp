/*
 * Fills the kit palette by fixing entry 0 black and 255 white and stepping a RunningColour along
 * entries 1..254, either setting each entry to the running colour or holding it flat between the
 * listed band starts. Axis tick spacings come from scaling a range into a mantissa and a power of
 * ten and taking the major and minor spacing of the first table row whose bound the mantissa is
 * below.
 */
#include "output/display/colour_maps.hpp"

#include <algorithm>

#include "kit/graphics.hpp"

namespace {

// The rainbow as a running colour in 4-byte reals: it starts half a unit above blue's 0 and
// 255 so that truncation gives whole steps of 4, then climbs green, drops blue, climbs red and
// drops green, 64 entries each; components beyond 0..255 are clamped by the kit.
struct RunningColour {
  // Entry 1 gets (0, 0, 255) and entry 2 (0, 4, 255); after 64 steps green reads 256.5, which the
  // kit clamps to 255.
  float red = 0.5f, green = 0.5f, blue = 255.5f;

  // Called after entry i is set, so the step chosen by i first shows in entry i + 1.
  void advance(int32_t i) {
    if (i <= 64)
      green += 4.0f;
    else if (i <= 128)
      blue -= 4.0f;
    else if (i <= 192)
      red += 4.0f;
    else
      green -= 4.0f;
  }
};

void set_entry(int32_t i, int32_t r, int32_t g, int32_t b) { kit::set_palette_entry(i, r, g, b); }

void set_ends() {
  set_entry(0, 0, 0, 0);
  set_entry(255, 255, 255, 255);
}

// Exactly this many values of bands are searched, so the array must hold at least 40.
constexpr int32_t kBandsRead = 40;

struct TickRow {
  float below, major, minor;
};

// For 250: 25 and then 2.5 with exponent 2; in AXIS_TICKS 2.5 is first below 4.49, giving major
// 0.5 and minor 0.1, so ticks every 50 and 10 value units.
AxisTicks ticks_from(float range, const TickRow* rows, int n) {
  AxisTicks t;
  t.mantissa = range;
  if (range < 0.1f) {
    while (t.mantissa < 1.0f) t.mantissa *= 10.0f, t.exponent -= 1;
  } else if (range > 10.0f) {
    while (t.mantissa > 10.0f) t.mantissa *= 0.1f, t.exponent += 1;
  }
  int k = 0;
  while (k < n - 1 && !(t.mantissa < rows[k].below)) ++k;
  t.major = rows[k].major;
  t.minor = rows[k].minor;
  return t;
}

}  // namespace

void SET_COLOUR_MAP() {
  set_ends();
  RunningColour c;
  for (int32_t i = 1; i <= 254; ++i) {
    set_entry(i, static_cast<int32_t>(c.red), static_cast<int32_t>(c.green), static_cast<int32_t>(c.blue));
    c.advance(i);
  }
}

void SET_BANDED_COLOUR_MAP(const int32_t* bands) {
  set_ends();
  RunningColour c;
  // Blue, for the entries before the first listed band start.
  int32_t band[3] = {0, 0, 255};
  for (int32_t i = 1; i <= 254; ++i) {
    // With 50 and 100 listed, entries 1..49 stay blue, 50..99 take the rainbow colour of entry 50
    // and 100..254 that of entry 100.
    if (std::find(bands, bands + kBandsRead, i) != bands + kBandsRead) {
      band[0] = static_cast<int32_t>(c.red);
      band[1] = static_cast<int32_t>(c.green);
      band[2] = static_cast<int32_t>(c.blue);
    }
    set_entry(i, band[0], band[1], band[2]);
    c.advance(i);
  }
}

AxisTicks AXIS_TICKS(float range) {
  // The final 0.0 bound only fills the row; ticks_from never reads it.
  static constexpr TickRow rows[] = {{0.19f, 0.02f, 0.005f}, {0.49f, 0.05f, 0.01f}, {0.99f, 0.1f, 0.02f},
                                     {1.79f, 0.2f, 0.05f},   {2.39f, 0.4f, 0.1f},   {4.49f, 0.5f, 0.1f},
                                     {5.99f, 1.0f, 0.2f},    {0.0f, 2.0f, 0.5f}};
  return ticks_from(range, rows, 8);
}

AxisTicks SURFACE_AXIS_TICKS(float range) {
  static constexpr TickRow rows[] = {{1.39f, 0.1f, 0.025f}, {1.79f, 0.2f, 0.05f}, {2.39f, 0.4f, 0.1f},
                                     {4.49f, 0.5f, 0.1f},   {5.99f, 1.0f, 0.2f},  {0.0f, 2.0f, 0.5f}};
  return ticks_from(range, rows, 6);
}
