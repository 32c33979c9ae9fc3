// Conversions between the US units of data entry and the SI units of the data set file.
//
// A value entered in US units is stored in SI units; a stored SI value is shown in US units.
// The constants are the program's own and exact as written: 459.4 (not 459.67) for the
// Fahrenheit offset, and two cubic-foot factors that differ in their last digits, one for the
// main and secondary streams, one for the entry intervals. All in 4-byte reals.
#pragma once

namespace us_units {

inline constexpr float kFoot = 0.3048f;             // metres per foot
inline constexpr float kFahrenheitOffset = 459.4f;  // degrees F of absolute zero, negated
inline constexpr float kRankinePerKelvin = 1.8f;
inline constexpr float kStreamCubicFoot = 0.02831685f;  // cubic metres per cubic foot, streams
inline constexpr float kEntryCubicFoot = 0.028316846f;  // the same, entry intervals
inline constexpr float kMassFluxUnit = 0.20482f;        // lb/sq ft/s per kg/m^2/s

// Lengths (feet) and speeds (ft/s).
inline float length_to_si(float feet) { return feet * kFoot; }
inline float length_from_si(float metres) { return metres / kFoot; }
// Temperatures (degrees F). A wall temperature is shown from its magnitude: the caller passes it.
inline float temperature_to_si(float fahrenheit) { return (fahrenheit + kFahrenheitOffset) / kRankinePerKelvin; }
inline float temperature_from_si(float kelvin) { return kelvin * kRankinePerKelvin - kFahrenheitOffset; }
// Number densities (per cubic foot) of the main and secondary streams.
inline float stream_density_to_si(float per_cubic_foot) { return per_cubic_foot / kStreamCubicFoot; }
inline float stream_density_from_si(float per_cubic_metre) { return per_cubic_metre * kStreamCubicFoot; }
// Number density (per cubic foot) of an entry interval.
inline float entry_density_to_si(float per_cubic_foot) { return per_cubic_foot / kEntryCubicFoot; }
inline float entry_density_from_si(float per_cubic_metre) { return per_cubic_metre * kEntryCubicFoot; }
// Outgas mass flux (lb/sq ft/s).
inline float mass_flux_to_si(float us) { return us / kMassFluxUnit; }
inline float mass_flux_from_si(float si) { return si * kMassFluxUnit; }

}  // namespace us_units
