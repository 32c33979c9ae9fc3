// The interval groups of a surface: consecutive line intervals that share their data, either
// solid walls (with their gas-surface interaction) or flow entry elements (entry lines with a
// gas of their own, or stream boundaries).

#include <string>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "data/data_reader.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "data/surface_reading.hpp"
#include "geometry/geometry.hpp"

namespace {

// Logs how many intervals the groups have claimed against how many the surface has, then ends the
// program; it is called on an overshoot inside the group loop and on a shortfall after it.
[[noreturn]] void interval_count_error(int64_t set, int32_t S, int32_t should) {
  const StopMessage message;
  diag("INCONSISTENT DATA");
  diag(static_cast<int32_t>(set), " INTERVALS HAVE BEEN SET ALONG SURFACE", S);
  diag("THIS SHOULD HAVE BEEN", should);
  stop_program(StopKind::error, "interval groups do not cover the surface");
}

// An accommodation coefficient is a fraction: the re-emission kernels take the square roots of
// it and of its complement to 1, so a value outside 0 to 1 (or not a number) is refused.
void require_accommodation(const DataReader& r, float value, const std::string& item) {
  // The test is written negated so that a NaN, which fails both comparisons, is refused along with
  // out-of-range values.
  if (!(value >= 0.0f && value <= 1.0f))
    r.refuse(item + " IS " + std::to_string(value) + ", AN ACCOMMODATION COEFFICIENT MUST LIE IN 0 TO 1");
}

void read_interaction_block(DataReader& r, int32_t type, int32_t L, int32_t I, const std::string& place) {
  SurfaceData& s = SURFACE_DATA;
  const std::string of = " OF " + place;
  if (type == 1)
    r.say("For all molecular species");
  else
    r.say("For interaction with species", L);
  const int32_t model = r.read_i("INTERACTION_MODEL" + of);
  // A model code of 0 is stored as -1 (diffuse); any other code, negative ones included, is stored
  // as +1 (CLL).
  if (model == 0) {
    s.SOLID_SPECIES_PROPS(SOLID_MODEL, L, I) = -1.0f;
    r.say("The gas-surface interaction is diffuse");
  } else {
    s.SOLID_SPECIES_PROPS(SOLID_MODEL, L, I) = 1.0f;
    r.say("The gas-surface interaction is based on the CLL model");
    s.SOLID_SPECIES_PROPS(SOLID_CLL_NORMAL, L, I) = r.read_r("NORMAL ENERGY ACCOMMODATION" + of);
    r.say("with normal energy accomm. coeff.", s.SOLID_SPECIES_PROPS(SOLID_CLL_NORMAL, L, I));
    require_accommodation(r, s.SOLID_SPECIES_PROPS(SOLID_CLL_NORMAL, L, I), "NORMAL ENERGY ACCOMMODATION" + of);
    s.SOLID_SPECIES_PROPS(SOLID_CLL_TANGENTIAL, L, I) = r.read_r("PARALLEL MOMENTUM ACCOMMODATION" + of);
    r.say("parallel momentum accomm. coeff.", s.SOLID_SPECIES_PROPS(SOLID_CLL_TANGENTIAL, L, I));
    require_accommodation(r, s.SOLID_SPECIES_PROPS(SOLID_CLL_TANGENTIAL, L, I), "PARALLEL MOMENTUM ACCOMMODATION" + of);
  }
  s.SOLID_SPECIES_PROPS(SOLID_ROT_ACCOM, L, I) = r.read_r("ROTATIONAL ENERGY ACCOMMODATION" + of);
  r.say("Rotational energy accomm. coeff.", s.SOLID_SPECIES_PROPS(SOLID_ROT_ACCOM, L, I));
  require_accommodation(r, s.SOLID_SPECIES_PROPS(SOLID_ROT_ACCOM, L, I), "ROTATIONAL ENERGY ACCOMMODATION" + of);
  // With no vibrational modes in the gas, no value is read and this element is not written here.
  if (GAS_SPECIES.MAX_VIB_MODES > 0) {
    s.SOLID_SPECIES_PROPS(SOLID_VIB_ACCOM, L, I) = r.read_r("VIBRATIONAL ENERGY ACCOMMODATION" + of);
    r.say("Vibrational energy accomm. coeff.", s.SOLID_SPECIES_PROPS(SOLID_VIB_ACCOM, L, I));
    require_accommodation(r, s.SOLID_SPECIES_PROPS(SOLID_VIB_ACCOM, L, I), "VIBRATIONAL ENERGY ACCOMMODATION" + of);
  }
  s.SOLID_SPECIES_PROPS(SOLID_SPECULAR, L, I) = r.read_r("FRACTION OF SPECULAR REFLECTION" + of);
  r.say("The fraction of specular reflection is", s.SOLID_SPECIES_PROPS(SOLID_SPECULAR, L, I));
  r.require_fraction(s.SOLID_SPECIES_PROPS(SOLID_SPECULAR, L, I), "FRACTION OF SPECULAR REFLECTION" + of);
  s.SOLID_SPECIES_PROPS(SOLID_ADSORBED, L, I) = r.read_r("FRACTION ADSORBED" + of);
  r.say("The fraction adsorbed is", s.SOLID_SPECIES_PROPS(SOLID_ADSORBED, L, I));
  r.require_fraction(s.SOLID_SPECIES_PROPS(SOLID_ADSORBED, L, I), "FRACTION ADSORBED" + of);
  // Only a species-dependent group (type 2) has an outgas flux in the file; type 1 stores 0.
  if (type == 2) {
    s.SOLID_SPECIES_PROPS(SOLID_OUTGAS_FLUX, L, I) = r.read_r("OUTGAS MASS FLUX" + of);
    r.say("The outgas mass flux per unit time is", s.SOLID_SPECIES_PROPS(SOLID_OUTGAS_FLUX, L, I));
  } else {
    s.SOLID_SPECIES_PROPS(SOLID_OUTGAS_FLUX, L, I) = 0.0f;
  }
  // The carried-over fraction of an outgassed molecule always starts at zero.
  s.SOLID_SPECIES_PROPS(SOLID_OUTGAS_REMAINDER, L, I) = 0.0f;
}

// Reads the group's data once into its first solid interval, then copies it to the group's other
// intervals. The counters in c run on across groups and surfaces, so solid intervals and line
// intervals are numbered consecutively in file order.
void read_solid_group(DataReader& r, int32_t S, int32_t intervals, int32_t type, SurfaceCounters& c,
                      const std::string& place) {
  SurfaceData& s = SURFACE_DATA;
  Geometry& geo = GEOMETRY;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  r.say(type == 1 ? "The gas-surface interaction is species independent"
                  : "The gas-surface interaction is species dependent");
  // Both capacity checks run before any counter is advanced or any element is written. This keeps
  // the indices inside the arrays sized by NUM_SOLID_GROUPS and NUM_SOLID_INTERVALS.
  if (c.solid_group + 1 > s.NUM_SOLID_GROUPS)
    r.refuse(place + ": MORE SOLID GROUPS THAN NUM_SOLID_GROUPS " + std::to_string(s.NUM_SOLID_GROUPS));
  // The sum is widened to 64 bits so that a large group count cannot overflow before the
  // comparison.
  if (int64_t{c.solid} + intervals > s.NUM_SOLID_INTERVALS)
    r.refuse(place + ": MORE SOLID INTERVALS THAN NUM_SOLID_INTERVALS " + std::to_string(s.NUM_SOLID_INTERVALS));
  // Marks surface S as having at least one solid group.
  s.SURFACE_INFO(3, S) = 1;
  const int32_t group = ++c.solid_group;
  int32_t I = ++c.solid;
  int32_t line = ++c.line;
  // A positive LINE_INT(4) links the line interval to solid interval I, and
  // SOLID_INTERVAL_CODES(1) links back, so each side can find the other.
  geo.LINE_INT(4, line) = I;
  s.SOLID_INTERVAL_CODES(1, I) = line;
  s.SOLID_INTERVAL_CODES(2, I) = group;

  const std::string of = " OF " + place;
  const float tw = s.SOLID_INTERVAL_PROPS(WALL_TEMP, I) = r.read_r("WALL TEMPERATURE" + of);
  // Three cases: Tw = 300 gives a diffuse wall at 300 K, Tw = -250 an insulated wall with a
  // minimum of 250 K, and Tw = 0 a conducting wall.
  if (tw > 0.1f)
    r.say("Diffuse reflection at a temperature of", tw);
  else if (tw < -0.1f)
    r.say("Diffuse adiabatic of an insulated surface with a minimum temperature of", -tw);
  else
    r.say("Diffuse adiabatic of a perfectly (thermal) conducting surface at a temperature to be determined");
  // The file holds an emissivity only for a wall temperature below 1.0E-5; otherwise it is 0.
  s.SOLID_INTERVAL_PROPS(2, I) = tw < 1.0e-5f ? r.read_r("EMISSIVITY" + of) : 0.0f;
  // Tw = 0.05 counts as adiabatic here but lies above 1.0E-5, so no emissivity is read and 0 is
  // reported.
  if (tw <= 0.1f) r.say("and an emissivity of", s.SOLID_INTERVAL_PROPS(2, I));
  // The emissivity is checked even when it was set to 0 rather than read; 0 passes.
  r.require_fraction(s.SOLID_INTERVAL_PROPS(2, I), "EMISSIVITY" + of);
  s.SOLID_INTERVAL_PROPS(3, I) = r.read_r("IN-PLANE VELOCITY" + of);
  r.say("The in-plane velocity of the surface is", s.SOLID_INTERVAL_PROPS(3, I));
  r.require_speed(s.SOLID_INTERVAL_PROPS(3, I), "IN-PLANE VELOCITY" + of);
  // FLOW_GEOMETRY 0 (plane flow) reads a normal-to-plane velocity; any other value reads an
  // angular velocity.
  s.SOLID_INTERVAL_PROPS(4, I) =
      r.read_r(DATA_SET.FLOW_GEOMETRY == 0 ? "NORMAL-TO-PLANE VELOCITY" + of : "ANGULAR VELOCITY" + of);
  r.say(DATA_SET.FLOW_GEOMETRY == 0 ? "The normal-to-plane velocity of the surface is"
                                    : "The angular velocity of the surface is",
        s.SOLID_INTERVAL_PROPS(4, I));
  // An angular velocity (rad/s) is no speed; the surface speed it gives depends on the radius.
  if (DATA_SET.FLOW_GEOMETRY == 0) r.require_speed(s.SOLID_INTERVAL_PROPS(4, I), "NORMAL-TO-PLANE VELOCITY" + of);
  // An adiabatic wall starts at the stream temperature; the simulation finds its own.
  if (tw <= 0.1f) s.SOLID_INTERVAL_PROPS(WALL_ADIABATIC_TEMP, I) = DATA_SET.STREAM_TEMPERATURE;

  // A species-independent group reads one block, into species 1; a species-dependent group reads
  // one block per species.
  for (int32_t L = 1; L <= (type == 1 ? 1 : ns); ++L) read_interaction_block(r, type, L, I, place);
  // For a species-independent group, all nine properties of species 1 are copied to every other
  // species.
  if (type == 1)
    for (int32_t L = 2; L <= ns; ++L)
      for (int k = 1; k <= 9; ++k) s.SOLID_SPECIES_PROPS(k, L, I) = s.SOLID_SPECIES_PROPS(k, 1, I);
  // One probability per surface reaction is read for the group and stored on its first interval.
  for (int32_t K = 1; K <= REACTION_TABLES.NUM_SURFACE_REACTIONS; ++K) {
    s.SURF_REACTION_PROB(K, I) = r.read_r(indexed("SURF_REACTION_PROB", K) + of);
    r.say("The probability of surface reaction", K, " is", s.SURF_REACTION_PROB(K, I));
    r.require_fraction(s.SURF_REACTION_PROB(K, I), indexed("SURF_REACTION_PROB", K) + of);
  }

  // The remaining intervals copy from I - 1, which always belongs to the same group because the
  // counters are consecutive. For example, a group of 3 whose first solid interval is 5 fills
  // intervals 5, 6 and 7.
  for (int32_t j = 2; j <= intervals; ++j) {
    I = ++c.solid;
    line = ++c.line;
    geo.LINE_INT(4, line) = I;
    s.SOLID_INTERVAL_CODES(1, I) = line;
    s.SOLID_INTERVAL_CODES(2, I) = group;
    for (int k = 1; k <= 5; ++k) s.SOLID_INTERVAL_PROPS(k, I) = s.SOLID_INTERVAL_PROPS(k, I - 1);
    for (int32_t L = 1; L <= ns; ++L)
      for (int k = 1; k <= 9; ++k) s.SOLID_SPECIES_PROPS(k, L, I) = s.SOLID_SPECIES_PROPS(k, L, I - 1);
    for (int32_t K = 1; K <= REACTION_TABLES.NUM_SURFACE_REACTIONS; ++K)
      s.SURF_REACTION_PROB(K, I) = s.SURF_REACTION_PROB(K, I - 1);
  }
}

// Reads an entry line (type 3) or a stream boundary (type above 3) into the next entry element,
// then copies it to the group's other elements.
void read_entry_group(DataReader& r, int32_t intervals, int32_t type, SurfaceCounters& c, const std::string& place) {
  SurfaceData& s = SURFACE_DATA;
  const DataSet& d = DATA_SET;
  const GasSpecies& gas = GAS_SPECIES;
  // As for solid groups, capacity is checked before any counter advances.
  if (int64_t{c.entry} + intervals > s.NUM_ENTRY_ELEMENTS)
    r.refuse(place + ": MORE ENTRY ELEMENTS THAN NUM_ENTRY_ELEMENTS " + std::to_string(s.NUM_ENTRY_ELEMENTS));
  int32_t E = ++c.entry;
  int32_t line = ++c.line;
  // The negative sign tells LINE_INT(4) users that the line interval is an entry element rather
  // than a solid interval.
  GEOMETRY.LINE_INT(4, line) = -E;
  s.ENTRY_CODES(1, E) = line;
  s.ENTRY_CODES(2, E) = 0;

  const std::string of = " OF " + place;
  // An entry line has a gas of its own, without vibrational non-equilibrium; a stream
  // boundary takes the stream's gas.
  static const char* const kItem[5] = {"ENTRY U", "ENTRY V", "ENTRY W", "ENTRY TEMPERATURE", "ENTRY NUMBER DENSITY"};
  // Stream values in the same order as kItem and ENTRY_PROPS 1 to 5, used for a stream boundary.
  const float stream[5] = {d.STREAM_VELOCITY_X, d.STREAM_VELOCITY_Y, d.STREAM_VELOCITY_Z, d.STREAM_TEMPERATURE, d.FND};
  for (int k = 1; k <= 5; ++k) {
    // Only type 3 reads from the file; each item is read, reported and, for type 3, checked before
    // the next one is read.
    s.ENTRY_PROPS(k, E) = type == 3 ? r.read_r(kItem[k - 1] + of) : stream[k - 1];
    if (k == 1) r.say("The velocity component in the x direction is", s.ENTRY_PROPS(ENTRY_U, E));
    if (k == 2) r.say("The velocity component in the Y direction is", s.ENTRY_PROPS(ENTRY_V, E));
    if (k == 3) r.say("The velocity component in the Z direction is", s.ENTRY_PROPS(ENTRY_W, E));
    if (k == 4) {
      // An entry line's vibrational temperature equals its temperature, so its gas has no
      // vibrational non-equilibrium; a stream boundary takes the stream's vibrational temperature.
      s.ENTRY_PROPS(ENTRY_VIB_TEMP, E) = type == 3 ? s.ENTRY_PROPS(ENTRY_TEMP, E) : d.STREAM_VIB_TEMPERATURE;
      r.say("The gas temperature is", s.ENTRY_PROPS(ENTRY_TEMP, E));
      r.say("Any vibrational temperature is", s.ENTRY_PROPS(ENTRY_VIB_TEMP, E));
    }
    if (k == 5) r.say("The number density is", s.ENTRY_PROPS(5, E));
    // A stream boundary's values are the stream's, checked where they were read.
    if (type != 3) continue;
    const std::string item = kItem[k - 1] + of;
    if (k <= 3) r.require_speed(s.ENTRY_PROPS(k, E), item);
    if (k == 4) r.require_positive(s.ENTRY_PROPS(4, E), item);
    if (k == 5) r.require_not_negative(s.ENTRY_PROPS(5, E), item);
  }
  // Species fractions are read for an entry line and copied from the stream for a stream boundary.
  for (int32_t L = 1; L <= gas.NUM_SPECIES; ++L) {
    s.ENTRY_SPECIES_PROPS(ENTRY_FRACTION, L, E) =
        type == 3 ? r.read_r(indexed("ENTRY SPECIES FRACTION", L) + of) : gas.STREAM_FRACTION(L);
    r.say("The fraction of species", L, " is", s.ENTRY_SPECIES_PROPS(1, L, E));
    if (type == 3) r.require_fraction(s.ENTRY_SPECIES_PROPS(1, L, E), indexed("ENTRY SPECIES FRACTION", L) + of);
  }

  // Times at which the entry flow starts and stops, and what the interval is while stopped.
  s.ENTRY_PROPS(ENTRY_START, E) = 0.0f;
  // Defaults: start at 0, stop at 1.0e20, and a stopped state of 1 (vacuum). Stream boundaries,
  // and entry lines when from_3_6() is false, keep these values.
  s.ENTRY_PROPS(ENTRY_STOP, E) = 1.0e20f;
  s.ENTRY_CODES(3, E) = 1;
  if (type == 3) {
    // Start and stop times and the stopped state are in the file only when from_3_6() is true.
    if (r.from_3_6()) {
      s.ENTRY_PROPS(ENTRY_START, E) = r.read_r("ENTRY START TIME" + of);
      r.say("The flow commences at time", s.ENTRY_PROPS(ENTRY_START, E));
      s.ENTRY_PROPS(ENTRY_STOP, E) = r.read_r("ENTRY STOP TIME" + of);
      r.say("The flow ceases at time", s.ENTRY_PROPS(ENTRY_STOP, E));
      s.ENTRY_CODES(3, E) = r.read_i("ENTRY STOPPED STATE" + of);
    } else {
      r.say("The flow commences at time", s.ENTRY_PROPS(ENTRY_START, E));
      r.say("The flow ceases at time", s.ENTRY_PROPS(ENTRY_STOP, E));
    }
    r.say(s.ENTRY_CODES(3, E) == 0 ? "The interval is a plane of symmetry when the flow is stopped"
                                   : "The interval is a vacuum when the flow is stopped");
    // Only type 3 times pass through scaled(); a stream boundary keeps 0 and 1.0e20 as set above.
    s.ENTRY_PROPS(ENTRY_START, E) = r.scaled(s.ENTRY_PROPS(ENTRY_START, E), "ENTRY START TIME" + of);
    s.ENTRY_PROPS(ENTRY_STOP, E) = r.scaled(s.ENTRY_PROPS(ENTRY_STOP, E), "ENTRY STOP TIME" + of);
  }

  // Later elements copy the first element's codes, properties and species fractions but get their
  // own line interval.
  for (int32_t j = 2; j <= intervals; ++j) {
    E = ++c.entry;
    line = ++c.line;
    GEOMETRY.LINE_INT(4, line) = -E;
    s.ENTRY_CODES(1, E) = line;
    s.ENTRY_CODES(2, E) = 0;
    s.ENTRY_CODES(3, E) = s.ENTRY_CODES(3, E - 1);
    for (int k = 1; k <= 9; ++k) s.ENTRY_PROPS(k, E) = s.ENTRY_PROPS(k, E - 1);
    for (int32_t L = 1; L <= gas.NUM_SPECIES; ++L)
      s.ENTRY_SPECIES_PROPS(ENTRY_FRACTION, L, E) = s.ENTRY_SPECIES_PROPS(ENTRY_FRACTION, L, E - 1);
  }
}

}  // namespace

// A surface with P points has P - 1 intervals, and its groups must cover them exactly. For
// example, 5 points give 4 intervals, which groups of 3 and 1 fill. Types 1 and 2 are solid groups
// and types of 3 or more are entry groups; the counters in c carry numbering over from earlier
// surfaces.
void read_groups(DataReader& r, int32_t S, SurfaceCounters& c) {
  const int32_t intervals = SURFACE_DATA.SURFACE_POINT_COUNT(S) - 1;
  const int32_t groups = r.read_i("GROUP_COUNT OF " + surface_place(S));
  r.say(" The data on the", intervals, " intervals is in", groups, " groups");
  // Zero groups passes this check but then meets the count check only for a surface of a single
  // point.
  r.require_at_least(groups, 0, "GROUP_COUNT OF " + surface_place(S));
  int64_t set = 0;  // intervals given to the groups so far
  for (int32_t g = 1; g <= groups; ++g) {
    const std::string place = surface_place(S, "GROUP", g);
    const int32_t n = r.read_i("GROUP_INTERVALS OF " + place);
    const int32_t type = r.read_i("GROUP_TYPE OF " + place);
    // A type of 0 or below is reported nowhere and is refused two lines below.
    if (type == 1 || type == 2) r.say("Group", g, " is a solid surface containing", n, " intervals");
    if (type == 3) r.say("Group", g, " is an entry line containing", n, " intervals");
    if (type > 3) r.say("Group", g, " is a stream boundary containing", n, " intervals");
    r.require_at_least(n, 1, "GROUP_INTERVALS OF " + place);
    r.require_at_least(type, 1, "GROUP_TYPE OF " + place);
    // Groups that run past the end of the surface would take the next surface's intervals.
    set += n;
    // The overshoot is caught before the group is read, so no group writes past its surface's line
    // intervals. For example, 4 intervals with groups of 3 and 2 stop at the second group with a
    // total of 5.
    if (set > intervals) interval_count_error(set, S, intervals);
    if (type <= 2)
      read_solid_group(r, S, n, type, c, place);
    else
      read_entry_group(r, n, type, c, place);
  }
  // A shortfall shows only after every group has been read. For example, a single group of 3 on a
  // 4-interval surface stops here with 3.
  if (set != intervals) interval_count_error(set, S, intervals);
}
