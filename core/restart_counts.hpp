// The 37 counts, capacities and switches that head both programs' restart sets and size every
// other array of them, with the record member each one is: in the order of the console
// program's header (KYBO's header repeats SAMPLING_CELL_CAPACITY after ELEMENTS_PER_DIVISION_Y).
//
// Header is either program's header type, a struct of 4-byte integers named as the counts.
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

template <typename Header>
struct RestartCount {
  const char* name;
  int32_t Header::*field;
  int32_t& (*member)();
};

inline constexpr int kRestartCounts = 37;

template <auto& R, auto M>
int32_t& count_member() {
  return R.*M;
}

template <typename Header>
constexpr std::array<RestartCount<Header>, kRestartCounts> restart_counts() {
  return {{
      {"NUM_SURFACES", &Header::NUM_SURFACES, count_member<SURFACE_DATA, &SurfaceData::NUM_SURFACES>},
      {"MAX_SURFACE_POINTS", &Header::MAX_SURFACE_POINTS, count_member<SURFACE_DATA, &SurfaceData::MAX_SURFACE_POINTS>},
      {"NUM_SPECIES", &Header::NUM_SPECIES, count_member<GAS_SPECIES, &GasSpecies::NUM_SPECIES>},
      {"TOTAL_POINTS", &Header::TOTAL_POINTS, count_member<GEOMETRY, &Geometry::TOTAL_POINTS>},
      {"NUM_LINES", &Header::NUM_LINES, count_member<GEOMETRY, &Geometry::NUM_LINES>},
      {"NUM_SIDE_ENTRIES", &Header::NUM_SIDE_ENTRIES, count_member<GEOMETRY, &Geometry::NUM_SIDE_ENTRIES>},
      {"NUM_X_DIVISIONS", &Header::NUM_X_DIVISIONS, count_member<GEOMETRY, &Geometry::NUM_X_DIVISIONS>},
      {"NUM_Y_DIVISIONS", &Header::NUM_Y_DIVISIONS, count_member<GEOMETRY, &Geometry::NUM_Y_DIVISIONS>},
      {"NUM_SFE", &Header::NUM_SFE, count_member<GEOMETRY, &Geometry::NUM_SFE>},
      {"SAMPLING_CELL_CAPACITY", &Header::SAMPLING_CELL_CAPACITY, count_member<CELLS, &Cells::SAMPLING_CELL_CAPACITY>},
      {"NUM_BOUNDARY_LOOPS", &Header::NUM_BOUNDARY_LOOPS, count_member<GEOMETRY, &Geometry::NUM_BOUNDARY_LOOPS>},
      {"NUM_BOUNDARY_POINTS", &Header::NUM_BOUNDARY_POINTS, count_member<GEOMETRY, &Geometry::NUM_BOUNDARY_POINTS>},
      {"MNM", &Header::MNM, count_member<MOLECULES, &Molecules::MNM>},
      {"PV_DIM", &Header::PV_DIM, count_member<MOLECULES, &Molecules::PV_DIM>},
      {"IP_DIM", &Header::IP_DIM, count_member<MOLECULES, &Molecules::IP_DIM>},
      {"IPC_DIM", &Header::IPC_DIM, count_member<MOLECULES, &Molecules::IPC_DIM>},
      {"IR_LENGTH", &Header::IR_LENGTH, count_member<MOLECULES, &Molecules::IR_LENGTH>},
      {"IPS_SIZE", &Header::IPS_SIZE, count_member<RUN_STATE, &RunState::IPS_SIZE>},
      {"ISCH_SIZE", &Header::ISCH_SIZE, count_member<RUN_STATE, &RunState::ISCH_SIZE>},
      {"NUM_CUT_DIVISIONS", &Header::NUM_CUT_DIVISIONS, count_member<GEOMETRY, &Geometry::NUM_CUT_DIVISIONS>},
      {"MNSEG", &Header::MNSEG, count_member<GEOMETRY, &Geometry::MNSEG>},
      {"DELAY_BUFFER_CAPACITY", &Header::DELAY_BUFFER_CAPACITY,
       count_member<MOLECULES, &Molecules::DELAY_BUFFER_CAPACITY>},
      {"RADIAL_WEIGHTING", &Header::RADIAL_WEIGHTING, count_member<DATA_SET, &DataSet::RADIAL_WEIGHTING>},
      {"STEADY_FLOW", &Header::STEADY_FLOW, count_member<DATA_SET, &DataSet::STEADY_FLOW>},
      {"MAX_VIB_MODES", &Header::MAX_VIB_MODES, count_member<GAS_SPECIES, &GasSpecies::MAX_VIB_MODES>},
      {"DIM_REACTIONS", &Header::DIM_REACTIONS, count_member<REACTION_TABLES, &ReactionTables::DIM_REACTIONS>},
      {"DIM_SURFACE_REACTIONS", &Header::DIM_SURFACE_REACTIONS,
       count_member<REACTION_TABLES, &ReactionTables::DIM_SURFACE_REACTIONS>},
      {"DIM_THIRD_BODY_TABLES", &Header::DIM_THIRD_BODY_TABLES,
       count_member<REACTION_TABLES, &ReactionTables::DIM_THIRD_BODY_TABLES>},
      {"MAX_SURFACE_LINES", &Header::MAX_SURFACE_LINES, count_member<RUN_STATE, &RunState::MAX_SURFACE_LINES>},
      {"NUM_SOLID_INTERVALS", &Header::NUM_SOLID_INTERVALS,
       count_member<SURFACE_DATA, &SurfaceData::NUM_SOLID_INTERVALS>},
      {"NUM_ENTRY_ELEMENTS", &Header::NUM_ENTRY_ELEMENTS, count_member<SURFACE_DATA, &SurfaceData::NUM_ENTRY_ELEMENTS>},
      {"ELEMENTS_PER_DIVISION_X", &Header::ELEMENTS_PER_DIVISION_X,
       count_member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION_X>},
      {"ELEMENTS_PER_DIVISION_Y", &Header::ELEMENTS_PER_DIVISION_Y,
       count_member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION_Y>},
      {"CONTINUOUS_INDEXING", &Header::CONTINUOUS_INDEXING, count_member<DATA_SET, &DataSet::CONTINUOUS_INDEXING>},
      {"NONEQ_PARAMETER", &Header::NONEQ_PARAMETER, count_member<RUN_STATE, &RunState::NONEQ_PARAMETER>},
      {"COLLISION_CELL_CAPACITY", &Header::COLLISION_CELL_CAPACITY,
       count_member<CELLS, &Cells::COLLISION_CELL_CAPACITY>},
      {"NUM_SOLID_GROUPS", &Header::NUM_SOLID_GROUPS, count_member<SURFACE_DATA, &SurfaceData::NUM_SOLID_GROUPS>},
  }};
}
