// SURFACE_DATA: the surfaces inside the flow region as the data set gives them: their points,
// the solid intervals with their wall and gas-surface interaction data, and the flow entry
// elements (entry lines and stream boundaries). The arrays exist only when there are surfaces.
//
// Line intervals are numbered over all surfaces in file order; the intervals of solid groups
// and of entry groups are numbered in the same order, each from 1. LINE_INT(4, line) of
// GEOMETRY links a line interval to its solid interval (positive) or entry element (negative).
#pragma once

#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

// The first subscript of SOLID_INTERVAL_PROPS.
enum SolidIntervalProp : int32_t {
  WALL_TEMP = 1,  // Tw, K, with the sign convention above
  WALL_EMISSIVITY = 2,
  WALL_VELOCITY = 3,        // in-plane, m/s
  WALL_SPIN = 4,            // normal-to-plane velocity (plane flow) or angular velocity (axial)
  WALL_ADIABATIC_TEMP = 5,  // K
};

// The first subscript of SOLID_SPECIES_PROPS.
enum SolidSpeciesProp : int32_t {
  SOLID_ADSORBED = 1,          // fraction adsorbed
  SOLID_OUTGAS_FLUX = 2,       // kg/(m^2 s); the run's constants make it molecules per unit time
  SOLID_OUTGAS_REMAINDER = 3,  // core value: the fraction of a molecule carried to the next step
  SOLID_MODEL = 4,             // -1 diffuse, +1 CLL
  SOLID_CLL_NORMAL = 5,        // normal energy accommodation
  SOLID_CLL_TANGENTIAL = 6,    // parallel momentum accommodation
  SOLID_ROT_ACCOM = 7,         // rotational energy accommodation
  SOLID_VIB_ACCOM = 8,         // vibrational energy accommodation
  SOLID_SPECULAR = 9,          // fraction of specular reflection
};

// The first subscript of ENTRY_PROPS. The run's constants turn u, v into the velocity normal to
// the line (into the flow) and tangential to it.
enum EntryProp : int32_t {
  ENTRY_U = 1,
  ENTRY_V = 2,
  ENTRY_W = 3,
  ENTRY_TEMP = 4,
  ENTRY_DENSITY = 5,  // number density
  ENTRY_VIB_TEMP = 6,
  ENTRY_WEIGHT = 7,  // core value: the radial weighting factor of the element
  ENTRY_START = 8,   // time the entry starts, scaled
  ENTRY_STOP = 9,    // time it stops, scaled
};

// The first subscript of ENTRY_SPECIES_PROPS; 2 to 7 are core values.
enum EntrySpeciesProp : int32_t {
  ENTRY_FRACTION = 1,   // number fraction of the species in the entering gas
  ENTRY_RATE = 2,       // molecules entering per unit time
  ENTRY_REMAINDER = 3,  // fraction of a molecule carried to the next step
  ENTRY_VMP = 4,        // most probable speed at the entry temperature
  ENTRY_SPEED_RATIO = 5,
  ENTRY_FLUX_F2 = 6,  // the two flux constants of the entry speed (EntryFlux)
  ENTRY_FLUX_F3 = 7,
};

struct SurfaceData {
  int32_t NUM_SURFACES = 0;
  Array<int32_t, 1> SURFACE_POINT_COUNT;  // (NSURF) points of each surface
  int32_t MAX_SURFACE_POINTS = 0;
  int32_t NUM_SOLID_GROUPS = 0, NUM_SOLID_INTERVALS = 0, NUM_ENTRY_ELEMENTS = 0;
  // (3, NSURF): 1 and 2 set by the surface set-up; 3 is 1 when the surface has a solid group.
  Array<int32_t, 2> SURFACE_INFO;
  // (MSP, NSURF): the points of each surface in order, scaled; freed by the surface set-up.
  Array<float, 2> XSI, YSI;

  // (5, NSI): wall temperature Tw (above 0.1 diffuse at Tw, below -0.1 insulated with minimum
  // temperature -Tw, between a conducting wall at a temperature to be determined); emissivity;
  // in-plane velocity; normal-to-plane (plane flow) or angular (axially symmetric) velocity;
  // the temperature of an adiabatic wall, starting at the stream temperature.
  Array<float, 2> SOLID_INTERVAL_PROPS;
  Array<int32_t, 2> SOLID_INTERVAL_CODES;  // (2, NSI) line interval, solid group
  // (9, NS, NSI): fraction adsorbed, outgas mass flux (kg/(m^2 s)), core value, model (-1
  // diffuse, +1 CLL), CLL normal energy and parallel momentum accommodation, rotational and
  // vibrational energy accommodation, fraction of specular reflection.
  Array<float, 3> SOLID_SPECIES_PROPS;
  Array<float, 2> SURF_REACTION_PROB;  // (DSR, NSI) probability of each surface reaction

  // (9, NEE): u, v, w, temperature, number density, vibrational temperature, core value, time
  // the entry starts and time it stops (both scaled).
  Array<float, 2> ENTRY_PROPS;
  // (3, NEE): line interval, core value, state when the entry is stopped (0 plane of
  // symmetry, other values vacuum).
  Array<int32_t, 2> ENTRY_CODES;
  // (7, NS, NEE): number fraction of each species in the entering gas; 2-7 core values.
  Array<float, 3> ENTRY_SPECIES_PROPS;

  void reset() { *this = SurfaceData(); }
  bool operator==(const SurfaceData&) const = default;
};

inline SurfaceData SURFACE_DATA;
inline const RecordRegistration SURFACE_DATA_RECORD = register_record<SURFACE_DATA>("SURFACE_DATA");
