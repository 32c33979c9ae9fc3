// DATA_SET: the case as the data set file KYBOD.DAT gives it: flow region, stream, the sides of
// the flow rectangle, initial state, secondary stream and the computational parameters.
//
// SI units throughout. Lengths and times are held scaled: the value read times SCALE_FACTOR
// (1 unless the flow region is small); speeds carry no scale because both their length and
// their time do.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

struct DataSet {
  DataSet() { SIDE_CODE.allocate(4); }

  int32_t DATA_VERSION_MAJOR = 0;  // n of the data set version n.m (3 and 8 set by the program at start)
  int32_t DATA_VERSION_MINOR = 0;  // m
  int32_t MEGABYTES_TARGET = 0;    // approximate megabytes for the calculation
  int32_t FLOW_GEOMETRY = 0;       // 0 plane flow, 1 axially symmetric (x the axis, y the radius)
  int32_t RADIAL_WEIGHTING = 0;    // 1 radial weighting factors in axially symmetric flow, else 0
  float RWF = 0.0f;                // reference radial weighting factor (10000 unless altered)

  float X_MIN = 0.0f, X_MAX = 0.0f, Y_MIN = 0.0f, Y_MAX = 0.0f;  // flowfield limits, scaled
  float FLOW_FRACTION = 0.0f;                                    // fraction of the bounding rectangle occupied by flow
  float DENSITY_RATIO_ESTIMATE = 0.0f;                           // average number density / reference number density
  float SCALE_FACTOR = 0.0f;                                     // internal scale of lengths and times

  float FND = 0.0f;                     // stream (reference) number density, m^-3
  float STREAM_TEMPERATURE = 0.0f;      // K
  float STREAM_VIB_TEMPERATURE = 0.0f;  // K
  float STREAM_VELOCITY_X = 0.0f, STREAM_VELOCITY_Y = 0.0f, STREAM_VELOCITY_Z = 0.0f;  // m/s
  // The stream's speed in the flow plane, sqrt(u^2 + v^2) in 4-byte arithmetic (the z component
  // is not included): what the initial flow gives RUN_STATE.FVEL, which the force display may
  // later raise to a floor.
  float stream_speed() const {
    return std::sqrt(STREAM_VELOCITY_X * STREAM_VELOCITY_X + STREAM_VELOCITY_Y * STREAM_VELOCITY_Y);
  }

  // Boundary codes of the sides minimum x, maximum x, minimum y, maximum y: 1 axis, 2 plane of
  // symmetry, 3 stream, 4 vacuum, 5 periodic, 6 constant pressure, 7 specular wall moving into
  // the flow (minimum x only), 8 not in the flow.
  Array<int32_t, 1> SIDE_CODE;
  float MOVING_WALL_SPEED = 0.0f;  // m/s, side code 7

  int32_t INITIAL_STATE = 0;        // 1 the stream fills the region at the start, 2 vacuum
  int32_t FILE_MOLECULES_FLAG = 0;  // 1 molecules enter from DSMIF.DAT
  int32_t SECONDARY_STREAM = 0;     // 0 none, 1 beyond x = SEPARATION_COORD, -1 beyond y = ...
  float SEPARATION_COORD = 0.0f;    // scaled
  float SECONDARY_DENSITY = 0.0f, SECONDARY_TEMPERATURE = 0.0f;
  float SECONDARY_VELOCITY_X = 0.0f, SECONDARY_VELOCITY_Y = 0.0f;

  int32_t STEADY_FLOW = 0;        // 0 unsteady sampling, other values an eventual steady flow
  int32_t CUSTOM_PARAMETERS = 0;  // 0 standard computational parameters, 1 altered ones in the file
  float MOLECULE_FACTOR = 0.0f;   // factor on the initial number of molecules
  int32_t MOVES_PER_COLLISION_TIME = 0;
  int32_t MOVES_PER_TRANSIT_TIME = 0;
  float SAMPLING_INTERVAL_FACTOR = 0.0f;
  float OUTPUT_INTERVAL_FACTOR = 0.0f;
  float TIME_AVERAGE_FRACTION = 0.0f;   // unsteady sampling: averaged over this last fraction
  float DELAY_BUFFER_FACTOR = 0.0f;     // factor on the duplication delay buffer (radial weighting)
  int32_t CONTINUOUS_INDEXING = 0;      // 0 normal indexing, 1 continuous indexing
  int32_t NEAREST_NEIGHBOR_OPTION = 0;  // 0 always, 1 never, 2 unless axially symmetric with weighting

  // Back to the state of a fresh process: every scalar 0, the side codes 0.
  void reset() { *this = DataSet(); }
  bool operator==(const DataSet&) const = default;
};

inline DataSet DATA_SET;
inline const RecordRegistration DATA_SET_RECORD = register_record<DATA_SET>("DATA_SET");
