// The sides of the flow rectangle, the initial state, the secondary stream, the sampling and
// the computational parameters: the last items of the data set file.

#include <algorithm>
#include <string>

#include "common/diag_log.hpp"
#include "common/numeric.hpp"
#include "common/stop.hpp"
#include "core/run_state.hpp"
#include "data/data_notices.hpp"
#include "data/data_reader.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/geometry.hpp"

namespace {

// Reads the four side codes in order, each code's label said before it is checked, then handles
// the minimum-x moving wall. Code 7 on sides 2 to 4 is dealt with before require_code sees it.
void read_sides(DataReader& r) {
  DataSet& d = DATA_SET;
  static const char* const kSide[4] = {"The side at the minimum x coord is", "The side at the maximum x coord is",
                                       "The side at the minimum y coord is", "The side at the maximum y coord is"};
  static const char* const kCode[8] = {"the axis of symmetry",
                                       "a plane of symmetry",
                                       "a stream boundary",
                                       "a vacuum boundary",
                                       "a periodic boundary",
                                       "a constant pressure boundary",
                                       "a specular wall moving into the flow",
                                       "not in the flow"};
  // All four start at 0, so while side K is being read, the sides after it hold 0 rather than an
  // older value.
  for (int K = 1; K <= 4; ++K) d.SIDE_CODE(K) = 0;
  for (int32_t K = 1; K <= 4; ++K) {
    // The code is stored before any check, so a refused code is still in SIDE_CODE(K).
    const int32_t code = d.SIDE_CODE(K) = r.read_i(indexed("SIDE_CODE", K));
    r.say(kSide[K - 1]);
    // Only the minimum-x side can be a wall moving into the flow. The console program has no
    // boxes: it writes two lines of its own to the console, which is its log.
    if (code == 7 && K != 1) {
      StopMessage message;
      if (RUN_STATE.console_program()) {
        diag("Boundary", K, " has been set as a moving wall!  ");
        diag("Only boundary 1 at x=XMIN can move. Illegal Boundary Specification");
      } else {
        // The box is the whole message: the log holds none of it.
        moving_wall_box(K);
        message.note(" " + moving_wall_message(K));
      }
      stop_program(StopKind::error, "moving wall on side " + std::to_string(K));
    }
    // Labels exist only for codes 1 to 8, at index code - 1: code 3 says "a stream boundary". Any
    // other code says no label and is then refused by require_code.
    if (code >= 1 && code <= 8) r.say(kCode[code - 1]);
    r.require_code(code, {1, 2, 3, 4, 5, 6, 7, 8}, indexed("SIDE_CODE", K));
  }
  // Runs only after all four sides have been read and checked, so sides 3 and 4 hold codes from 1
  // to 8 here.
  if (d.SIDE_CODE(1) == 7) {
    // The wall moves along x: the sides along it can only be planes of symmetry (or axis).
    for (int K = 3; K <= 4; ++K)
      if (d.SIDE_CODE(K) > 2) d.SIDE_CODE(K) = 2;
    // The speed item is read only when side 1 is a moving wall; for any other side 1 code
    // MOVING_WALL_SPEED is not read here.
    d.MOVING_WALL_SPEED = r.read_r("MOVING_WALL_SPEED");
    r.say("The speed of the moving wall is", d.MOVING_WALL_SPEED);
    r.require_speed(d.MOVING_WALL_SPEED, "MOVING_WALL_SPEED");
  }
}

// Reads the secondary stream items. With SECONDARY_STREAM 0 none of the further items is read and
// the initial gas is homogeneous. The code is checked only after the early return, so 0 never
// reaches require_code, while -1 and 1 go on to the separation line and the secondary stream
// state.
void read_secondary_stream(DataReader& r) {
  DataSet& d = DATA_SET;
  GasSpecies& g = GAS_SPECIES;
  d.SECONDARY_STREAM = r.read_i("SECONDARY_STREAM");
  if (d.SECONDARY_STREAM == 0) {
    r.say("The initial gas is homogeneous at the stream conditions");
    return;
  }
  r.say("A flow separation boundary divides the stream and secondary stream at");
  r.require_code(d.SECONDARY_STREAM, {-1, 0, 1}, "SECONDARY_STREAM");
  d.SEPARATION_COORD = r.read_r("SEPARATION_COORD");
  // 1 puts the separation line at constant x, -1 at constant y.
  r.say(d.SECONDARY_STREAM == 1 ? "x =" : "y =", d.SEPARATION_COORD);
  // The coordinate is said as read and only then passed through scaled, so the listing keeps the
  // file's value while SEPARATION_COORD holds the scaled one.
  d.SEPARATION_COORD = r.scaled(d.SEPARATION_COORD, "SEPARATION_COORD");
  d.SECONDARY_DENSITY = r.read_r("SECONDARY_DENSITY");
  r.say("The number density of the secondary stream is", d.SECONDARY_DENSITY);
  r.require_not_negative(d.SECONDARY_DENSITY, "SECONDARY_DENSITY");
  d.SECONDARY_TEMPERATURE = r.read_r("SECONDARY_TEMPERATURE");
  r.say("The secondary stream temperature is", d.SECONDARY_TEMPERATURE);
  r.require_positive(d.SECONDARY_TEMPERATURE, "SECONDARY_TEMPERATURE");
  d.SECONDARY_VELOCITY_X = r.read_r("SECONDARY_VELOCITY_X");
  r.say("The velocity component in the x direction is", d.SECONDARY_VELOCITY_X);
  r.require_speed(d.SECONDARY_VELOCITY_X, "SECONDARY_VELOCITY_X");
  d.SECONDARY_VELOCITY_Y = r.read_r("SECONDARY_VELOCITY_Y");
  r.say("The velocity component in the y direction is", d.SECONDARY_VELOCITY_Y);
  r.require_speed(d.SECONDARY_VELOCITY_Y, "SECONDARY_VELOCITY_Y");
  // One fraction per gas species, from 1 to NUM_SPECIES, each checked by itself; GAS_SPECIES must
  // already hold the species count.
  for (int32_t L = 1; L <= g.NUM_SPECIES; ++L) {
    g.SECONDARY_FRACTION(L) = r.read_r(indexed("SECONDARY_FRACTION", L));
    r.say("The fraction of species", L, " in the secondary stream is", g.SECONDARY_FRACTION(L));
    r.require_fraction(g.SECONDARY_FRACTION(L), indexed("SECONDARY_FRACTION", L));
  }
}

// Reads the custom computational parameters; it is called only when CUSTOM_PARAMETERS is 1. RWF
// and DELAY_BUFFER_FACTOR exist only for axially symmetric flow with radial weighting, and
// TIME_AVERAGE_FRACTION only for unsteady flow, so STEADY_FLOW must already be read when this
// runs.
void read_altered_parameters(DataReader& r) {
  DataSet& d = DATA_SET;
  Geometry& geo = GEOMETRY;
  const bool weighted = d.FLOW_GEOMETRY == 1 && d.RADIAL_WEIGHTING == 1;
  if (weighted) {
    d.RWF = r.read_r("RWF");
    r.say("The reference value of the weighting factor is", d.RWF);
    // W = 1 + RWF y / Y_MAX would reach 0 inside the flow.
    if (!(d.RWF >= 0.0f)) r.refuse("RWF IS " + std::to_string(d.RWF) + ", IT MUST NOT BE NEGATIVE");
  }
  const float factor = r.read_r("DIVISION_FACTOR");
  r.say("The number of divisions in the x & y directions is changed by a factor of", factor);
  r.require_positive(factor, "DIVISION_FACTOR");
  // Both division counts are replaced in place by their product with the factor, e.g. 40 divisions
  // times 1.5 give 60; when checked_trunc fails for either, the factor is refused.
  if (!checked_trunc(static_cast<float>(geo.NUM_X_DIVISIONS) * factor, geo.NUM_X_DIVISIONS) ||
      !checked_trunc(static_cast<float>(geo.NUM_Y_DIVISIONS) * factor, geo.NUM_Y_DIVISIONS))
    r.refuse("DIVISION_FACTOR MAKES THE NUMBERS OF DIVISIONS BEYOND AN INTEGER");
  // A small factor can leave fewer than 2 divisions: 40 times 0.01 ends at 2 here.
  geo.NUM_X_DIVISIONS = std::max(geo.NUM_X_DIVISIONS, 2);
  geo.NUM_Y_DIVISIONS = std::max(geo.NUM_Y_DIVISIONS, 2);
  // Written after the floor of 2 is applied, so the log shows the counts that are kept.
  diag("The number of divisions in the x direction changes to", geo.NUM_X_DIVISIONS);
  diag("The number of divisions in the y direction changes to", geo.NUM_Y_DIVISIONS);

  geo.ELEMENTS_PER_DIVISION_X = r.read_i("ELEMENTS_PER_DIVISION_X");
  r.say("The number of elements per division in the x & y directions is", geo.ELEMENTS_PER_DIVISION_X);
  r.require_at_least(geo.ELEMENTS_PER_DIVISION_X, 1, "ELEMENTS_PER_DIVISION_X");
  // One item sets both directions: the y count copies the x count.
  geo.ELEMENTS_PER_DIVISION_Y = geo.ELEMENTS_PER_DIVISION_X;
  d.MOLECULE_FACTOR = r.read_r("MOLECULE_FACTOR");
  r.say("The initial number of molecules is changed by a factor of", d.MOLECULE_FACTOR);
  r.require_positive(d.MOLECULE_FACTOR, "MOLECULE_FACTOR");
  // The time step is the mean collision or transit time divided by these.
  d.MOVES_PER_COLLISION_TIME = r.read_i("MOVES_PER_COLLISION_TIME");
  r.say("The number of moves in a mean collision time is", d.MOVES_PER_COLLISION_TIME);
  r.require_at_least(d.MOVES_PER_COLLISION_TIME, 1, "MOVES_PER_COLLISION_TIME");
  d.MOVES_PER_TRANSIT_TIME = r.read_i("MOVES_PER_TRANSIT_TIME");
  r.say("The number of moves in a mean transit time is", d.MOVES_PER_TRANSIT_TIME);
  r.require_at_least(d.MOVES_PER_TRANSIT_TIME, 1, "MOVES_PER_TRANSIT_TIME");
  d.SAMPLING_INTERVAL_FACTOR = r.read_r("SAMPLING_INTERVAL_FACTOR");
  r.say("The standard sampling interval is changed by a factor of", d.SAMPLING_INTERVAL_FACTOR);
  r.require_positive(d.SAMPLING_INTERVAL_FACTOR, "SAMPLING_INTERVAL_FACTOR");
  d.OUTPUT_INTERVAL_FACTOR = r.read_r("OUTPUT_INTERVAL_FACTOR");
  r.say("The standard output interval is changed by a factor of", d.OUTPUT_INTERVAL_FACTOR);
  r.require_positive(d.OUTPUT_INTERVAL_FACTOR, "OUTPUT_INTERVAL_FACTOR");
  // STEADY_FLOW is read by read_sides_and_parameters before this function is called.
  if (d.STEADY_FLOW == 0) {
    d.TIME_AVERAGE_FRACTION = r.read_r("TIME_AVERAGE_FRACTION");
    r.say("A time average is taken over the last", d.TIME_AVERAGE_FRACTION, " of the sampling interval");
    // An average over no time would make the sampling interval 0.
    r.require_real(d.TIME_AVERAGE_FRACTION > 0.0f && d.TIME_AVERAGE_FRACTION <= 1.0f, d.TIME_AVERAGE_FRACTION,
                   "TIME_AVERAGE_FRACTION", "IT MUST LIE ABOVE 0 AND AT MOST 1");
  } else {
    // Steady sampling averages over the whole interval.
    d.TIME_AVERAGE_FRACTION = 1.0f;
  }
  if (weighted) {
    d.DELAY_BUFFER_FACTOR = r.read_r("DELAY_BUFFER_FACTOR");
    r.say("The duplication delay buffer is changed by the factor", d.DELAY_BUFFER_FACTOR);
    r.require_not_negative(d.DELAY_BUFFER_FACTOR, "DELAY_BUFFER_FACTOR");  // 0: the smallest buffer
  }
  d.CONTINUOUS_INDEXING = r.read_i("CONTINUOUS_INDEXING");
  if (d.CONTINUOUS_INDEXING == 0) r.say("Normal indexing is employed");
  if (d.CONTINUOUS_INDEXING == 1) r.say("Continuous indexing is employed");
  r.require_code(d.CONTINUOUS_INDEXING, {0, 1}, "CONTINUOUS_INDEXING");
  // Read and dropped only so that the items after it are read in their places.
  if (r.before_3_8()) r.read_i("OBSOLETE_INTEGER");  // an item of old versions, not used
  // For older data sets the option is not read and keeps whatever value it held; option 0 says
  // nothing but is accepted.
  if (r.from_3_3()) {
    d.NEAREST_NEIGHBOR_OPTION = r.read_i("NEAREST_NEIGHBOR_OPTION");
    if (d.NEAREST_NEIGHBOR_OPTION == 2)
      r.say("Employ nearest neighbor collisions unless there are radial weighting factors");
    if (d.NEAREST_NEIGHBOR_OPTION == 1) r.say("Nearest neighbor collisions are not employed for any flow");
    r.require_code(d.NEAREST_NEIGHBOR_OPTION, {0, 1, 2}, "NEAREST_NEIGHBOR_OPTION");
  }
}

}  // namespace

// Reads the tail of the data set in the order of its items: the sides, the initial state, the
// file-molecules flag, the secondary stream, the sampling type, then either the standard
// parameters or the read ones. The calls have to keep this order.
void read_sides_and_parameters(DataReader& r) {
  DataSet& d = DATA_SET;
  read_sides(r);

  d.INITIAL_STATE = r.read_i("INITIAL_STATE");
  if (d.INITIAL_STATE == 1) r.say("The stream is the initial state of the flow");
  if (d.INITIAL_STATE == 2) r.say("The initial state of the flow is a vacuum");
  r.require_code(d.INITIAL_STATE, {1, 2}, "INITIAL_STATE");
  // Read only when the flag is still 0 and the data set is version 3.7 or later; a flag already
  // set keeps its value and no item is read.
  if (d.FILE_MOLECULES_FLAG == 0 && r.from_3_7()) {
    d.FILE_MOLECULES_FLAG = r.read_i("FILE_MOLECULES_FLAG");
    if (d.FILE_MOLECULES_FLAG == 0) r.say("No molecules enter from a DSMIF.DAT file");
    if (d.FILE_MOLECULES_FLAG == 1) r.say("Molecules enter from a DSMIF.DAT file");
    r.require_code(d.FILE_MOLECULES_FLAG, {0, 1}, "FILE_MOLECULES_FLAG");
  }
  read_secondary_stream(r);

  // Any nonzero value counts as steady, both in this message and in read_altered_parameters.
  d.STEADY_FLOW = r.read_i("STEADY_FLOW");
  r.say(d.STEADY_FLOW == 0 ? "The sampling is for an unsteady flow" : "The sampling is for an eventual steady flow");
  d.CUSTOM_PARAMETERS = r.read_i("CUSTOM_PARAMETERS");
  r.say(d.CUSTOM_PARAMETERS == 0 ? "The calculation employs the standard computational parameters"
                                 : "The computational variables may be altered");
  r.require_code(d.CUSTOM_PARAMETERS, {0, 1}, "CUSTOM_PARAMETERS");
  if (d.CUSTOM_PARAMETERS == 0) {
    // The standard parameters; the indexing and nearest-neighbour choices keep their values.
    d.TIME_AVERAGE_FRACTION = d.STEADY_FLOW == 0 ? 0.5f : 1.0f;
    d.DELAY_BUFFER_FACTOR = 1.0f;
    d.MOLECULE_FACTOR = 1.0f;
    d.SAMPLING_INTERVAL_FACTOR = 1.0f;
    d.OUTPUT_INTERVAL_FACTOR = 1.0f;
    d.MOVES_PER_COLLISION_TIME = 5;
    d.MOVES_PER_TRANSIT_TIME = 2;
  } else {
    read_altered_parameters(r);
  }
}
