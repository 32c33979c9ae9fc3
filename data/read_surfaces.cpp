// The surfaces inside the flow region: their counts and totals, then surface by surface the
// segments and the interval groups.

#include <limits>
#include <string>
#include <utility>

#include "common/memory.hpp"
#include "data/data_reader.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "data/surface_reading.hpp"
#include "geometry/geometry.hpp"

// Names a place for messages: surface_place(3, "SEGMENT", 2) gives "SURFACE 3 SEGMENT 2", and an
// empty part gives just "SURFACE 3".
std::string surface_place(int32_t S, std::string_view part, int32_t k) {
  std::string s = "SURFACE " + std::to_string(S);
  if (!part.empty()) s += " " + std::string(part) + " " + std::to_string(k);
  return s;
}

namespace {

// Sizes the line and interval arrays from totals already read, so it must follow the reading of
// NUM_LINES, NUM_SOLID_INTERVALS, NUM_ENTRY_ELEMENTS and the species and surface-reaction counts.
// Every allocation here gives the same message on failure.
void allocate_interval_arrays() {
  const SurfaceData& s = SURFACE_DATA;
  Geometry& g = GEOMETRY;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES, dsr = REACTION_TABLES.DIM_SURFACE_REACTIONS;
  const char* group6 = "PROGRAM COULD NOT ALLOCATE LINE SEGMENTS";
  allocate_or_stop(g.LINE_INT, group6, 5, g.NUM_LINES);
  allocate_or_stop(g.LINE_REAL, group6, 8, g.NUM_LINES);
  // The same record as s, taken non-const for the arrays it receives.
  SurfaceData& w = SURFACE_DATA;
  allocate_or_stop(w.ENTRY_CODES, group6, 3, s.NUM_ENTRY_ELEMENTS);
  allocate_or_stop(w.ENTRY_PROPS, group6, 9, s.NUM_ENTRY_ELEMENTS);
  allocate_or_stop(w.ENTRY_SPECIES_PROPS, group6, 7, ns, s.NUM_ENTRY_ELEMENTS);
  allocate_or_stop(w.SOLID_INTERVAL_PROPS, group6, 5, s.NUM_SOLID_INTERVALS);
  allocate_or_stop(w.SOLID_SPECIES_PROPS, group6, 9, ns, s.NUM_SOLID_INTERVALS);
  allocate_or_stop(w.SURF_REACTION_PROB, group6, dsr, s.NUM_SOLID_INTERVALS);
  allocate_or_stop(w.SOLID_INTERVAL_CODES, group6, 2, s.NUM_SOLID_INTERVALS);
}

}  // namespace

// Reads the surface counts and totals, checks them against each other, allocates, then reads each
// surface's segments and groups. Counters shared across all surfaces must end equal to the
// declared totals. With no surfaces it returns before allocating anything.
void read_surfaces(DataReader& r) {
  SurfaceData& s = SURFACE_DATA;
  Geometry& g = GEOMETRY;
  s.NUM_SURFACES = r.read_i("NUM_SURFACES");
  r.say("There are", s.NUM_SURFACES, " separate surfaces");
  r.require_at_least(s.NUM_SURFACES, 0, "NUM_SURFACES");
  if (s.NUM_SURFACES == 0) return;

  const char* group5 = "PROGRAM COULD NOT ALLOCATE NUMBER OF SURFACES";
  allocate_or_stop(s.SURFACE_POINT_COUNT, group5, s.NUM_SURFACES);
  allocate_or_stop(s.SURFACE_INFO, group5, 3, s.NUM_SURFACES);
  allocate_or_stop(g.SURFACE_LINES, group5, 2, s.NUM_SURFACES);

  // Totals in 64 bits: they must fit the 4-byte counts of the geometry.
  int64_t points = 0, lines = 0;
  int32_t largest = 0;
  for (int32_t S = 1; S <= s.NUM_SURFACES; ++S) {
    const int32_t count = s.SURFACE_POINT_COUNT(S) = r.read_i(indexed("SURFACE_POINT_COUNT", S));
    r.say("The number of points on surface", S, " is", count);
    r.require_at_least(count, 2, indexed("SURFACE_POINT_COUNT", S));  // at least one line interval
    // A surface of n points has n - 1 line intervals: surfaces of 5 and 3 points give 8 points, 6
    // lines and a largest count of 5.
    points += count;
    lines += count - 1;
    if (count > largest) largest = count;
  }
  // Lines are always fewer than points, so this one check covers both casts.
  if (points > std::numeric_limits<int32_t>::max()) r.refuse("THE SURFACES HOLD MORE POINTS THAN AN INTEGER COUNTS");
  g.TOTAL_POINTS = static_cast<int32_t>(points);
  g.NUM_LINES = static_cast<int32_t>(lines);

  s.MAX_SURFACE_POINTS = r.read_i("MAX_SURFACE_POINTS");
  r.say("The maximum number of points on any surface is", s.MAX_SURFACE_POINTS);
  // MAX_SURFACE_POINTS sizes the first dimension of XSI and YSI, so it must hold the largest
  // surface.
  if (largest > s.MAX_SURFACE_POINTS)
    r.refuse("MAX_SURFACE_POINTS IS " + std::to_string(s.MAX_SURFACE_POINTS) + ", A SURFACE HAS " +
             std::to_string(largest) + " POINTS");
  s.NUM_SOLID_GROUPS = r.read_i("NUM_SOLID_GROUPS");
  r.say("The total number of solid surface groups is", s.NUM_SOLID_GROUPS);
  r.require_at_least(s.NUM_SOLID_GROUPS, 0, "NUM_SOLID_GROUPS");
  s.NUM_SOLID_INTERVALS = r.read_i("NUM_SOLID_INTERVALS");
  r.say("The total number of solid surface intervals is", s.NUM_SOLID_INTERVALS);
  // At least as many solid intervals as solid groups, so each group can hold one.
  r.require_at_least(s.NUM_SOLID_INTERVALS, s.NUM_SOLID_GROUPS, "NUM_SOLID_INTERVALS");
  s.NUM_ENTRY_ELEMENTS = r.read_i("NUM_ENTRY_ELEMENTS");
  r.say("The total number of flow entry elements is", s.NUM_ENTRY_ELEMENTS);
  r.require_at_least(s.NUM_ENTRY_ELEMENTS, 0, "NUM_ENTRY_ELEMENTS");
  // Neither total can pass the number of line intervals; whether they add up to it is seen
  // once the groups have been read.
  for (auto [total, item] :
       {std::pair{s.NUM_SOLID_INTERVALS, "NUM_SOLID_INTERVALS"}, std::pair{s.NUM_ENTRY_ELEMENTS, "NUM_ENTRY_ELEMENTS"}})
    if (total > g.NUM_LINES)
      r.refuse(std::string(item) + " IS " + std::to_string(total) + ", THE SURFACES HAVE ONLY " +
               std::to_string(g.NUM_LINES) + " LINE INTERVALS");
  allocate_interval_arrays();

  SurfaceCounters c;
  for (int32_t S = 1; S <= s.NUM_SURFACES; ++S) {
    // Allocated once, on the first surface, after every count has been checked.
    if (S == 1) {
      const char* group7 = "PROGRAM COULD NOT ALLOCATE NUMBER OF POINTS";
      allocate_or_stop(s.XSI, group7, s.MAX_SURFACE_POINTS, s.NUM_SURFACES);
      allocate_or_stop(s.YSI, group7, s.MAX_SURFACE_POINTS, s.NUM_SURFACES);
    }
    read_segments(r, S);
    // c carries the solid group, solid interval and entry element counts from surface to surface.
    read_groups(r, S, c);
  }
  if (c.solid_group != s.NUM_SOLID_GROUPS)
    r.refuse("NUM_SOLID_GROUPS IS " + std::to_string(s.NUM_SOLID_GROUPS) + ", THE SURFACES HAVE " +
             std::to_string(c.solid_group) + " SOLID GROUPS");
  if (c.solid != s.NUM_SOLID_INTERVALS || c.entry != s.NUM_ENTRY_ELEMENTS)
    r.refuse("NUM_SOLID_INTERVALS AND NUM_ENTRY_ELEMENTS ARE " + std::to_string(s.NUM_SOLID_INTERVALS) + " AND " +
             std::to_string(s.NUM_ENTRY_ELEMENTS) + ", THE GROUPS HOLD " + std::to_string(c.solid) + " AND " +
             std::to_string(c.entry));
}
