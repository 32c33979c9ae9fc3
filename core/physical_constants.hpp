// Physical and numerical constants of the simulation core, as 4-byte reals.
//
// The values are those the gas constants, the samplers and the collisions are computed with;
// they are stored to seven digits, so a result that combines them comes out the same on every
// build. A most probable speed is sqrt(kTwoBoltzmann * T / m).
#pragma once

constexpr float kBoltzmann = 1.3806E-23f;     // J/K
constexpr float kTwoBoltzmann = 2.7612E-23f;  // J/K, twice the Boltzmann constant
constexpr float kPi = 3.141593f;
constexpr float kTwoPi = 6.283185f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kSqrtPi = 1.772454f;
constexpr float kTwoSqrtPi = 3.544908f;
constexpr float kTwoOverSqrtPi = 1.128379f;
