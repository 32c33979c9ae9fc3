#include "core/radiative_temp.hpp"

#include <cmath>

#include "common/diag_log.hpp"

int32_t radiative_temp_steps(float& T, float B, float C, float A) {
  const float t0 = A / B;
  const double a = A, b = B, c = C;
  double previous;
  double current = static_cast<double>(t0) + 1.0;
  T = static_cast<float>(current);
  int32_t steps = 0;
  // The first test compares T0 + 1 with T0 and always goes on (also where T0 is so large that
  // adding 1 changes nothing).
  do {
    previous = current;
    const double cube = previous * previous * previous;
    current = previous - (c * cube * previous + b * previous - a) / (b + 4.0 * c * cube);
    T = static_cast<float>(current);
    ++steps;
  } while (!(std::fabs(current - previous) <= 0.01) && steps < 100);
  if (steps >= 99) {
    T = t0;
    diag("Excessive iterations for radiative surface temperature");
  }
  return steps;
}

void RADIATIVE_TEMP(float& T, float B, float C, float A) { radiative_temp_steps(T, B, C, A); }
