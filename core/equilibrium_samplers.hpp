// Equilibrium values for one molecule: a rotational energy, a vibrational quantum level and two
// thermal velocity components.
//
// Each sampler draws from the one generator RF() in the order stated at it and keeps no state;
// all values are 4-byte reals, energies in J, temperatures in K, speeds in m/s. They run for
// every molecule that enters, is placed or is re-emitted from a wall, so they are inline and
// read the species tables directly. Nothing here fails.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/random.hpp"
#include "core/physical_constants.hpp"
#include "data/gas_species.hpp"

// E = a rotational energy of species L at temperature T, drawn from the equilibrium
// distribution of its zeta = SPECIES_ROT(1, L) rotational degrees of freedom: E/kT follows a
// Gamma(zeta/2) distribution.
//   zeta = 2: E = -ln(R) kT, the exponential distribution.
//   zeta = 1: E = kT x^2 with x = sqrt(-ln R) sin(2 pi R') (R drawn first), a Gaussian of
//             variance 1/2, so that x^2 is Gamma(1/2). The acceptance-rejection form below
//             would need (x/a)^a with a = -1/2, a negative base, and never accept.
//   zeta >= 3: acceptance-rejection of x = E/kT drawn uniformly up to 10 (R), accepted when a
//             second R is below (x/a)^a exp(a - x), a = zeta/2 - 1, the density relative to its
//             maximum at x = a; energies above 10 kT are never drawn.
// A species without rotational degrees of freedom gets 0 (callers only pass species that have
// them; this keeps the loop from running forever should one slip through).
inline void SAMPLE_ROT_ENERGY(int32_t L, float T, float& E) {
  const int32_t zeta = GAS_SPECIES.SPECIES_ROT(ROT_DOF, L);
  if (zeta == 2) {
    E = -std::log(RF()) * kBoltzmann * T;
  } else if (zeta == 1) {
    const float r1 = RF();
    const float r2 = RF();
    const float x = std::sqrt(-std::log(r1)) * std::sin(kTwoPi * r2);
    E = kBoltzmann * T * (x * x);
  } else if (zeta <= 0) {
    E = 0.0f;
  } else {
    const float a = 0.5f * static_cast<float>(zeta) - 1.0f;
    float x;
    for (;;) {
      x = 10.0f * RF();
      const float b = std::pow(x / a, a) * std::exp(a - x);
      if (RF() < b) break;
    }
    E = x * kBoltzmann * T;
  }
}

// LEVEL = the quantum level of vibrational mode K of species L at temperature T: the integer part
// of -ln(R) T / theta with theta = VIB_CHAR_TEMP(K, L), capped at 127. P(LEVEL >= n) =
// exp(-n theta / T): the levels of a harmonic oscillator in equilibrium are geometric with ratio
// exp(-theta / T).
inline void SAMPLE_VIB_LEVEL(int32_t L, float T, int8_t& LEVEL, int32_t K) {
  const float v = -std::log(RF()) * T / GAS_SPECIES.VIB_CHAR_TEMP(K, L);
  // The comparison is false for a NaN too, which thus takes the cap; v is never negative for a
  // non-negative temperature.
  LEVEL = v < 127.0f ? static_cast<int8_t>(v > 0.0f ? static_cast<int32_t>(v) : 0) : int8_t{127};
}

// U, V = two independent velocity components of a gas at rest whose most probable speed is C,
// each Gaussian with mean 0 and variance C^2/2 (Box-Muller with A = sqrt(-ln R1), B = 2 pi R2).
inline void GAUSS_PAIR(float& U, float& V, float C) {
  const float a = std::sqrt(-std::log(RF()));
  const float b = kTwoPi * RF();
  U = C * a * std::sin(b);
  V = C * a * std::cos(b);
}
