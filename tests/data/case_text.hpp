// A small valid data set (version 3.8, plane flow, one monatomic species, one surface of two
// straight intervals) whose lines carry a label after their value. The reader drops the rest
// of each line, so the labels cost nothing; tests replace labelled lines to make the case
// they need.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>

inline const char* const kBaseCase = R"(3 major
8 minor
10 megabytes
0 geometry
-20 xmin
20 xmax
-20 ymin
20 ymax
1.0 fraction
1.0 density_ratio
1 species
0 vib_modes
0 reactions
0 surface_reactions
3.595E-10 diameter
273.0 ref_temp
0.74 power_law
1.0 vss
6.63E-26 mass
0 rot
1.0E20 fnd
300.0 temperature
1000.0 vx
0.0 vy
0.0 vz
1.0 stream_fraction
1 surfaces
3 points
3 max_points
1 solid_groups
2 solid_intervals
0 entry_elements
1 segments
1 type
0.0, 0.0 start
1.0, 1.0 end
2 intervals
1 groups
2 group_intervals
1 group_type
300.0 wall_temperature
0.0 in_plane
0.0 normal
0 model
1.0 rot_accom
0.0 specular
0.0 adsorbed
3 side_1
3 side_2
2 side_3
3 side_4
1 initial_state
0 file_flag
0 secondary
1 steady
0 custom
)";

// The text with the line labelled `label` replaced by `lines` (empty: the line goes).
inline std::string with(std::string text, const std::string& label, const std::string& lines) {
  std::istringstream in(text);
  std::string out, line;
  bool found = false;
  while (std::getline(in, line)) {
    const size_t blank = line.find_last_of(' ');
    if (blank != std::string::npos && line.substr(blank + 1) == label) {
      found = true;
      if (!lines.empty()) out += lines + "\n";
    } else {
      out += line + "\n";
    }
  }
  if (!found) throw std::logic_error("no line labelled " + label);
  return out;
}

// The text without its surface: no surfaces, and none of the surface's lines.
inline std::string without_surfaces(const std::string& text) {
  std::string out = with(text, "surfaces", "0 surfaces");
  for (const char* label : {"points",
                            "max_points",
                            "solid_groups",
                            "solid_intervals",
                            "entry_elements",
                            "segments",
                            "type",
                            "start",
                            "end",
                            "intervals",
                            "groups",
                            "group_intervals",
                            "group_type",
                            "wall_temperature",
                            "in_plane",
                            "normal",
                            "model",
                            "rot_accom",
                            "specular",
                            "adsorbed"})
    out = with(out, label, "");
  return out;
}

// A small case that runs in a fraction of a second and has a surface: demonstration case 9
// (argon at Mach 10 past a cylinder, the half above its plane of symmetry y = 0) with a memory
// target of 1 megabyte and its half cylinder cut into 12 intervals.
inline const char* const kSmallCylinderCase = R"(3 major
7 minor
1 megabytes
0 geometry
-0.2 xmin
0.65 xmax
0.0 ymin
0.4 ymax
0.8 fraction
1.0 density_ratio
1 species
0 vib_modes
0 reactions
0 surface_reactions
3.595E-10 diameter
1000.0 ref_temp
0.74 power_law
1.0 vss
6.63E-26 mass
0 rot
4.247E20 fnd
200.0 temperature
2634.1 vx
0.0 vy
0.0 vz
1.0 stream_fraction
1 surfaces
13 points
13 max_points
1 solid_groups
12 solid_intervals
0 entry_elements
1 segments
-2 type
0.1524, 0.0 centre
0.3048, 0.0 start
0.0, 0.0 end
12 intervals
1 groups
12 group_intervals
1 group_type
500.0 wall_temperature
0.0 in_plane
0.0 normal
0 model
1.0 rot_accom
0.0 specular
0.0 adsorbed
3 side_1
3 side_2
2 side_3
3 side_4
1 initial_state
0 file_flag
0 secondary
1 steady
0 custom
)";

// Argon at rest in a closed channel: planes of symmetry at x = 0 and along both sides y = 0 and
// y = 0.05 m, and at x = 0.1013 m a wall across the whole channel (one straight surface of 10
// equal intervals, the flow on its upstream side; the region beyond it is not in the flow). The
// stream has no velocity, so the wall's force per unit span is the gas pressure n k T times its
// height, 0.2589 N/m. An unsteady flow with short output intervals (about 40 in 400 steps); 6000
// molecules at a memory target of 1 megabyte.
inline const char* const kWallInGasAtRestCase = R"(3 major
8 minor
1 megabytes
0 geometry
0.0 xmin
0.12 xmax
0.0 ymin
0.05 ymax
0.84 fraction
1.0 density_ratio
1 species
0 vib_modes
0 reactions
0 surface_reactions
4.17E-10 diameter
273.0 ref_temp
0.81 power_law
1.0 vss
6.63E-26 mass
0 rot
1.25E21 fnd
300.0 temperature
0.0 vx
0.0 vy
0.0 vz
1.0 stream_fraction
1 surfaces
11 points
11 max_points
1 solid_groups
10 solid_intervals
0 entry_elements
1 segments
1 type
0.1013, 0.05 start
0.1013, 0.0 end
10 intervals
1 groups
10 group_intervals
1 group_type
300.0 wall_temperature
0.0 in_plane
0.0 normal
0 model
1.0 rot_accom
0.0 specular
0.0 adsorbed
2 side_1
8 side_2
2 side_3
2 side_4
1 initial_state
0 file_flag
0 secondary
0 steady
1 custom
1.0 division_factor
10 elements_per_division
1.0 molecule_factor
5 moves_per_collision_time
2 moves_per_transit_time
0.4 sampling_factor
0.2 output_factor
0.5 time_average
0 continuous_indexing
0 nearest_neighbor
)";
