// The built-in gases of dialog 165: Ideal Air, Argon, Hard Sphere Gas, Real Air with Reactions
// and Martian Atmosphere.
//
// Every value is a 4-byte literal as the gas's tables give it, stored without conversion; the
// third value of a reaction is 1.E10 times its pre-exponential parameter. Every species is a VHS
// molecule (reciprocal VSS parameter 1.0) at the reference temperature 273 K, and a rotating
// species has a fixed rotational relaxation collision number.
#include <cstdint>
#include <span>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "editor/editor_state.hpp"
#include "editor/gas_steps.hpp"
#include "editor/gas_work_arrays.hpp"

namespace {

// One row per species. A row's position plus one is the species number used by the mode, reaction
// and third-body tables.
struct PresetSpecies {
  float props[5];  // diameter (m), reference temperature (K), power law, 1/VSS, mass (kg)
  // Rotational degrees of freedom. Zero means collision_number and modes are not used.
  int32_t rotation;
  float collision_number;  // fixed rotational relaxation collision number (rotating species)
  int32_t modes;           // vibrational modes (rotating species, gases with vibration)
};

// Each entry fills VIB_CHAR_TEMP(mode, species) and both VIB_RELAX_COEF entries of that mode;
// species and mode are one-based.
struct PresetMode {
  int32_t species, mode;
  float temperature;  // characteristic vibrational temperature, K
  float c1, c2;       // constant Zv and -1, or the constants C1 and C2
};

// Copied unchanged into REACTION_CODES and REACTION_VALUES. As in the reaction dialog, a third
// code of 0 marks an exchange and -1 a recombination.
struct PresetReaction {
  int32_t codes[5];
  float values[5];
};

// A span left empty means the gas has no such rows. Species, reaction and third-body spans also
// fix the counts that SET_GAS_PRESET sets.
struct PresetGas {
  // Becomes GAS_SPECIES.MAX_VIB_MODES. Zero leaves every species' modes field unused.
  int32_t max_vib_modes;
  int32_t third_body_tables;  // with reactions only
  // The message handed to allocate_ver11_arrays as both of its text arguments; each gas has its
  // own.
  const char* ver11_text;
  std::span<const PresetSpecies> species;
  std::span<const PresetMode> modes;
  std::span<const PresetReaction> reactions;
  // Holds tables × species factors. Factor (table, s) sits at (table−1)·species + (s−1): table 2,
  // species 3 of five gives index 7.
  std::span<const float> third_body_factors;  // table by table, species fastest
};

// clang-format off
constexpr PresetSpecies kIdealAir[] = {
    {{4.07E-10f, 273.0f, 0.77f, 1.0f, 5.312E-26f}, 2, 5.0f, 0},
    {{4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f},  2, 5.0f, 0},
};
// Single-species gases without rotation, so the collision number and modes stay zero and unused.
constexpr PresetSpecies kArgon[] = {{{4.17E-10f, 273.0f, 0.81f, 1.0f, 6.63E-26f}, 0, 0.0f, 0}};
constexpr PresetSpecies kHardSphere[] = {{{4.0E-10f, 273.0f, 0.5f, 1.0f, 5.0E-26f}, 0, 0.0f, 0}};

// O2, N2, O, N, NO.
constexpr PresetSpecies kRealAir[] = {
    {{4.07E-10f, 273.0f, 0.77f, 1.0f, 5.312E-26f}, 2, 5.0f, 1},
    {{4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f},  2, 5.0f, 1},
    {{3.0E-10f,  273.0f, 0.8f,  1.0f, 2.656E-26f}, 0, 0.0f, 0},
    {{3.0E-10f,  273.0f, 0.8f,  1.0f, 2.325E-26f}, 0, 0.0f, 0},
    {{4.2E-10f,  273.0f, 0.79f, 1.0f, 4.98E-26f},  2, 5.0f, 1},
};
// One mode each for species 1, 2 and 5, the rotating species whose modes field is 1.
constexpr PresetMode kRealAirModes[] = {
    {1, 1, 2256.0f, 56.5f, 153.5f},
    {2, 1, 3371.0f, 9.1f, 220.0f},
    {5, 1, 2719.0f, 50.0f, -1.0f},
};
// 1 to 15 dissociations, 16 to 19 exchanges, 20 to 23 recombinations with tables 1 to 4.
constexpr PresetReaction kRealAirReactions[] = {
    {{1, 4, 3, 3, 4}, {1.0f, 8.197E-19f, 0.05993f, -1.0f, -8.197E-19f}},  // 1
    {{1, 5, 3, 3, 5}, {1.0f, 8.197E-19f, 0.05993f, -1.0f, -8.197E-19f}},  // 2
    {{1, 2, 3, 3, 2}, {1.5f, 8.197E-19f, 0.1198f, -1.0f, -8.197E-19f}},  // 3
    {{1, 1, 3, 3, 1}, {1.5f, 8.197E-19f, 0.5393f, -1.0f, -8.197E-19f}},  // 4
    {{1, 3, 3, 3, 3}, {1.0f, 8.197E-19f, 1.498f, -1.0f, -8.197E-19f}},  // 5
    {{2, 3, 4, 4, 3}, {0.5f, 1.561E-18f, 0.003187f, -0.5f, -1.561E-18f}},  // 6
    {{2, 1, 4, 4, 1}, {0.5f, 1.561E-18f, 0.003187f, -0.5f, -1.561E-18f}},  // 7
    {{2, 5, 4, 4, 5}, {0.5f, 1.561E-18f, 0.003187f, -0.5f, -1.561E-18f}},  // 8
    {{2, 2, 4, 4, 2}, {1.0f, 1.561E-18f, 0.007968f, -0.5f, -1.561E-18f}},  // 9
    {{2, 4, 4, 4, 4}, {1.0f, 1.561E-18f, 690.0f, -1.5f, -1.561E-18f}},  // 10
    {{5, 2, 4, 3, 2}, {1.0f, 1.043E-18f, 6.59f, -1.5f, -1.043E-18f}},  // 11
    {{5, 1, 4, 3, 1}, {1.0f, 1.043E-18f, 6.59f, -1.5f, -1.043E-18f}},  // 12
    {{5, 5, 4, 3, 5}, {1.0f, 1.043E-18f, 131.8f, -1.5f, -1.043E-18f}},  // 13
    {{5, 3, 4, 3, 3}, {1.0f, 1.043E-18f, 131.8f, -1.5f, -1.043E-18f}},  // 14
    {{5, 4, 4, 3, 4}, {1.0f, 1.043E-18f, 131.8f, -1.5f, -1.043E-18f}},  // 15
    {{5, 3, 0, 1, 4}, {0.0f, 2.719E-19f, 5.279E-11f, 1.0f, -2.719E-19f}},  // 16
    {{2, 3, 0, 5, 4}, {0.0f, 5.175E-19f, 1.12E-6f, 0.0f, -5.175E-19f}},  // 17
    {{1, 4, 0, 5, 3}, {0.0f, 4.968E-20f, 1.598E-8f, 0.5f, 2.719E-19f}},  // 18
    {{5, 4, 0, 2, 3}, {0.0f, 0.0f, 2.49E-7f, 0.0f, 5.175E-19f}},  // 19
    {{3, 3, -1, 1, -1}, {0.0f, 0.0f, 8.297E-35f, -0.5f, 8.197E-19f}},  // 20
    {{4, 4, -1, 2, -2}, {0.0f, 0.0f, 3.0051E-34f, -0.5f, 1.561E-18f}},  // 21
    {{4, 4, -1, 2, -3}, {0.0f, 0.0f, 6.3962E-30f, -1.5f, 1.5637E-18f}},  // 22
    {{4, 3, -1, 5, -4}, {0.0f, 0.0f, 2.7846E-30f, -1.5f, 1.043E-18f}},  // 23
};
// Four tables of five species, one row per table, matching the gas's third-body table count of 4.
constexpr float kRealAirThirdBody[] = {
    9.0f, 2.0f, 25.0f, 1.0f, 1.0f,
    1.0f, 2.5f, 1.0f, 0.0f, 1.0f,
    0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
    1.0f, 1.0f, 20.0f, 20.0f, 20.0f,
};

// Species 1 to 5 as in real air except the vibrational constants of species 5; species 8 has four
// vibrational modes.
constexpr PresetSpecies kMartian[] = {
    {{4.07E-10f,   273.0f, 0.77f, 1.0f, 5.312E-26f}, 2, 5.0f, 1},
    {{4.17E-10f,   273.0f, 0.74f, 1.0f, 4.65E-26f},  2, 5.0f, 1},
    {{3.0E-10f,    273.0f, 0.8f,  1.0f, 2.656E-26f}, 0, 0.0f, 0},
    {{3.0E-10f,    273.0f, 0.8f,  1.0f, 2.325E-26f}, 0, 0.0f, 0},
    {{4.2E-10f,    273.0f, 0.79f, 1.0f, 4.98E-26f},  2, 5.0f, 1},
    {{2.72042E-10f,273.0f, 0.8f,  1.0f, 1.992E-26f}, 0, 0.0f, 0},
    {{4.19E-10f,   273.0f, 0.73f, 1.0f, 4.65E-26f},  2, 5.0f, 1},
    {{5.62E-10f,   273.0f, 0.93f, 1.0f, 7.31E-26f},  2, 8.0f, 4},
    {{4.11E-10f,   273.0f, 0.81f, 1.0f, 6.63E-26f},  0, 0.0f, 0},
};
// Species 8 has modes 1 to 4, within the gas's largest number of modes, 4.
constexpr PresetMode kMartianModes[] = {
    {1, 1, 2256.0f, 56.5f,   153.5f},
    {2, 1, 3371.0f, 9.1f,    220.0f},
    {5, 1, 2719.0f, 37.7f,   175.0f},
    {7, 1, 3103.0f, 37.7f,   175.0f},
    {8, 1, 1997.0f, 1618.4f, 70.85f},
    {8, 2, 960.0f,  25.48f,  177.98f},
    {8, 3, 960.0f,  25.48f,  177.98f},
    {8, 4, 3380.0f, 0.0079f, 386.5f},
};
// 1 to 45 dissociations of species 8, 7, 2, 1, 5 with the partners 1 to 9; 46 to 59 exchanges.
// The pre-exponential of reaction 40 differs from its neighbours in the last digit, as given.
constexpr PresetReaction kMartianReactions[] = {
    {{8, 1, 7, 3, 1}, {1.0f, 7.248E-19f, 6.144E-6f, 0.0f, -7.248E-19f}},  // 1
    {{8, 2, 7, 3, 2}, {1.0f, 7.248E-19f, 6.144E-6f, 0.0f, -7.248E-19f}},  // 2
    {{8, 3, 7, 3, 3}, {0.5f, 7.248E-19f, 6.144E-6f, 0.0f, -7.248E-19f}},  // 3
    {{8, 4, 7, 3, 4}, {0.5f, 7.248E-19f, 6.144E-6f, 0.0f, -7.248E-19f}},  // 4
    {{8, 5, 7, 3, 5}, {1.0f, 7.248E-19f, 6.144E-6f, 0.0f, -7.248E-19f}},  // 5
    {{8, 6, 7, 3, 6}, {0.5f, 7.248E-19f, 6.144E-6f, 0.0f, -7.248E-19f}},  // 6
    {{8, 7, 7, 3, 7}, {1.0f, 7.248E-19f, 6.144E-6f, 0.0f, -7.248E-19f}},  // 7
    {{8, 8, 7, 3, 8}, {1.0f, 7.248E-19f, 6.144E-6f, 0.0f, -7.248E-19f}},  // 8
    {{8, 9, 7, 3, 9}, {0.5f, 7.248E-19f, 6.144E-6f, 0.0f, -7.248E-19f}},  // 9
    {{7, 1, 6, 3, 1}, {1.0f, 1.78105E-18f, 0.3819f, -1.0f, -1.78105E-18f}},  // 10
    {{7, 2, 6, 3, 2}, {1.0f, 1.78105E-18f, 0.3819f, -1.0f, -1.78105E-18f}},  // 11
    {{7, 3, 6, 3, 3}, {0.5f, 1.78105E-18f, 0.3819f, -1.0f, -1.78105E-18f}},  // 12
    {{7, 4, 6, 3, 4}, {0.5f, 1.78105E-18f, 0.3819f, -1.0f, -1.78105E-18f}},  // 13
    {{7, 5, 6, 3, 5}, {1.0f, 1.78105E-18f, 0.3819f, -1.0f, -1.78105E-18f}},  // 14
    {{7, 6, 6, 3, 6}, {0.5f, 1.78105E-18f, 0.3819f, -1.0f, -1.78105E-18f}},  // 15
    {{7, 7, 6, 3, 7}, {1.0f, 1.78105E-18f, 0.3819f, -1.0f, -1.78105E-18f}},  // 16
    {{7, 8, 6, 3, 8}, {1.0f, 1.78105E-18f, 0.3819f, -1.0f, -1.78105E-18f}},  // 17
    {{7, 9, 6, 3, 9}, {0.5f, 1.78105E-18f, 0.3819f, -1.0f, -1.78105E-18f}},  // 18
    {{2, 1, 4, 4, 1}, {1.1f, 1.5629E-18f, 116.24f, -1.6f, -1.5629E-18f}},  // 19
    {{2, 2, 4, 4, 2}, {1.1f, 1.5629E-18f, 116.24f, -1.6f, -1.5629E-18f}},  // 20
    {{2, 3, 4, 4, 3}, {1.0f, 1.5629E-18f, 249.0f, -1.5f, -1.5629E-18f}},  // 21
    {{2, 4, 4, 4, 4}, {1.0f, 1.5629E-18f, 249.0f, -1.5f, -1.5629E-18f}},  // 22
    {{2, 5, 4, 4, 5}, {1.1f, 1.5629E-18f, 116.24f, -1.6f, -1.5629E-18f}},  // 23
    {{2, 6, 4, 4, 6}, {1.0f, 1.5629E-18f, 249.0f, -1.5f, -1.5629E-18f}},  // 24
    {{2, 7, 4, 4, 7}, {1.1f, 1.5629E-18f, 116.24f, -1.6f, -1.5629E-18f}},  // 25
    {{2, 8, 4, 4, 8}, {1.1f, 1.5629E-18f, 116.24f, -1.6f, -1.5629E-18f}},  // 26
    {{2, 9, 4, 4, 9}, {1.0f, 1.5629E-18f, 58.12f, -1.5f, -1.5629E-18f}},  // 27
    {{1, 1, 3, 3, 1}, {1.0f, 8.215E-19f, 33.211f, -1.5f, -8.215E-19f}},  // 28
    {{1, 2, 3, 3, 2}, {1.0f, 8.215E-19f, 33.211f, -1.5f, -8.215E-19f}},  // 29
    {{1, 3, 3, 3, 3}, {1.0f, 8.215E-19f, 16.6056f, -1.5f, -8.215E-19f}},  // 30
    {{1, 4, 3, 3, 4}, {1.0f, 8.215E-19f, 166.056f, -1.5f, -8.215E-19f}},  // 31
    {{1, 5, 3, 3, 5}, {1.0f, 8.215E-19f, 33.211f, -1.5f, -8.215E-19f}},  // 32
    {{1, 6, 3, 3, 6}, {1.0f, 8.215E-19f, 33.211f, -1.5f, -8.215E-19f}},  // 33
    {{1, 7, 3, 3, 7}, {1.0f, 8.215E-19f, 33.211f, -1.5f, -8.215E-19f}},  // 34
    {{1, 8, 3, 3, 8}, {1.0f, 8.215E-19f, 33.211f, -1.5f, -8.215E-19f}},  // 35
    {{1, 9, 3, 3, 9}, {1.0f, 8.215E-19f, 33.211f, -1.5f, -8.215E-19f}},  // 36
    {{5, 1, 4, 3, 1}, {1.0f, 1.0424E-18f, 8.3028E-5f, 0.0f, -1.0424E-18f}},  // 37
    {{5, 2, 4, 3, 2}, {1.0f, 1.0424E-18f, 8.3028E-5f, 0.0f, -1.0424E-18f}},  // 38
    {{5, 3, 4, 3, 3}, {0.5f, 1.0424E-18f, 0.0018266f, 0.0f, -1.0424E-18f}},  // 39
    {{5, 4, 4, 3, 4}, {0.5f, 1.0424E-18f, 0.0018265f, 0.0f, -1.0424E-18f}},  // 40
    {{5, 5, 4, 3, 5}, {1.0f, 1.0424E-18f, 0.0018266f, 0.0f, -1.0424E-18f}},  // 41
    {{5, 6, 4, 3, 6}, {0.5f, 1.0424E-18f, 0.0018266f, 0.0f, -1.0424E-18f}},  // 42
    {{5, 7, 4, 3, 7}, {1.0f, 1.0424E-18f, 8.3028E-5f, 0.0f, -1.0424E-18f}},  // 43
    {{5, 8, 4, 3, 8}, {1.0f, 1.0424E-18f, 0.0018266f, 0.0f, -1.0424E-18f}},  // 44
    {{5, 9, 4, 3, 9}, {0.5f, 1.0424E-18f, 8.3028E-5f, 0.0f, -1.0424E-18f}},  // 45
    {{8, 3, 0, 1, 7}, {0.5f, 3.8226E-19f, 4.2175E-9f, 0.5f, -5.6137E-20f}},  // 46
    {{7, 4, 0, 5, 6}, {0.5f, 7.4036E-19f, 4.749E-9f, 0.5f, -7.361E-19f}},  // 47
    {{7, 7, 0, 8, 6}, {1.0f, 9.071E-19f, 3.8688E-11f, 0.5f, -9.0148E-19f}},  // 48
    {{7, 3, 0, 1, 6}, {0.5f, 9.6E-19f, 4.533E-8f, 0.5f, -9.5762E-19f}},  // 49
    {{2, 3, 0, 5, 4}, {0.5f, 5.2376E-19f, 1.2204E-8f, 0.5f, -5.2152E-19f}},  // 50
    {{5, 7, 0, 8, 4}, {1.0f, 1.666E-19f, 7.62E-12f, 0.5f, -1.6538E-19f}},  // 51
    {{5, 3, 0, 1, 4}, {0.5f, 3.8226E-19f, 4.2175E-9f, 0.5f, -5.6137E-20f}},  // 52
    {{1, 7, 0, 8, 3}, {1.0f, 3.299E-19f, 8.3022E-12f, 1.0f, 5.6137E-20f}},  // 53
    {{5, 6, 0, 7, 4}, {0.5f, 0.0f, 4.317E-10f, 0.5f, 7.36102E-19f}},  // 54
    {{8, 6, 0, 7, 7}, {0.5f, 0.0f, 7.638E-8f, -0.25f, 9.0148E-19f}},  // 55
    {{1, 6, 0, 7, 3}, {0.5f, 0.0f, 1.561E-10f, 0.25f, 9.5762E-19f}},  // 56
    {{5, 4, 0, 2, 3}, {0.5f, 0.0f, 2.6567E-9f, 0.5f, 5.2152E-19f}},  // 57
    {{8, 4, 0, 5, 7}, {0.5f, 0.0f, 1.6438E-7f, -0.25f, 1.6538E-19f}},  // 58
    {{1, 4, 0, 5, 3}, {0.5f, 0.0f, 1.5774E-10f, 1.0f, 2.2152E-19f}},  // 59
};
// clang-format on

const PresetGas& preset_gas(int32_t choice) {
  // The gases in choice order, 2 to 6. Each span takes its size from its array, so the counts
  // follow the rows: real air has 5 species and 23 reactions, the Martian gas 9 species and 59
  // reactions with no third-body tables.
  static const PresetGas kGases[5] = {
      {0, 0, "PROGRAM COULD NOT ALLOCATE VER11 VARIABLE INPUT c", kIdealAir, {}, {}, {}},
      {0, 0, "PROGRAM COULD NOT ALLOCATE VER11 VARIABLE INPUT d", kArgon, {}, {}, {}},
      {0, 0, "PROGRAM COULD NOT ALLOCATE VER11 VARIABLE INPUT e", kHardSphere, {}, {}, {}},
      {1, 4, "PROGRAM COULD NOT ALLOCATE VER11 VARIABLE INPUT f", kRealAir, kRealAirModes, kRealAirReactions,
       kRealAirThirdBody},
      {4, 0, "PROGRAM COULD NOT ALLOCATE VER11 VARIABLE INPUT g", kMartian, kMartianModes, kMartianReactions, {}},
  };
  // Choices outside 2 to 6 stop the program before the table is indexed.
  if (choice < 2 || choice > 6) {
    diag("THE BUILT-IN GAS", choice, " DOES NOT EXIST; THE CHOICES ARE 2 TO 6");
    stop_program(StopKind::error, "no such built-in gas");
  }
  // For example, choice 5 returns the real air entry at index 3.
  return kGases[choice - 2];
}

}  // namespace

// Sets the gas counts from the chosen preset, reallocates the gas and VER11 arrays with them, then
// fills species, modes, reactions and third-body factors.
void SET_GAS_PRESET(int32_t choice) {
  const PresetGas& gas = preset_gas(choice);
  GasSpecies& g = GAS_SPECIES;
  ReactionTables& t = REACTION_TABLES;
  EditorState& e = EDITOR_STATE;

  g.NUM_SPECIES = static_cast<int32_t>(gas.species.size());
  g.MAX_VIB_MODES = gas.max_vib_modes;
  t.NUM_REACTIONS = static_cast<int32_t>(gas.reactions.size());
  // A gas without reactions leaves the table count as it is: no block holds it then.
  if (t.NUM_REACTIONS > 0) t.NUM_THIRD_BODY_TABLES = gas.third_body_tables;
  // No preset has surface reactions, so the count is always zero.
  t.NUM_SURFACE_REACTIONS = 0;

  // The arrays may still hold a gas read with other counts, for instance by read_previous_gas.
  // They are released before being allocated with the preset's counts.
  release_gas_arrays();
  release_ver11_arrays();
  allocate_gas_arrays(g.NUM_SPECIES, g.MAX_VIB_MODES, t.NUM_REACTIONS, t.NUM_THIRD_BODY_TABLES,
                      t.NUM_SURFACE_REACTIONS);
  allocate_ver11_arrays(g.NUM_SPECIES, t.NUM_SURFACE_REACTIONS, gas.ver11_text, gas.ver11_text);

  for (int32_t j = 1; j <= g.NUM_SPECIES; ++j) {
    const PresetSpecies& s = gas.species[j - 1];
    // The rotation model is set to 0, so write_gas_block writes only the constant coefficient for
    // each rotating species.
    for (int k = 1; k <= 5; ++k) g.SPECIES_PROPS(k, j) = s.props[k - 1];
    g.SPECIES_ROT(ROT_DOF, j) = s.rotation;
    g.SPECIES_ROT(ROT_MODEL, j) = 0;
    // Only a rotating species gets a collision number; non-rotating rows hold 0.0, which is not
    // used.
    if (s.rotation > 0) g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, j) = s.collision_number;
    // Set under the same condition write_gas_block uses to write the mode count. Real air species
    // 3 does not rotate and gets none.
    if (g.MAX_VIB_MODES > 0 && s.rotation > 0) g.SPECIES_VIB_MODES(j) = s.modes;
  }
  // For example, the first real air mode sets VIB_CHAR_TEMP(1, 1) to 2256.
  for (const PresetMode& m : gas.modes) {
    g.VIB_CHAR_TEMP(m.mode, m.species) = m.temperature;
    g.VIB_RELAX_COEF(1, m.mode, m.species) = m.c1;
    g.VIB_RELAX_COEF(2, m.mode, m.species) = m.c2;
  }
  // NUM_REACTIONS is the span size, so r−1 stays within the reaction rows.
  for (int32_t r = 1; r <= t.NUM_REACTIONS; ++r) {
    const PresetReaction& reaction = gas.reactions[r - 1];
    for (int k = 1; k <= 5; ++k) {
      // The reaction codes and values live in EDITOR_STATE, not in REACTION_TABLES.
      e.REACTION_CODES(k, r) = reaction.codes[k - 1];
      e.REACTION_VALUES(k, r) = reaction.values[k - 1];
    }
  }
  // Runs only when the preset has both a table count and factors, so the Martian gas, with 0
  // tables, fills nothing.
  for (int32_t table = 1; table <= gas.third_body_tables && !gas.third_body_factors.empty(); ++table)
    for (int32_t s = 1; s <= g.NUM_SPECIES; ++s)
      t.THIRD_BODY_FACTORS(table, s) = gas.third_body_factors[(table - 1) * g.NUM_SPECIES + (s - 1)];
}
