// The run arrays that a restart set holds, allocated from the counts of its header, for the
// readers of both programs' sets.
//
// The header is the counts as either program's set holds them (core/restart_counts.hpp). The
// arrays are allocated as one group, zero-filled, at the header's extents, each with the shape
// that the new run which wrote the set gave it: the species and the molecule store through the
// routines that the data set reader and the initial flow use (a gas without vibration keeps its
// table of modes and its mode arrays of no rows, though the set holds none of them), the delay
// buffer with radial weighting (RADIAL_WEIGHTING 1); then IRCELL by itself,
// (COLLISION_CELL_CAPACITY) with continuous indexing, else one element. The first failed
// allocation writes the group's line with its status and stops the program (it never goes on
// with a missing array). The caller has checked the header: every extent >= 0, sizes that fit.
#pragma once

#include <cstdint>
#include <new>

#include "common/memory.hpp"
#include "core/molecule_arrays.hpp"
#include "core/molecules.hpp"
#include "core/restart_counts.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/gas_arrays.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

// failing_allocation: a test seam that makes the k-th allocation fail as a full memory would
// (1 the first of the group; the last is IRCELL); 0 none.
inline void allocate_restart_arrays(const RestartHeader& h, int failing_allocation = 0) {
  const bool with_vibration = h.MAX_VIB_MODES > 0, with_weighting = h.RADIAL_WEIGHTING == 1;
  // The group's failure text as the program has always written it: radial weighting without
  // vibration puts two blanks after PROGRAM.
  const char* const group_message = with_weighting && !with_vibration ? "PROGRAM  COULD NOT ALLOCATE RESTART VARIABLES"
                                                                      : "PROGRAM COULD NOT ALLOCATE RESTART VARIABLES";
  int k = 0;
  auto allocate = [&](auto&& a, const char* message) {
    try {
      if (++k == failing_allocation) throw std::bad_alloc();
      a();
    } catch (const std::bad_alloc&) {
      allocation_failure(message);
    }
  };
  auto always = [&](auto&& a) { allocate(a, group_message); };

  // Species
  allocate_species_arrays(
      GAS_SPECIES, h.NUM_SPECIES, h.MAX_VIB_MODES,
      [&](SpeciesArrayGroup, auto& a, auto... extents) { always([&] { a.allocate(extents...); }); });
  always([&] { GAS_SPECIES.VMP.allocate(h.NUM_SPECIES); });
  // Reactions
  always([&] { REACTION_TABLES.REACTION_REAL6.allocate(6, h.DIM_REACTIONS); });
  always([&] { REACTION_TABLES.REACTION_INT2_A.allocate(2, h.DIM_REACTIONS); });
  always([&] { REACTION_TABLES.REACTION_INT2_B.allocate(2, h.DIM_REACTIONS); });
  always([&] { REACTION_TABLES.REACTION_PRODUCTS.allocate(2, h.DIM_REACTIONS, 2); });
  always([&] { REACTION_TABLES.REACTION_PAIR_COUNT.allocate(h.NUM_SPECIES, h.NUM_SPECIES); });
  always([&] { REACTION_TABLES.REACTION_PAIR_LIST.allocate(h.DIM_REACTIONS, h.NUM_SPECIES, h.NUM_SPECIES); });
  always([&] { REACTION_TABLES.THIRD_BODY_FACTORS.allocate(h.DIM_THIRD_BODY_TABLES, h.NUM_SPECIES); });
  always([&] { REACTION_TABLES.SURF_REACTION_IN.allocate(2, h.DIM_SURFACE_REACTIONS); });
  always([&] { REACTION_TABLES.SURF_REACTION_OUT.allocate(6, h.DIM_SURFACE_REACTIONS); });
  always([&] { REACTION_TABLES.SURF_REACTION_ENERGY.allocate(h.DIM_SURFACE_REACTIONS); });
  always([&] { REACTION_TABLES.SURF_REACTION_SPECIES.allocate(h.NUM_SPECIES); });
  always([&] { REACTION_TABLES.SURF_REACTION_LIST.allocate(h.DIM_SURFACE_REACTIONS, h.NUM_SPECIES); });
  // Surfaces and entry elements
  always([&] { SURFACE_DATA.SURFACE_POINT_COUNT.allocate(h.NUM_SURFACES); });
  always([&] { SURFACE_DATA.SURFACE_INFO.allocate(3, h.NUM_SURFACES); });
  always([&] { SURFACE_DATA.SOLID_INTERVAL_CODES.allocate(2, h.NUM_SOLID_INTERVALS); });
  always([&] { SURFACE_DATA.SOLID_INTERVAL_PROPS.allocate(5, h.NUM_SOLID_INTERVALS); });
  always([&] { SURFACE_DATA.SOLID_SPECIES_PROPS.allocate(9, h.NUM_SPECIES, h.NUM_SOLID_INTERVALS); });
  always([&] { SURFACE_DATA.SURF_REACTION_PROB.allocate(h.DIM_SURFACE_REACTIONS, h.NUM_SOLID_INTERVALS); });
  always([&] { SURFACE_DATA.ENTRY_CODES.allocate(3, h.NUM_ENTRY_ELEMENTS); });
  always([&] { SURFACE_DATA.ENTRY_PROPS.allocate(9, h.NUM_ENTRY_ELEMENTS); });
  always([&] { SURFACE_DATA.ENTRY_SPECIES_PROPS.allocate(7, h.NUM_SPECIES, h.NUM_ENTRY_ELEMENTS); });
  // Geometry
  always([&] { GEOMETRY.SURFACE_LINES.allocate(2, h.NUM_SURFACES); });
  always([&] { GEOMETRY.POINT_X.allocate(h.TOTAL_POINTS); });
  always([&] { GEOMETRY.POINT_Y.allocate(h.TOTAL_POINTS); });
  always([&] { GEOMETRY.POINT_SURFACE.allocate(h.TOTAL_POINTS); });
  always([&] { GEOMETRY.LINE_INT.allocate(5, h.NUM_LINES); });
  always([&] { GEOMETRY.LINE_REAL.allocate(8, h.NUM_LINES); });
  always([&] { GEOMETRY.DIVISION_STATE.allocate(6, h.NUM_Y_DIVISIONS, h.NUM_X_DIVISIONS); });
  always([&] { GEOMETRY.CUT_DIVISION.allocate(2, h.NUM_CUT_DIVISIONS); });
  always([&] { GEOMETRY.ISFE.allocate(h.NUM_SFE); });
  always([&] {
    GEOMETRY.ELEMENT_FLOW_FRACTION.allocate(h.NUM_CUT_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y, h.ELEMENTS_PER_DIVISION_X);
  });
  // A work list of the crossings set-up that no file holds: zero after a restore.
  always([&] { GEOMETRY.ICHECK.allocate(4 * int64_t{h.MNSEG}); });
  always([&] { GEOMETRY.BOUNDARY_POINTS.allocate(2, h.NUM_BOUNDARY_POINTS); });
  always([&] { GEOMETRY.BOUNDARY_LOOPS.allocate(2, h.NUM_BOUNDARY_LOOPS); });
  always([&] { GEOMETRY.SOLID_GROUP.allocate(3, h.NUM_SOLID_GROUPS); });
  always([&] { GEOMETRY.ENTR.allocate(10, h.NUM_SIDE_ENTRIES); });
  always([&] { GEOMETRY.ENTRY_SIDE_FLAG.allocate(h.NUM_SIDE_ENTRIES); });
  always([&] { GEOMETRY.SIDE_ENTRY_RATE.allocate(2, h.NUM_SPECIES, h.NUM_SIDE_ENTRIES); });
  always([&] { GEOMETRY.SIDE_ENTRY_FLUX.allocate(4, h.NUM_SPECIES, h.NUM_SIDE_ENTRIES); });
  // Cells (IRCELL follows the group by itself)
  always([&] { CELLS.CELL.allocate(7, h.SAMPLING_CELL_CAPACITY); });
  always([&] { CELLS.ICELL.allocate(2, h.SAMPLING_CELL_CAPACITY); });
  always([&] { CELLS.CCELL.allocate(11, h.COLLISION_CELL_CAPACITY); });
  always([&] { CELLS.ICCELL.allocate(4, h.COLLISION_CELL_CAPACITY); });
  always([&] { CELLS.CELL_TIME.allocate(h.COLLISION_CELL_CAPACITY); });
  always([&] {
    CELLS.NCFEL.allocate(h.NUM_Y_DIVISIONS, h.NUM_X_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y, h.ELEMENTS_PER_DIVISION_X);
  });
  always([&] {
    CELLS.NCCFEL.allocate(h.NUM_Y_DIVISIONS, h.NUM_X_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y, h.ELEMENTS_PER_DIVISION_X);
  });
  // Molecules
  allocate_molecule_store(MOLECULES, h.MNM, h.IR_LENGTH, h.MAX_VIB_MODES,
                          [&](auto& a, auto... extents) { always([&] { a.allocate(extents...); }); });
  always([&] { RUN_STATE.IPS.allocate(3, h.IPS_SIZE); });
  always([&] { RUN_STATE.ISCH.allocate(2, h.ISCH_SIZE); });
  always([&] { RUN_STATE.ISCH_B.allocate(2, h.ISCH_SIZE); });
  // The buffer's collision partners (BUFFER_IPC) are not part of the set: zero after a restore.
  if (with_weighting)
    allocate_delay_buffer_arrays(MOLECULES, h.DELAY_BUFFER_CAPACITY, h.MAX_VIB_MODES,
                                 [&](auto& a, auto... extents) { always([&] { a.allocate(extents...); }); });
  // Samples
  always([&] { SAMPLES.CS.allocate(Dim(0, 8 + h.MAX_VIB_MODES), h.SAMPLING_CELL_CAPACITY, h.NUM_SPECIES); });
  always([&] { SAMPLES.CELL_COLL_COUNT.allocate(h.SAMPLING_CELL_CAPACITY); });
  always([&] { SAMPLES.CELL_MOL_COUNT.allocate(h.SAMPLING_CELL_CAPACITY); });
  always([&] { SAMPLES.CELL_COLL_SEPARATION.allocate(h.SAMPLING_CELL_CAPACITY); });
  always([&] { SAMPLES.CELL_PROPS.allocate(Dim(0, 23), h.SAMPLING_CELL_CAPACITY); });
  always([&] { SAMPLES.CELL_SPECIES_PROPS.allocate(Dim(0, 11), h.SAMPLING_CELL_CAPACITY, h.NUM_SPECIES); });
  always([&] { SAMPLES.SURFACE_PLOT_DATA.allocate(Dim(0, 32 + h.NUM_SPECIES), h.NUM_SURFACES, h.MAX_SURFACE_LINES); });
  always([&] { SAMPLES.SURFACE_SAMPLE.allocate(Dim(0, 8), h.NUM_LINES, h.NUM_SPECIES, 2); });
  always([&] { SAMPLES.SURFACE_SAMPLE_B.allocate(6, h.NUM_LINES); });
  always([&] { SAMPLES.SURFACE_SAMPLE_C.allocate(2, h.NUM_LINES); });
  always([&] { SAMPLES.SURFACE_FORCE_SAMPLE.allocate(4, h.NUM_SURFACES, 2); });
  always([&] { SAMPLES.GROUP_SAMPLE.allocate(2, h.NUM_SOLID_GROUPS); });
  always([&] { SAMPLES.COLLISION_PAIR_COUNT.allocate(h.NUM_SPECIES, h.NUM_SPECIES); });
  always([&] { SAMPLES.REACTION_COUNT.allocate(h.DIM_REACTIONS); });
  always([&] { SAMPLES.SURF_REACTION_COUNT.allocate(h.DIM_SURFACE_REACTIONS); });

  allocate([&] { CELLS.IRCELL.allocate(h.CONTINUOUS_INDEXING == 1 ? h.COLLISION_CELL_CAPACITY : 1); },
           "PROGRAM COULD NOT ALLOCATE IRCELL");
}
