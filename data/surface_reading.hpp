// The parts of the reading of the surfaces: their points from the segments, and the data of
// their interval groups.
#pragma once

#include <cstdint>
#include <string>

#include "data/data_reader.hpp"

// Running numbers over all surfaces, each the last one given out.
struct SurfaceCounters {
  int32_t line = 0;         // line interval
  int32_t solid = 0;        // solid interval
  int32_t solid_group = 0;  // solid group
  int32_t entry = 0;        // entry element
};

// Reads the segments of surface S and places its points in XSI and YSI.
void read_segments(DataReader& r, int32_t S);
// Reads the interval groups of surface S and fills the data of its intervals.
void read_groups(DataReader& r, int32_t S, SurfaceCounters& c);

// "SURFACE 2 SEGMENT 3" and the like, for the items named in messages.
std::string surface_place(int32_t S, std::string_view part = {}, int32_t k = 0);
