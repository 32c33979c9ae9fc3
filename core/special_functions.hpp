// The error function, the gamma function and the flux factor of a drifting equilibrium gas, of
// a 4-byte real argument, in 4-byte arithmetic.
//
// ERROR_FUNCTION is the classical fifth-degree rational approximation in t = 1 / (1 + 0.3275911 |S|)
// times exp(-S^2) (absolute error below 1.5E-7), exactly +-1 from |S| = 4 on. GAMMA_FUNCTION
// reduces X to 1 + y with 0 <= y < 1 and evaluates a fifth-degree polynomial fit of Gamma(1 + y)
// on [0, 1) (relative error below 5E-5); X must be positive, and from about 35 on (an infinite
// X too) the result is +infinity. No function fails, loops without end or stops.
#pragma once

float ERROR_FUNCTION(float S);
float GAMMA_FUNCTION(float X);

// Flux factor F(s) of a gas drifting with speed ratio s towards a plane: the number flux across
// the plane is n * (most probable speed) * F(s), with
//   F(s) = (exp(-s^2) + sqrt(pi) s (1 + erf s)) / (2 sqrt(pi))   for |s| < 9.9,
// F = s from s = 9.9 on (the drift alone) and F = 0 from s = -9.9 down. F(0) = 1/(2 sqrt(pi)).
float entry_flux_factor(float s);
