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
