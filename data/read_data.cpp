/*
 * READ_DATA first drops every array of the earlier case, then reads the data set through one
 * DataReader in a fixed order (region, gas, surfaces, sides and parameters), and that reader also
 * writes the summary as it goes. Once the files are closed, it clears the vibrational modes of
 * species that do not rotate. It then sizes the reaction tables from the counts just read and
 * builds the lookup tables from the reader's reaction input. scale_radial_weighting_factor works
 * on RWF and the scaled Y_MAX, so it belongs after the sides are read.
 */
#include "data/read_data.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "common/stop.hpp"
#include "core/samples.hpp"
#include "data/data_reader.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/geometry.hpp"

namespace {

// Arrays of an earlier case go: every array of the case is allocated afresh from the counts of
// this file, and a case without surfaces has no surface arrays at all.
void release_case_arrays() {
  // The reset clears this count along with everything else, so it is saved here and put back at
  // the end.
  const int32_t keep_tables = REACTION_TABLES.NUM_THIRD_BODY_TABLES;
  GAS_SPECIES.reset();
  REACTION_TABLES.reset();
  SURFACE_DATA.reset();
  GEOMETRY.SURFACE_LINES.deallocate();
  GEOMETRY.LINE_INT.deallocate();
  GEOMETRY.LINE_REAL.deallocate();
  GEOMETRY.NUM_LINES = 0;
  GEOMETRY.TOTAL_POINTS = 0;
  SAMPLES.REACTION_COUNT.deallocate();
  SAMPLES.SURF_REACTION_COUNT.deallocate();
  // Read only when there are reactions; otherwise the count keeps its value.
  REACTION_TABLES.NUM_THIRD_BODY_TABLES = keep_tables;
}

}  // namespace

// Version, memory target, flow geometry, the flowfield limits, the numbers of divisions and the
// scale factor.
void read_region(DataReader& r) {
  DataSet& d = DATA_SET;
  d.DATA_VERSION_MAJOR = r.read_i("DATA_VERSION_MAJOR");
  r.say("The n in version number n.m is", d.DATA_VERSION_MAJOR);
  d.DATA_VERSION_MINOR = r.read_i("DATA_VERSION_MINOR");
  r.say("The m in version number n.m is", d.DATA_VERSION_MINOR);
  // The version is set before any later item because items such as DENSITY_RATIO_ESTIMATE are read
  // or skipped by r.from_3_4().
  r.set_version(d.DATA_VERSION_MAJOR, d.DATA_VERSION_MINOR);

  d.MEGABYTES_TARGET = r.read_i("MEGABYTES_TARGET");
  r.say("The approximate number of megabytes for the calculation is", d.MEGABYTES_TARGET);
  r.require_at_least(d.MEGABYTES_TARGET, 1, "MEGABYTES_TARGET");

  d.FLOW_GEOMETRY = r.read_i("FLOW_GEOMETRY");
  if (d.FLOW_GEOMETRY == 0) r.say("The flow is two-dimensional");
  if (d.FLOW_GEOMETRY == 1) r.say("The flow is axially symmetric");
  r.require_code(d.FLOW_GEOMETRY, {0, 1}, "FLOW_GEOMETRY");

  // Two-dimensional flow reads no RADIAL_WEIGHTING item. RWF gets its starting value of 10000 only
  // with weighting, and scale_radial_weighting_factor later reduces it.
  d.RADIAL_WEIGHTING = 0;
  if (d.FLOW_GEOMETRY == 1) {
    d.RADIAL_WEIGHTING = r.read_i("RADIAL_WEIGHTING");
    if (d.RADIAL_WEIGHTING == 0) r.say("There are no radial weighting factors");
    if (d.RADIAL_WEIGHTING == 1) r.say("There are radial weighting factors");
    r.require_code(d.RADIAL_WEIGHTING, {0, 1}, "RADIAL_WEIGHTING");
    if (d.RADIAL_WEIGHTING == 1) d.RWF = 10000.0f;
  }

  d.X_MIN = r.read_r("X_MIN");
  d.X_MAX = r.read_r("X_MAX");
  r.say("x limits of flowfield are", d.X_MIN, ",", d.X_MAX);
  d.Y_MIN = r.read_r("Y_MIN");
  d.Y_MAX = r.read_r("Y_MAX");
  r.say("y limits of flowfield are", d.Y_MIN, ",", d.Y_MAX);
  // The extents are taken before scaling. The negated tests also refuse a NaN or infinite
  // difference, for which a plain comparison would be false.
  const float dx = d.X_MAX - d.X_MIN;
  const float dy = d.Y_MAX - d.Y_MIN;
  if (!(dx > 0.0f && std::isfinite(dx))) r.refuse("X_MAX MUST EXCEED X_MIN");
  if (!(dy > 0.0f && std::isfinite(dy))) r.refuse("Y_MAX MUST EXCEED Y_MIN");

  d.FLOW_FRACTION = r.read_r("FLOW_FRACTION");
  r.say("The approximate fraction of the bounding rectangle occupied by flow is", d.FLOW_FRACTION);
  if (!(d.FLOW_FRACTION > 0.0f)) r.refuse("FLOW_FRACTION MUST BE ABOVE 0");
  d.DENSITY_RATIO_ESTIMATE = r.from_3_4() ? r.read_r("DENSITY_RATIO_ESTIMATE") : 1.0f;
  r.say("The estimated ratio of the average number density to the reference value is", d.DENSITY_RATIO_ESTIMATE);

  // Divisions from the unscaled extents: about 100 per megabyte and 1000 more, spread over the
  // flow part of the rectangle, in the ratio of its sides.
  Geometry& g = GEOMETRY;
  // In 64 bits, 100 times the megabytes cannot overflow. Example: 10 MB, FLOW_FRACTION 0.5 and
  // extents 2 by 1 give n = 2000 / 0.5 = 4000, so x gets trunc(sqrt(8000)) = 89 and y gets
  // trunc(sqrt(2000)) = 44, about n cells in all.
  const float n = static_cast<float>(100 * static_cast<int64_t>(d.MEGABYTES_TARGET) + 1000) / d.FLOW_FRACTION;
  if (!checked_trunc(std::sqrt(n * dx / dy), g.NUM_X_DIVISIONS) ||
      !checked_trunc(std::sqrt(n * dy / dx), g.NUM_Y_DIVISIONS))
    r.refuse("THE NUMBERS OF DIVISIONS FROM MEGABYTES_TARGET, FLOW_FRACTION AND THE LIMITS ARE BEYOND AN INTEGER");
  // A very elongated region can give a root below 2 on its short side, so each direction is held
  // to at least 2.
  g.NUM_X_DIVISIONS = std::max(g.NUM_X_DIVISIONS, 2);
  g.NUM_Y_DIVISIONS = std::max(g.NUM_Y_DIVISIONS, 2);
  diag("The number of divisions in the x direction is", g.NUM_X_DIVISIONS);
  diag("The number of divisions in the y direction is", g.NUM_Y_DIVISIONS);
  g.ELEMENTS_PER_DIVISION_X = 10;
  g.ELEMENTS_PER_DIVISION_Y = 10;

  // A small region is magnified so that lengths and times inside the calculation stay well
  // above the smallest 4-byte reals.
  d.SCALE_FACTOR = 1.0f;
  // Only the x extent decides whether to scale, but the smaller side sets the factor. Example:
  // extents 0.5 by 0.2 give 10 / 0.2 = 50, while 5 by 4 give 2.5, which is below 3 and so stays 1.
  if (dx < 10.0f) {
    d.SCALE_FACTOR = 10.0f / std::min(dx, dy);
    if (d.SCALE_FACTOR < 3.0f) d.SCALE_FACTOR = 1.0f;
  }
  // A side so small that 10 divided by it overflows makes the factor infinite.
  if (!std::isfinite(d.SCALE_FACTOR)) r.refuse("THE FLOWFIELD IS TOO SMALL FOR A SCALE FACTOR");
  diag("The Scale Factor is", d.SCALE_FACTOR);
  // The limits are scaled only after the divisions were taken from the unscaled extents.
  d.X_MIN = r.scaled(d.X_MIN, "X_MIN");
  d.X_MAX = r.scaled(d.X_MAX, "X_MAX");
  d.Y_MIN = r.scaled(d.Y_MIN, "Y_MIN");
  d.Y_MAX = r.scaled(d.Y_MAX, "Y_MAX");
}

void READ_DATA() {
  // This must run before any allocation below, so that every array of this case starts empty.
  release_case_arrays();
  DataReader r;
  read_region(r);
  read_gas(r);
  read_surfaces(r);
  read_sides_and_parameters(r);
  r.close_files();
  diag("The data summary KYBOD.TXT has been written");

  GasSpecies& gas = GAS_SPECIES;
  // read_species reads no modes for a species without rotational degrees of freedom, so its count
  // is forced to 0 here for the later code.
  for (int32_t L = 1; L <= gas.NUM_SPECIES; ++L)
    if (gas.SPECIES_ROT(ROT_DOF, L) == 0) gas.SPECIES_VIB_MODES(L) = 0;

  ReactionTables& t = REACTION_TABLES;
  // Each extent is at least 1, so the tables below exist even for a case without reactions.
  // DIM_SURFACE_REACTIONS was already set by read_gas.
  t.DIM_REACTIONS = t.NUM_REACTIONS != 0 ? t.NUM_REACTIONS : 1;
  t.DIM_THIRD_BODY_TABLES = t.NUM_THIRD_BODY_TABLES != 0 ? t.NUM_THIRD_BODY_TABLES : 1;
  const char* group8 = "PROGRAM COULD NOT ALLOCATE SPACE FOR REACTIONS, ERROR=";
  const int32_t ns = gas.NUM_SPECIES, dr = t.DIM_REACTIONS, dsr = t.DIM_SURFACE_REACTIONS;
  allocate_or_stop(t.REACTION_REAL6, group8, 6, dr);
  allocate_or_stop(t.REACTION_INT2_A, group8, 2, dr);
  allocate_or_stop(t.REACTION_INT2_B, group8, 2, dr);
  allocate_or_stop(SAMPLES.SURF_REACTION_COUNT, group8, dsr);
  allocate_or_stop(t.THIRD_BODY_FACTORS, group8, t.DIM_THIRD_BODY_TABLES, ns);
  allocate_or_stop(t.REACTION_PRODUCTS, group8, 2, dr, 2);
  allocate_or_stop(t.REACTION_PAIR_COUNT, group8, ns, ns);
  allocate_or_stop(t.REACTION_PAIR_LIST, group8, dr, ns, ns);
  allocate_or_stop(SAMPLES.REACTION_COUNT, group8, dr);
  const char* group9 = "PROGRAM COULD NOT ALLOCATE SPACE FOR SURFACE REACTIONS";
  allocate_or_stop(t.SURF_REACTION_SPECIES, group9, ns);
  allocate_or_stop(t.SURF_REACTION_LIST, group9, dsr, ns);
  // r.input holds reaction items only when NUM_REACTIONS > 0, and build_reaction_tables reads it
  // only in that case.
  build_reaction_tables(r.input);
}

bool scale_radial_weighting_factor() {
  DataSet& d = DATA_SET;
  if (d.RADIAL_WEIGHTING != 1) return false;
  constexpr int32_t kConstantPressure = 6;
  // The limit comes before the division. Example: RWF 10000 with a constant-pressure minimum-x
  // side becomes 100, and a scaled Y_MAX of 2 then gives 50.
  if (d.SIDE_CODE(1) == kConstantPressure && d.RWF > 100.0f) d.RWF = 100.0f;
  if (!(d.Y_MAX > 0.0f)) {
    // The logged value is divided back by the scale factor to show Y_MAX in the file's units,
    // unless that factor is not positive.
    diag("RADIAL WEIGHTING NEEDS A POSITIVE LARGEST RADIUS, BUT Y_MAX IS",
         d.SCALE_FACTOR > 0.0f ? d.Y_MAX / d.SCALE_FACTOR : d.Y_MAX);
    stop_program(StopKind::error, "radial weighting with Y_MAX not positive");
  }
  d.RWF = d.RWF / d.Y_MAX;
  return true;
}
