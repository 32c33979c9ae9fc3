#include "core/special_functions.hpp"

#include <cmath>

#include "core/physical_constants.hpp"

float ERROR_FUNCTION(float S) {
  const float a = std::fabs(S);
  float erf = 1.0f;
  if (a < 4.0f) {
    const float t = 1.0f / (1.0f + 0.3275911f * a);
    const float t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
    erf = 1.0f -
          (0.2548296f * t - 0.28449672f * t2 + 1.4214138f * t3 - 1.4531521f * t4 + 1.0614054f * t5) * std::exp(-a * a);
  }
  return S < 0.0f ? -erf : erf;
}

float GAMMA_FUNCTION(float X) {
  // Gamma(X) = P * Gamma(1 + y): below 1, P = 1/X and y = X; from 1 on, P is the product of
  // X - 1, X - 2, ... down to the first factor below 1, which is y.
  float p, y;
  if (X < 1.0f) {
    p = 1.0f / X;
    y = X;
  } else {
    p = 1.0f;
    y = X - 1.0f;
    // Gamma overflows a 4-byte real from X of about 35.04, and the fit of Gamma(1 + y) is
    // positive on [0, 1): once p is infinite the result is too. Stopping there also ends the
    // loop for an X so large that y - 1 rounds back to y.
    while (y >= 1.0f) {
      p = p * y;
      if (std::isinf(p)) return p;
      y = y - 1.0f;
    }
  }
  const float y2 = y * y, y3 = y2 * y, y4 = y3 * y, y5 = y4 * y;
  return p * (1.0f - 0.5748646f * y + 0.9512363f * y2 - 0.6998588f * y3 + 0.4245549f * y4 - 0.1010678f * y5);
}

float entry_flux_factor(float s) {
  if (s >= 9.9f) return s;
  if (s <= -9.9f) return 0.0f;
  return (std::exp(-s * s) + kSqrtPi * s * (1.0f + ERROR_FUNCTION(s))) / kTwoSqrtPi;
}
