// The 37 counts, capacities and switches that head both programs' restart sets and size every
// other array of them, with the record member each one is: in the order of the console
// program's header (KYBO's header repeats SAMPLING_CELL_CAPACITY after ELEMENTS_PER_DIVISION_Y).
#pragma once

#include <array>
#include <cstdint>

#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

// The counts as a header holds them: 4-byte integers named as the counts, in file order.
struct RestartHeader {
  // The fields are declared in the order of restart_counts(), which is the header's file order. A
  // count added here needs its entry there at the same place, and kRestartCounts raised with it.
  int32_t NUM_SURFACES = 0;
  int32_t MAX_SURFACE_POINTS = 0;
  int32_t NUM_SPECIES = 0;
  int32_t TOTAL_POINTS = 0;
  int32_t NUM_LINES = 0;
  int32_t NUM_SIDE_ENTRIES = 0;
  int32_t NUM_X_DIVISIONS = 0;
  int32_t NUM_Y_DIVISIONS = 0;
  int32_t NUM_SFE = 0;
  int32_t SAMPLING_CELL_CAPACITY = 0;
  int32_t NUM_BOUNDARY_LOOPS = 0;
  int32_t NUM_BOUNDARY_POINTS = 0;
  // The number of molecule slots: every per-molecule item (PP, PT, PV, IP, IPC, VIB_LEVEL) is
  // sized by it, not by the molecules in use.
  int32_t MNM = 0;
  int32_t PV_DIM = 0;
  int32_t IP_DIM = 0;
  int32_t IPC_DIM = 0;
  int32_t IR_LENGTH = 0;
  int32_t IPS_SIZE = 0;
  int32_t ISCH_SIZE = 0;
  int32_t NUM_CUT_DIVISIONS = 0;
  int32_t MNSEG = 0;
  // Sizes the BUFFER_ items, which a set holds only when RADIAL_WEIGHTING is 1; DELAY_BUFFER_COPY
  // fills the buffer up to this many molecules and then replaces slots in it.
  int32_t DELAY_BUFFER_CAPACITY = 0;
  // A switch rather than a count: only the value 1 turns radial weighting on
  // (has_radial_weighting).
  int32_t RADIAL_WEIGHTING = 0;
  int32_t STEADY_FLOW = 0;
  // Zero means a gas without vibration, and the items conditioned on has_vibration are then absent
  // from the set.
  int32_t MAX_VIB_MODES = 0;
  int32_t DIM_REACTIONS = 0;
  int32_t DIM_SURFACE_REACTIONS = 0;
  int32_t DIM_THIRD_BODY_TABLES = 0;
  int32_t MAX_SURFACE_LINES = 0;
  int32_t NUM_SOLID_INTERVALS = 0;
  int32_t NUM_ENTRY_ELEMENTS = 0;
  int32_t ELEMENTS_PER_DIVISION_X = 0;
  int32_t ELEMENTS_PER_DIVISION_Y = 0;
  // Only 1 gives IRCELL COLLISION_CELL_CAPACITY elements; any other value gives it one.
  int32_t CONTINUOUS_INDEXING = 0;
  int32_t NONEQ_PARAMETER = 0;
  int32_t COLLISION_CELL_CAPACITY = 0;
  int32_t NUM_SOLID_GROUPS = 0;

  // Compares all 37 fields in declaration order.
  bool operator==(const RestartHeader&) const = default;
};

// One count: its name, its field in the header and the record member it is.
struct RestartCount {
  // Spelled as the header field's own name in every entry of restart_counts().
  const char* name;
  int32_t RestartHeader::*field;
  // A function returning the live record member, so counts held in different record structs share
  // one pointer type; the reference it returns can be read or written.
  int32_t& (*member)();
};

// Must equal both the number of fields and the entries of restart_counts(): fewer initializers
// would still compile, the rest value-initialized with null pointers that
// restart_header_from_records would call, while more would not compile.
inline constexpr int kRestartCounts = 37;

// Each (R, M) pair instantiates a separate function without state, which is why it converts to the
// plain pointer RestartCount::member holds; R must name an object with static storage to be a
// template argument.
template <auto& R, auto M>
int32_t& count_member() {
  return R.*M;
}

// Every entry is a string literal, a member pointer and a function address, all constant
// expressions, so the table can be built at compile time and held in a static constexpr array for
// count_items.
constexpr std::array<RestartCount, kRestartCounts> restart_counts() {
  using H = RestartHeader;
  return {{
      {"NUM_SURFACES", &H::NUM_SURFACES, count_member<SURFACE_DATA, &SurfaceData::NUM_SURFACES>},
      {"MAX_SURFACE_POINTS", &H::MAX_SURFACE_POINTS, count_member<SURFACE_DATA, &SurfaceData::MAX_SURFACE_POINTS>},
      {"NUM_SPECIES", &H::NUM_SPECIES, count_member<GAS_SPECIES, &GasSpecies::NUM_SPECIES>},
      {"TOTAL_POINTS", &H::TOTAL_POINTS, count_member<GEOMETRY, &Geometry::TOTAL_POINTS>},
      {"NUM_LINES", &H::NUM_LINES, count_member<GEOMETRY, &Geometry::NUM_LINES>},
      {"NUM_SIDE_ENTRIES", &H::NUM_SIDE_ENTRIES, count_member<GEOMETRY, &Geometry::NUM_SIDE_ENTRIES>},
      {"NUM_X_DIVISIONS", &H::NUM_X_DIVISIONS, count_member<GEOMETRY, &Geometry::NUM_X_DIVISIONS>},
      {"NUM_Y_DIVISIONS", &H::NUM_Y_DIVISIONS, count_member<GEOMETRY, &Geometry::NUM_Y_DIVISIONS>},
      {"NUM_SFE", &H::NUM_SFE, count_member<GEOMETRY, &Geometry::NUM_SFE>},
      {"SAMPLING_CELL_CAPACITY", &H::SAMPLING_CELL_CAPACITY, count_member<CELLS, &Cells::SAMPLING_CELL_CAPACITY>},
      {"NUM_BOUNDARY_LOOPS", &H::NUM_BOUNDARY_LOOPS, count_member<GEOMETRY, &Geometry::NUM_BOUNDARY_LOOPS>},
      {"NUM_BOUNDARY_POINTS", &H::NUM_BOUNDARY_POINTS, count_member<GEOMETRY, &Geometry::NUM_BOUNDARY_POINTS>},
      {"MNM", &H::MNM, count_member<MOLECULES, &Molecules::MNM>},
      {"PV_DIM", &H::PV_DIM, count_member<MOLECULES, &Molecules::PV_DIM>},
      {"IP_DIM", &H::IP_DIM, count_member<MOLECULES, &Molecules::IP_DIM>},
      {"IPC_DIM", &H::IPC_DIM, count_member<MOLECULES, &Molecules::IPC_DIM>},
      {"IR_LENGTH", &H::IR_LENGTH, count_member<MOLECULES, &Molecules::IR_LENGTH>},
      {"IPS_SIZE", &H::IPS_SIZE, count_member<RUN_STATE, &RunState::IPS_SIZE>},
      {"ISCH_SIZE", &H::ISCH_SIZE, count_member<RUN_STATE, &RunState::ISCH_SIZE>},
      {"NUM_CUT_DIVISIONS", &H::NUM_CUT_DIVISIONS, count_member<GEOMETRY, &Geometry::NUM_CUT_DIVISIONS>},
      {"MNSEG", &H::MNSEG, count_member<GEOMETRY, &Geometry::MNSEG>},
      {"DELAY_BUFFER_CAPACITY", &H::DELAY_BUFFER_CAPACITY, count_member<MOLECULES, &Molecules::DELAY_BUFFER_CAPACITY>},
      {"RADIAL_WEIGHTING", &H::RADIAL_WEIGHTING, count_member<DATA_SET, &DataSet::RADIAL_WEIGHTING>},
      {"STEADY_FLOW", &H::STEADY_FLOW, count_member<DATA_SET, &DataSet::STEADY_FLOW>},
      {"MAX_VIB_MODES", &H::MAX_VIB_MODES, count_member<GAS_SPECIES, &GasSpecies::MAX_VIB_MODES>},
      {"DIM_REACTIONS", &H::DIM_REACTIONS, count_member<REACTION_TABLES, &ReactionTables::DIM_REACTIONS>},
      {"DIM_SURFACE_REACTIONS", &H::DIM_SURFACE_REACTIONS,
       count_member<REACTION_TABLES, &ReactionTables::DIM_SURFACE_REACTIONS>},
      {"DIM_THIRD_BODY_TABLES", &H::DIM_THIRD_BODY_TABLES,
       count_member<REACTION_TABLES, &ReactionTables::DIM_THIRD_BODY_TABLES>},
      {"MAX_SURFACE_LINES", &H::MAX_SURFACE_LINES, count_member<RUN_STATE, &RunState::MAX_SURFACE_LINES>},
      {"NUM_SOLID_INTERVALS", &H::NUM_SOLID_INTERVALS, count_member<SURFACE_DATA, &SurfaceData::NUM_SOLID_INTERVALS>},
      {"NUM_ENTRY_ELEMENTS", &H::NUM_ENTRY_ELEMENTS, count_member<SURFACE_DATA, &SurfaceData::NUM_ENTRY_ELEMENTS>},
      {"ELEMENTS_PER_DIVISION_X", &H::ELEMENTS_PER_DIVISION_X,
       count_member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION_X>},
      {"ELEMENTS_PER_DIVISION_Y", &H::ELEMENTS_PER_DIVISION_Y,
       count_member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION_Y>},
      {"CONTINUOUS_INDEXING", &H::CONTINUOUS_INDEXING, count_member<DATA_SET, &DataSet::CONTINUOUS_INDEXING>},
      {"NONEQ_PARAMETER", &H::NONEQ_PARAMETER, count_member<RUN_STATE, &RunState::NONEQ_PARAMETER>},
      {"COLLISION_CELL_CAPACITY", &H::COLLISION_CELL_CAPACITY, count_member<CELLS, &Cells::COLLISION_CELL_CAPACITY>},
      {"NUM_SOLID_GROUPS", &H::NUM_SOLID_GROUPS, count_member<SURFACE_DATA, &SurfaceData::NUM_SOLID_GROUPS>},
  }};
}

// The header of the records as they stand.
inline RestartHeader restart_header_from_records() {
  // Every field starts at 0 and is overwritten by the loop below.
  RestartHeader h;
  // Each entry copies its record member into its header field: the MNM entry sets h.MNM from
  // MOLECULES.MNM.
  for (const RestartCount& count : restart_counts()) h.*count.field = count.member();
  return h;
}
