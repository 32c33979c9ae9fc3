// The temperature of a wall element in radiative and collisional equilibrium.
//
// The element radiates C T^4 and the molecules re-emitted from it carry away B T; in equilibrium
// that equals what it receives, A (molecules arriving plus radiation absorbed). RADIATIVE_TEMP
// solves C T^4 + B T = A by Newton's method from T0 = A / B (the temperature without radiation;
// the caller guarantees B > 0), first iterate T0 + 1, until two iterates differ by at most
// 0.01 K, for at most 100 steps. A solution that took 99 steps or more is not trusted: T is then
// T0, with the log line "Excessive iterations for radiative surface temperature".
//
// Units: T in K, B in J/K, C in J/K^4, A in J (sums over the sample of the output interval).
// The iterates are carried in 8 bytes; T receives each as a 4-byte real.
#pragma once

#include <cstdint>

void RADIATIVE_TEMP(float& T, float B, float C, float A);

// The same, returning the number of Newton steps taken (1 to 100).
int32_t radiative_temp_steps(float& T, float B, float C, float A);
