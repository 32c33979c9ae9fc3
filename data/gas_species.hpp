// GAS_SPECIES: the molecular species of the case: collision data, internal modes, the stream
// and secondary-stream composition, and the per-species and per-pair constants that the
// simulation core derives from them.
#pragma once

#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

// The first subscript of SPECIES_PROPS.
enum SpeciesProp : int32_t {
  SPECIES_DIAMETER = 1,     // reference diameter, m
  SPECIES_REF_TEMP = 2,     // reference temperature, K
  SPECIES_OMEGA = 3,        // viscosity-temperature power law
  SPECIES_VSS_ALPHA_R = 4,  // reciprocal of the VSS scattering parameter
  SPECIES_MASS = 5,         // molecular mass, kg
};

// The first subscripts of SPECIES_ROT and SPECIES_ROT_COEF: the rotational degrees of freedom
// and the relaxation model; the constant collision number (or the polynomial's constant) and the
// polynomial's coefficients of T and T^2.
enum SpeciesRot : int32_t { ROT_DOF = 1, ROT_MODEL = 2 };
enum SpeciesRotCoef : int32_t { ROT_COEF_CONSTANT = 1, ROT_COEF_T = 2, ROT_COEF_T2 = 3 };

// The first subscript of SPECIES_PAIR_PROPS: the collision constants of a pair of species, each
// the mean of the two species' values unless said otherwise.
// A pointer to column 1 of a pair reaches column c as pair[c - 1].
enum SpeciesPairProp : int32_t {
  PAIR_REDUCED_MASS = 1,   // kg
  PAIR_CROSS_SECTION = 2,  // pi d^2 of the mean reference diameter d, m^2
  PAIR_OMEGA = 3,          // viscosity-temperature power law
  PAIR_DIAMETER = 4,       // reference diameter, m
  PAIR_REF_TEMP = 5,       // reference temperature, K
  PAIR_GAMMA_R = 6,        // 1 / Gamma(5/2 - omega)
  PAIR_ROT_COEF_1 = 7,     // rotational collision number, constant or the polynomial's constant
  PAIR_ROT_COEF_2 = 8,     // its coefficient of T (0 unless a species has the polynomial)
  PAIR_ROT_COEF_3 = 9,     // its coefficient of T^2 (likewise)
  PAIR_VSS_ALPHA_R = 10,   // reciprocal of the VSS scattering parameter
};

struct GasSpecies {
  int32_t NUM_SPECIES = 0;
  int32_t MAX_VIB_MODES = 0;  // largest number of vibrational modes of any species; 0 no vibration

  // (5, NS): reference diameter (m), reference temperature (K), viscosity-temperature power
  // law, reciprocal of the VSS scattering parameter, molecular mass (kg); columns SpeciesProp.
  Array<float, 2> SPECIES_PROPS;
  // (2, NS): rotational degrees of freedom; rotational relaxation model (0 constant collision
  // number, other values a polynomial in temperature); columns SpeciesRot.
  Array<int32_t, 2> SPECIES_ROT;
  // (3, NS): the constant collision number, or the polynomial's constant and its coefficients
  // of T and T^2; columns SpeciesRotCoef.
  Array<float, 2> SPECIES_ROT_COEF;
  Array<int32_t, 1> SPECIES_VIB_MODES;  // (NS) vibrational modes of each species
  Array<float, 2> VIB_CHAR_TEMP;        // (MVM, NS) characteristic temperature of each mode, K
  // (2, MVM, NS): constants C1, C2 of the vibrational relaxation collision number; C2 <= 0
  // makes C1 the constant collision number.
  Array<float, 3> VIB_RELAX_COEF;
  Array<float, 1> STREAM_FRACTION;     // (NS) number fractions in the stream
  Array<float, 1> SECONDARY_FRACTION;  // (NS) number fractions in the secondary stream
  // Set by the initial flow of a run: (10, NS, NS) collision constants of each pair (columns
  // SpeciesPairProp); (NS) counts of the constant-pressure boundaries, per species; (NS) most
  // probable speed in the stream.
  Array<float, 3> SPECIES_PAIR_PROPS;
  Array<double, 1> SPECIES_R8_A, SPECIES_R8_B, SPECIES_R8_C, SPECIES_R8_D, SPECIES_R8_E;
  Array<float, 1> VMP;

  void reset() { *this = GasSpecies(); }
  bool operator==(const GasSpecies&) const = default;
};

inline GasSpecies GAS_SPECIES;
inline const RecordRegistration GAS_SPECIES_RECORD = register_record<GAS_SPECIES>("GAS_SPECIES");
