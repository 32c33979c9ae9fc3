// GAS_SPECIES: the molecular species of the case: collision data, internal modes, the stream
// and secondary-stream composition, and the per-species and per-pair constants that the
// simulation core derives from them.
#pragma once

#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

struct GasSpecies {
  int32_t NUM_SPECIES = 0;
  int32_t MAX_VIB_MODES = 0;  // largest number of vibrational modes of any species; 0 no vibration

  // (5, NS): reference diameter (m), reference temperature (K), viscosity-temperature power
  // law, reciprocal of the VSS scattering parameter, molecular mass (kg).
  Array<float, 2> SPECIES_PROPS;
  // (2, NS): rotational degrees of freedom; rotational relaxation model (0 constant collision
  // number, other values a polynomial in temperature).
  Array<int32_t, 2> SPECIES_ROT;
  // (3, NS): the constant collision number, or the polynomial's constant and its coefficients
  // of T and T^2.
  Array<float, 2> SPECIES_ROT_COEF;
  Array<int32_t, 1> SPECIES_VIB_MODES;  // (NS) vibrational modes of each species
  Array<float, 2> VIB_CHAR_TEMP;        // (MVM, NS) characteristic temperature of each mode, K
  // (2, MVM, NS): constants C1, C2 of the vibrational relaxation collision number; C2 <= 0
  // makes C1 the constant collision number.
  Array<float, 3> VIB_RELAX_COEF;
  Array<float, 1> STREAM_FRACTION;     // (NS) number fractions in the stream
  Array<float, 1> SECONDARY_FRACTION;  // (NS) number fractions in the secondary stream
  // Set by the initial flow of a run: (10, NS, NS) collision constants of each pair; (NS) counts
  // of the constant-pressure boundaries, per species; (NS) most probable speed in the stream.
  Array<float, 3> SPECIES_PAIR_PROPS;
  Array<double, 1> SPECIES_R8_A, SPECIES_R8_B, SPECIES_R8_C, SPECIES_R8_D, SPECIES_R8_E;
  Array<float, 1> VMP;

  void reset() { *this = GasSpecies(); }
  bool operator==(const GasSpecies&) const = default;
};

inline GasSpecies GAS_SPECIES;
inline const RecordRegistration GAS_SPECIES_RECORD = register_record<GAS_SPECIES>("GAS_SPECIES");
