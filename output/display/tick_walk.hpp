// The walk over the tick values of a display axis, shared by the flowfield legend and the
// surface plot.
#pragma once

#include <cmath>

// Multiples of `step` from 0 up while below high (when high > 0) and from 0 down while above
// low (when low < 0), accumulated in 4-byte reals. `up` gets each value above low, `down` each
// below high that the caller's test accepts. Far from 0 the walk starts at the multiple next to
// the range instead of at 0; a step too small to move the sum ends it.
template <typename Up, typename Down>
inline void walk_ticks(float step, float low, float high, Up up, Down down) {
  if (!(step > 0.0f)) return;
  if (high > 0.0f) {
    float k0 = low > 0.0f ? std::floor(low / step) : 0.0f;
    float v = k0 * step;
    float label_k = k0;
    do {
      if (v > low) up(v, label_k);
      const float next = v + step;
      if (next == v) break;
      v = next;
      label_k += 1.0f;
    } while (v < high);
  }
  if (low < 0.0f) {
    float k0 = high < 0.0f ? std::floor(-high / step) : 0.0f;
    float v = -k0 * step;
    float label_k = k0;
    do {
      down(v, label_k);
      const float next = v - step;
      if (next == v) break;
      v = next;
      label_k += 1.0f;
    } while (v > low);
  }
}

// The label values accumulate by `major` from 0 as 4-byte reals, one step per tick.
inline float accumulated(float major, float k) {
  float v = 0.0f;
  if (k > 1000.0f) return major * k;  // far from 0: the product
  for (float i = 0.0f; i < k; i += 1.0f) v += major;
  return v;
}
