// The one uniform random number generator of the process.
//
// xoshiro256+ with a fixed start state: every start of a program repeats the same sequence (the
// simulation is not seeded and the restart set does not carry the generator's state). RF()
// returns the odd multiples of 2^-24 from 2^-24 to 1 - 2^-24, each exactly representable as a
// 4-byte real, so a draw is strictly inside (0, 1) and -log(RF()) is always finite.
#pragma once

#include <cstdint>

struct RandomState {
  uint64_t s[4];
};

extern RandomState g_random_state;

inline uint64_t random_next_u64() {
  uint64_t* s = g_random_state.s;
  const uint64_t result = s[0] + s[3];
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = (s[3] << 45) | (s[3] >> 19);
  return result;
}

// Uniform draw on (0, 1) as a 4-byte real.
inline float RF() {
  const uint64_t k = random_next_u64() >> 41;  // top 23 bits
  return static_cast<float>(2 * k + 1) * (1.0f / 16777216.0f);
}

// Back to the start state of a fresh process.
void reset_random();
