// Every item of the restart sets of both programs, each defined once: its name, its type, its
// element count from the header, the record member it carries and the condition under which it
// is present. Each program lists the items of its files in file order from these definitions
// (run/restart_items.hpp for KYBO, console/console_restart_items.hpp for the console program),
// so an item that both sets carry is the same in both.
//
// Arrays are carried whole at their allocated extents (molecule slots up to MNM, cells up to the
// capacities), first subscript fastest; their element counts are formed in 64 bits from the
// header and held at extent_product's cap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "common/array.hpp"
#include "common/restart_layout.hpp"
#include "core/molecules.hpp"
#include "core/restart_counts.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "output/display_state.hpp"

using RestartItem = HeaderSizedItem<RestartHeader>;

// The constant that closes the record files that end in a check (bytes 87 D6 12 00).
inline constexpr int32_t kCheckInteger = 1234567;

// Conditions of the sets, taken from the header.
inline bool has_vibration(const RestartHeader& h) { return h.MAX_VIB_MODES > 0; }
// Only the value 1 switches radial weighting on: any other value leaves out every BUFFER_ item and
// NMB, just as restart_arrays then allocates no delay buffer.
inline bool has_radial_weighting(const RestartHeader& h) { return h.RADIAL_WEIGHTING == 1; }
// Decides IRCELL's length through ircell_size; no item's presence depends on it.
inline bool has_continuous_indexing(const RestartHeader& h) { return h.CONTINUOUS_INDEXING == 1; }

namespace restart_item {

using H = RestartHeader;
// The element types by byte width: I1 is used only by VIB_LEVEL and BUFFER_VIB_LEVEL, and I8 only
// by COMPUTE_TIME_TOTAL.
inline constexpr ItemType I1 = ItemType::int8;
inline constexpr ItemType I4 = ItemType::int32;
inline constexpr ItemType I8 = ItemType::int64;
inline constexpr ItemType R4 = ItemType::float32;
inline constexpr ItemType R8 = ItemType::float64;

// Element counts in terms of header items.
inline int64_t one(const H&) { return 1; }
// fixed<K> is a count that no header changes: NEIGHBOR_LAYER_3 is 48 integers and NM_HISTORY 400
// reals in every set.
template <int64_t K>
int64_t fixed(const H&) {
  return K;
}
// times<K, A...> multiplies K by each header count that A names: times<2, MNM> with MNM 50000
// gives PP 100000 reals, and times<7, NS, NEE> with 5 species and 3 entry elements gives 105. K
// holds the fixed leading extent, or the product of the fixed extents where an array has more than
// one.
template <int64_t K, auto... A>
int64_t times(const H& h) {
  // Each 4-byte count is widened before extent_product multiplies, so REACTION_PAIR_LIST with 1000
  // reaction slots and 2000 species, 4E9 elements, is formed without the 32-bit product wrapping.
  return extent_product({K, int64_t{h.*A}...});
}
// Arrays whose first subscript starts at 0, and the element maps.
inline int64_t cs_size(const H& h) {
  // CS is allocated with its first subscript from 0 to 8 + MAX_VIB_MODES, so it has 9 +
  // MAX_VIB_MODES rows: with 2 modes, 4000 sampling cells and 5 species, 11 × 4000 × 5 = 220000
  // doubles. The 9 rows stay without vibration.
  return extent_product({9 + int64_t{h.MAX_VIB_MODES}, h.SAMPLING_CELL_CAPACITY, h.NUM_SPECIES});
}
// SURFACE_PLOT_DATA's first subscript runs from 0 to 32 + NUM_SPECIES: 5 species give 38 values
// per line, for MAX_SURFACE_LINES lines of each surface.
inline int64_t surface_plot_size(const H& h) {
  return extent_product({33 + int64_t{h.NUM_SPECIES}, h.NUM_SURFACES, h.MAX_SURFACE_LINES});
}
// NCFEL and NCCFEL are both allocated with these four extents, Y divisions first: 4 × 6 divisions
// of 3 × 3 elements give 216 integers each.
inline int64_t element_map_size(const H& h) {
  return extent_product({h.NUM_Y_DIVISIONS, h.NUM_X_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y, h.ELEMENTS_PER_DIVISION_X});
}
// One integer per element of each cut division only, matching ELEMENT_FLOW_FRACTION's allocation
// (NUM_CUT_DIVISIONS, ELEMENTS_PER_DIVISION_Y, ELEMENTS_PER_DIVISION_X).
inline int64_t flow_fraction_size(const H& h) {
  return extent_product({h.NUM_CUT_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y, h.ELEMENTS_PER_DIVISION_X});
}
// IRCELL has one element unless the run indexes continuously.
inline int64_t ircell_size(const H& h) {
  // Any CONTINUOUS_INDEXING other than 1 gives one element, the length restart_arrays gives IRCELL
  // then, so the item holds at least one integer in every set.
  return has_continuous_indexing(h) ? extent_product({h.COLLISION_CELL_CAPACITY}) : 1;
}

// Short names of the header items that size most arrays.
inline constexpr auto NS = &H::NUM_SPECIES;
// Each short name is a pointer to a RestartHeader field, usable as a template argument of times;
// counts that size only a few items are written out as &H:: where they are used.
inline constexpr auto MNM = &H::MNM;
inline constexpr auto SCC = &H::SAMPLING_CELL_CAPACITY;
inline constexpr auto CCC = &H::COLLISION_CELL_CAPACITY;
inline constexpr auto NL = &H::NUM_LINES;
inline constexpr auto NSURF = &H::NUM_SURFACES;
inline constexpr auto DR = &H::DIM_REACTIONS;
inline constexpr auto DSR = &H::DIM_SURFACE_REACTIONS;
inline constexpr auto DTB = &H::DIM_THIRD_BODY_TABLES;
inline constexpr auto MVM = &H::MAX_VIB_MODES;
inline constexpr auto NSE = &H::NUM_SIDE_ENTRIES;
inline constexpr auto NEE = &H::NUM_ENTRY_ELEMENTS;
inline constexpr auto NSI = &H::NUM_SOLID_INTERVALS;
// DBC appears only in BUFFER_ items, each conditioned on has_radial_weighting, so a
// DELAY_BUFFER_CAPACITY in a set without radial weighting sizes nothing.
inline constexpr auto DBC = &H::DELAY_BUFFER_CAPACITY;

// The first layer of the force sums, 4 values per surface.
inline MemberBytes force_sums_layer_1() {
  // SURFACE_FORCE_SAMPLE is allocated (4, NUM_SURFACES, 2); with the first subscript fastest, its
  // first layer is the leading 4 × NUM_SURFACES doubles of the storage, so the bytes start at
  // data().
  Array3<double>& a = SAMPLES.SURFACE_FORCE_SAMPLE;
  // The product of the first two extents, in doubles: 3 surfaces give 12 of the 24 doubles, 96
  // bytes. The size has to agree with the item's times<4, NSURF>.
  return {a.data(), static_cast<size_t>(a.extent(1) * a.extent(2)) * sizeof(double), R8};
}

// The molecules and the delay buffer (MOLECULES)
inline constexpr RestartItem PP{"PP", R4, times<2, MNM>, member<MOLECULES, &Molecules::PP>};
// 8-byte: DELAY_BUFFER_COPY forms a released molecule's PT from the 8-byte TIME and the stored
// BUFFER_PT.
inline constexpr RestartItem PT{"PT", R8, times<1, MNM>, member<MOLECULES, &Molecules::PT>};
// PV_DIM values per slot, PV_DIM varying fastest; DELAY_BUFFER_COPY moves the same PV_DIM values
// into and out of the buffer.
inline constexpr RestartItem PV{"PV", R4, times<1, &H::PV_DIM, MNM>, member<MOLECULES, &Molecules::PV>};
// IP_DIM and IPC_DIM integers per slot; DELAY_BUFFER_COPY indexes a released molecule by its IP(2)
// when CONTINUOUS_INDEXING is 1.
inline constexpr RestartItem IP{"IP", I4, times<1, &H::IP_DIM, MNM>, member<MOLECULES, &Molecules::IP>};
inline constexpr RestartItem IPC{"IPC", I4, times<1, &H::IPC_DIM, MNM>, member<MOLECULES, &Molecules::IPC>};
// Sized by IR_LENGTH alone, not by the molecule slots.
inline constexpr RestartItem IR{"IR", I4, times<1, &H::IR_LENGTH>, member<MOLECULES, &Molecules::IR>};
// One byte per mode and slot; absent when MAX_VIB_MODES is 0, where the store's mode array has no
// rows to carry.
inline constexpr RestartItem VIB_LEVEL{"VIB_LEVEL", I1, times<1, MVM, MNM>, member<MOLECULES, &Molecules::VIB_LEVEL>,
                                       has_vibration};
// DELAY_BUFFER_COPY raises NM and puts a released molecule at the new NM, growing the store first
// once NM has reached MNM.
inline constexpr RestartItem NM{"NM", I4, one, member<MOLECULES, &Molecules::NM>};
// The buffer items carry each molecule field that DELAY_BUFFER_COPY stores except the collision
// partners, which restart_arrays leaves zero after a restore; each is present only with radial
// weighting.
inline constexpr RestartItem BUFFER_PP{"BUFFER_PP", R4, times<2, DBC>, member<MOLECULES, &Molecules::BUFFER_PP>,
                                       has_radial_weighting};
inline constexpr RestartItem BUFFER_PV{"BUFFER_PV", R4, times<1, &H::PV_DIM, DBC>,
                                       member<MOLECULES, &Molecules::BUFFER_PV>, has_radial_weighting};
// Conditioned only on radial weighting: with weighting and MAX_VIB_MODES 0 the item is present
// with times<1, 0, DBC> = 0 elements.
inline constexpr RestartItem BUFFER_VIB_LEVEL{"BUFFER_VIB_LEVEL", I1, times<1, MVM, DBC>,
                                              member<MOLECULES, &Molecules::BUFFER_VIB_LEVEL>, has_radial_weighting};
// 8-byte like PT: it holds the molecule's lag behind the flow time as stored, which
// DELAY_BUFFER_COPY subtracts from TIME on release.
inline constexpr RestartItem BUFFER_PT{"BUFFER_PT", R8, times<1, DBC>, member<MOLECULES, &Molecules::BUFFER_PT>,
                                       has_radial_weighting};
// 4-byte: DELAY_BUFFER_COPY stores the flow time rounded to a float, then forms the time a
// molecule spent in the buffer from it in 8 bytes.
inline constexpr RestartItem BUFFER_TIME{"BUFFER_TIME", R4, times<1, DBC>, member<MOLECULES, &Molecules::BUFFER_TIME>,
                                         has_radial_weighting};
inline constexpr RestartItem BUFFER_IP{"BUFFER_IP", I4, times<1, &H::IP_DIM, DBC>,
                                       member<MOLECULES, &Molecules::BUFFER_IP>, has_radial_weighting};
// Buffer slots filled, 0 to DELAY_BUFFER_CAPACITY: DELAY_BUFFER_COPY raises it by one per call
// until it reaches the capacity and from then on stores into the slot it has just released.
inline constexpr RestartItem NMB{"NMB", I4, one, member<MOLECULES, &Molecules::NMB>, has_radial_weighting};
inline constexpr RestartItem MOF_SOURCE{"MOF_SOURCE", I4, one, member<MOLECULES, &Molecules::MOF_SOURCE>};
inline constexpr RestartItem MOF_ACTIVE{"MOF_ACTIVE", I4, one, member<MOLECULES, &Molecules::MOF_ACTIVE>};
inline constexpr RestartItem MIF_RECORD_LENGTH{"MIF_RECORD_LENGTH", I4, one,
                                               member<MOLECULES, &Molecules::MIF_RECORD_LENGTH>};
inline constexpr RestartItem NMIF{"NMIF", I4, one, member<MOLECULES, &Molecules::NMIF>};
inline constexpr RestartItem NOIF{"NOIF", I4, one, member<MOLECULES, &Molecules::NOIF>};
inline constexpr RestartItem FENT{"FENT", R4, one, member<MOLECULES, &Molecules::FENT>};
inline constexpr RestartItem FENT_REMAINDER{"FENT_REMAINDER", R4, one, member<MOLECULES, &Molecules::FENT_REMAINDER>};
inline constexpr RestartItem FNUM{"FNUM", R4, one, member<MOLECULES, &Molecules::FNUM>};

// Cells (CELLS)
inline constexpr RestartItem NCFEL{"NCFEL", I4, element_map_size, member<CELLS, &Cells::NCFEL>};
inline constexpr RestartItem NCCFEL{"NCCFEL", I4, element_map_size, member<CELLS, &Cells::NCCFEL>};
// 11 reals and 4 integers per collision cell, at COLLISION_CELL_CAPACITY as allocated rather than
// at the cells in use.
inline constexpr RestartItem CCELL{"CCELL", R4, times<11, CCC>, member<CELLS, &Cells::CCELL>};
inline constexpr RestartItem ICCELL{"ICCELL", I4, times<4, CCC>, member<CELLS, &Cells::ICCELL>};
// 7 reals and 2 integers per sampling cell, at SAMPLING_CELL_CAPACITY.
inline constexpr RestartItem CELL{"CELL", R4, times<7, SCC>, member<CELLS, &Cells::CELL>};
inline constexpr RestartItem ICELL{"ICELL", I4, times<2, SCC>, member<CELLS, &Cells::ICELL>};
// Sized by ircell_size: COLLISION_CELL_CAPACITY integers with continuous indexing, else one, and
// present in every set.
inline constexpr RestartItem IRCELL{"IRCELL", I4, ircell_size, member<CELLS, &Cells::IRCELL>};
inline constexpr RestartItem ADAPTION_COUNT{"ADAPTION_COUNT", I4, one, member<CELLS, &Cells::ADAPTION_COUNT>};
// The NEIGHBOR_LAYER_n items are 16 × n integers for layer n, 16 to 96, and the search tables 224
// and 64, whatever the header holds.
inline constexpr RestartItem NEIGHBOR_LAYER_1{"NEIGHBOR_LAYER_1", I4, fixed<16>,
                                              member<CELLS, &Cells::NEIGHBOR_LAYER_1>};
inline constexpr RestartItem NEIGHBOR_LAYER_2{"NEIGHBOR_LAYER_2", I4, fixed<32>,
                                              member<CELLS, &Cells::NEIGHBOR_LAYER_2>};
inline constexpr RestartItem NEIGHBOR_LAYER_3{"NEIGHBOR_LAYER_3", I4, fixed<48>,
                                              member<CELLS, &Cells::NEIGHBOR_LAYER_3>};
inline constexpr RestartItem NEIGHBOR_LAYER_4{"NEIGHBOR_LAYER_4", I4, fixed<64>,
                                              member<CELLS, &Cells::NEIGHBOR_LAYER_4>};
inline constexpr RestartItem NEIGHBOR_LAYER_5{"NEIGHBOR_LAYER_5", I4, fixed<80>,
                                              member<CELLS, &Cells::NEIGHBOR_LAYER_5>};
inline constexpr RestartItem NEIGHBOR_LAYER_6{"NEIGHBOR_LAYER_6", I4, fixed<96>,
                                              member<CELLS, &Cells::NEIGHBOR_LAYER_6>};
inline constexpr RestartItem SEARCH_TABLE_B{"SEARCH_TABLE_B", I4, fixed<64>, member<CELLS, &Cells::SEARCH_TABLE_B>};
inline constexpr RestartItem SEARCH_TABLE_A{"SEARCH_TABLE_A", I4, fixed<224>, member<CELLS, &Cells::SEARCH_TABLE_A>};
// One 8-byte real per collision cell.
inline constexpr RestartItem CELL_TIME{"CELL_TIME", R8, times<1, CCC>, member<CELLS, &Cells::CELL_TIME>};
inline constexpr RestartItem NCELLS{"NCELLS", I4, one, member<CELLS, &Cells::NCELLS>};
inline constexpr RestartItem NCCELLS{"NCCELLS", I4, one, member<CELLS, &Cells::NCCELLS>};

// Samples and derived properties (SAMPLES)
inline constexpr RestartItem CS{"CS", R8, cs_size, member<SAMPLES, &Samples::CS>};
// NS × NS doubles, first species fastest, the same shape as REACTION_PAIR_COUNT's integers.
inline constexpr RestartItem COLLISION_PAIR_COUNT{"COLLISION_PAIR_COUNT", R8, times<1, NS, NS>,
                                                  member<SAMPLES, &Samples::COLLISION_PAIR_COUNT>};
inline constexpr RestartItem SAMPLE_COUNT{"SAMPLE_COUNT", I4, one, member<SAMPLES, &Samples::SAMPLE_COUNT>};
// 4-byte, where the flow time TIME is 8-byte.
inline constexpr RestartItem SAMPLE_START_TIME{"SAMPLE_START_TIME", R4, one,
                                               member<SAMPLES, &Samples::SAMPLE_START_TIME>};
// CELL_COLL_COUNT, CELL_MOL_COUNT and CELL_COLL_SEPARATION are one double per sampling cell each.
inline constexpr RestartItem CELL_COLL_COUNT{"CELL_COLL_COUNT", R8, times<1, SCC>,
                                             member<SAMPLES, &Samples::CELL_COLL_COUNT>};
inline constexpr RestartItem CELL_MOL_COUNT{"CELL_MOL_COUNT", R8, times<1, SCC>,
                                            member<SAMPLES, &Samples::CELL_MOL_COUNT>};
inline constexpr RestartItem CELL_COLL_SEPARATION{"CELL_COLL_SEPARATION", R8, times<1, SCC>,
                                                  member<SAMPLES, &Samples::CELL_COLL_SEPARATION>};
// 18 = 9 values (first subscript 0 to 8) × 2 layers, from the allocation (Dim(0, 8), NUM_LINES,
// NUM_SPECIES, 2); the element count agrees, though the layers are the slowest subscript there.
inline constexpr RestartItem SURFACE_SAMPLE{"SURFACE_SAMPLE", R8, times<18, NL, NS>,
                                            member<SAMPLES, &Samples::SURFACE_SAMPLE>};
inline constexpr RestartItem SURFACE_SAMPLE_B{"SURFACE_SAMPLE_B", R8, times<6, NL>,
                                              member<SAMPLES, &Samples::SURFACE_SAMPLE_B>};
// The force sums: KYBO's set carries their first layer, the console program's both layers.
inline constexpr RestartItem SURFACE_FORCE_SAMPLE{"SURFACE_FORCE_SAMPLE", R8, times<8, NSURF>,
                                                  member<SAMPLES, &Samples::SURFACE_FORCE_SAMPLE>};
// Shares its name with SURFACE_FORCE_SAMPLE but carries half the doubles, 4 × NUM_SURFACES against
// 8 × NUM_SURFACES, through force_sums_layer_1 rather than the whole member.
inline constexpr RestartItem SURFACE_FORCE_SAMPLE_LAYER_1{"SURFACE_FORCE_SAMPLE", R8, times<4, NSURF>,
                                                          force_sums_layer_1};
// 2 doubles per line, where SURFACE_SAMPLE_B has 6.
inline constexpr RestartItem SURFACE_SAMPLE_C{"SURFACE_SAMPLE_C", R8, times<2, NL>,
                                              member<SAMPLES, &Samples::SURFACE_SAMPLE_C>};
// REACTION_COUNT and SURF_REACTION_COUNT are sized by the DIM_ counts, not by the reactions
// defined.
inline constexpr RestartItem REACTION_COUNT{"REACTION_COUNT", R8, times<1, DR>,
                                            member<SAMPLES, &Samples::REACTION_COUNT>};
inline constexpr RestartItem SURF_REACTION_COUNT{"SURF_REACTION_COUNT", R8, times<1, DSR>,
                                                 member<SAMPLES, &Samples::SURF_REACTION_COUNT>};
// 24 = CELL_PROPS' first subscript from 0 to 23; CELL_SPECIES_PROPS likewise has 12, from 0 to 11.
inline constexpr RestartItem CELL_PROPS{"CELL_PROPS", R4, times<24, SCC>, member<SAMPLES, &Samples::CELL_PROPS>};
// Sized by surface_plot_size, which adds the species count to the fixed 33 rows.
inline constexpr RestartItem SURFACE_PLOT_DATA{"SURFACE_PLOT_DATA", R4, surface_plot_size,
                                               member<SAMPLES, &Samples::SURFACE_PLOT_DATA>};
inline constexpr RestartItem CELL_SPECIES_PROPS{"CELL_SPECIES_PROPS", R4, times<12, SCC, NS>,
                                                member<SAMPLES, &Samples::CELL_SPECIES_PROPS>};
// 400 reals whatever the run; NM_HISTORY_INDEX follows as one integer.
inline constexpr RestartItem NM_HISTORY{"NM_HISTORY", R4, fixed<400>, member<SAMPLES, &Samples::NM_HISTORY>};
inline constexpr RestartItem NM_HISTORY_INDEX{"NM_HISTORY_INDEX", I4, one, member<SAMPLES, &Samples::NM_HISTORY_INDEX>};
inline constexpr RestartItem SAMPLE_START_NM{"SAMPLE_START_NM", I4, one, member<SAMPLES, &Samples::SAMPLE_START_NM>};
// 2 doubles per solid group, where SOLID_GROUP has 3 reals.
inline constexpr RestartItem GROUP_SAMPLE{"GROUP_SAMPLE", R8, times<2, &H::NUM_SOLID_GROUPS>,
                                          member<SAMPLES, &Samples::GROUP_SAMPLE>};

// The run (RUN_STATE)
inline constexpr RestartItem IPS{"IPS", I4, times<3, &H::IPS_SIZE>, member<RUN_STATE, &RunState::IPS>};
// 3 integers per IPS_SIZE entry; ISCH and ISCH_B are 2 per ISCH_SIZE entry each.
inline constexpr RestartItem ISCH{"ISCH", I4, times<2, &H::ISCH_SIZE>, member<RUN_STATE, &RunState::ISCH>};
inline constexpr RestartItem MAX_MCS_MFP{"MAX_MCS_MFP", R4, one, member<RUN_STATE, &RunState::MAX_MCS_MFP>};
inline constexpr RestartItem INITIAL_NM{"INITIAL_NM", I4, one, member<RUN_STATE, &RunState::INITIAL_NM>};
inline constexpr RestartItem ISCH_B{"ISCH_B", I4, times<2, &H::ISCH_SIZE>, member<RUN_STATE, &RunState::ISCH_B>};
inline constexpr RestartItem MEAN_COLL_TIME{"MEAN_COLL_TIME", R4, one, member<RUN_STATE, &RunState::MEAN_COLL_TIME>};
inline constexpr RestartItem ENTRY_ADAPTION_COUNT{"ENTRY_ADAPTION_COUNT", I4, one,
                                                  member<RUN_STATE, &RunState::ENTRY_ADAPTION_COUNT>};
inline constexpr RestartItem MEAN_FREE_PATH{"MEAN_FREE_PATH", R4, one, member<RUN_STATE, &RunState::MEAN_FREE_PATH>};
inline constexpr RestartItem FVEL{"FVEL", R4, one, member<RUN_STATE, &RunState::FVEL>};
inline constexpr RestartItem STREAM_SPEED_RATIO{"STREAM_SPEED_RATIO", R4, one,
                                                member<RUN_STATE, &RunState::STREAM_SPEED_RATIO>};
inline constexpr RestartItem REF_COLL_A{"REF_COLL_A", R4, one, member<RUN_STATE, &RunState::REF_COLL_A>};
inline constexpr RestartItem REF_COLL_MR{"REF_COLL_MR", R4, one, member<RUN_STATE, &RunState::REF_COLL_MR>};
inline constexpr RestartItem REF_COLL_B{"REF_COLL_B", R4, one, member<RUN_STATE, &RunState::REF_COLL_B>};
inline constexpr RestartItem VMPM{"VMPM", R4, one, member<RUN_STATE, &RunState::VMPM>};
inline constexpr RestartItem RESTART_SPARE_INTEGER{"RESTART_SPARE_INTEGER", I4, one,
                                                   member<RUN_STATE, &RunState::RESTART_SPARE_INTEGER>};
inline constexpr RestartItem RUN_SETTING_F15{"RUN_SETTING_F15", I4, one, member<RUN_STATE, &RunState::RUN_SETTING_F15>};
inline constexpr RestartItem ROUNDOFF_COUNT{"ROUNDOFF_COUNT", I4, one, member<RUN_STATE, &RunState::ROUNDOFF_COUNT>};
inline constexpr RestartItem OUTPUT_INTERVAL_COUNT{"OUTPUT_INTERVAL_COUNT", I4, one,
                                                   member<RUN_STATE, &RunState::OUTPUT_INTERVAL_COUNT>};
inline constexpr RestartItem REF_TIME{"REF_TIME", R4, one, member<RUN_STATE, &RunState::REF_TIME>};
inline constexpr RestartItem RESTART_MARKER_PAIR{"RESTART_MARKER_PAIR", I4, fixed<2>,
                                                 member<RUN_STATE, &RunState::RESTART_MARKER_PAIR>};
inline constexpr RestartItem RESTART_MARKER_WORD{"RESTART_MARKER_WORD", I4, one,
                                                 member<RUN_STATE, &RunState::RESTART_MARKER_WORD>};
inline constexpr RestartItem DTM{"DTM", R4, one, member<RUN_STATE, &RunState::DTM>};
inline constexpr RestartItem IDTM{"IDTM", I4, one, member<RUN_STATE, &RunState::IDTM>};
inline constexpr RestartItem RESTART_SPARE_REAL{"RESTART_SPARE_REAL", R4, one,
                                                member<RUN_STATE, &RunState::RESTART_SPARE_REAL>};
inline constexpr RestartItem SAMPLING_INTERVAL{"SAMPLING_INTERVAL", R4, one,
                                               member<RUN_STATE, &RunState::SAMPLING_INTERVAL>};
inline constexpr RestartItem SAMPLE_TIME_OFFSET{"SAMPLE_TIME_OFFSET", R4, one,
                                                member<RUN_STATE, &RunState::SAMPLE_TIME_OFFSET>};
inline constexpr RestartItem OUTPUT_INTERVAL{"OUTPUT_INTERVAL", R4, one, member<RUN_STATE, &RunState::OUTPUT_INTERVAL>};
// The 8-byte flow time, from which DELAY_BUFFER_COPY forms PT and BUFFER_PT; most other times of
// the run are 4-byte.
inline constexpr RestartItem TIME{"TIME", R8, one, member<RUN_STATE, &RunState::TIME>};
inline constexpr RestartItem INITIAL_TOTAL_DENSITY{"INITIAL_TOTAL_DENSITY", R4, one,
                                                   member<RUN_STATE, &RunState::INITIAL_TOTAL_DENSITY>};
inline constexpr RestartItem TIME_LIMIT{"TIME_LIMIT", R4, one, member<RUN_STATE, &RunState::TIME_LIMIT>};
inline constexpr RestartItem STEADY_SAMPLING_START{"STEADY_SAMPLING_START", R4, one,
                                                   member<RUN_STATE, &RunState::STEADY_SAMPLING_START>};
inline constexpr RestartItem NEXT_OUTPUT_TIME{"NEXT_OUTPUT_TIME", R4, one,
                                              member<RUN_STATE, &RunState::NEXT_OUTPUT_TIME>};
inline constexpr RestartItem NEXT_SAMPLE_TIME{"NEXT_SAMPLE_TIME", R4, one,
                                              member<RUN_STATE, &RunState::NEXT_SAMPLE_TIME>};
// The run's event totals are 8-byte reals, not integers.
inline constexpr RestartItem COLLISION_COUNT{"COLLISION_COUNT", R8, one, member<RUN_STATE, &RunState::COLLISION_COUNT>};
inline constexpr RestartItem MOVE_COUNT{"MOVE_COUNT", R8, one, member<RUN_STATE, &RunState::MOVE_COUNT>};
inline constexpr RestartItem ENTRY_COUNT{"ENTRY_COUNT", R8, one, member<RUN_STATE, &RunState::ENTRY_COUNT>};
inline constexpr RestartItem SURFACE_REMOVAL_COUNT{"SURFACE_REMOVAL_COUNT", R8, one,
                                                   member<RUN_STATE, &RunState::SURFACE_REMOVAL_COUNT>};
inline constexpr RestartItem REFLECTION_COUNT{"REFLECTION_COUNT", R8, one,
                                              member<RUN_STATE, &RunState::REFLECTION_COUNT>};
inline constexpr RestartItem DTM_INITIAL{"DTM_INITIAL", R4, one, member<RUN_STATE, &RunState::DTM_INITIAL>};
inline constexpr RestartItem CHARD{"CHARD", R4, one, member<RUN_STATE, &RunState::CHARD>};
inline constexpr RestartItem FDEN{"FDEN", R4, one, member<RUN_STATE, &RunState::FDEN>};
inline constexpr RestartItem STREAM_PRESSURE{"STREAM_PRESSURE", R4, one, member<RUN_STATE, &RunState::STREAM_PRESSURE>};
inline constexpr RestartItem TOUTGAS{"TOUTGAS", R4, one, member<RUN_STATE, &RunState::TOUTGAS>};
// Carried as a single 8-byte integer.
inline constexpr RestartItem COMPUTE_TIME_TOTAL{"COMPUTE_TIME_TOTAL", I8, one,
                                                member<RUN_STATE, &RunState::COMPUTE_TIME_TOTAL>};
inline constexpr RestartItem AVERAGE_MCS_MFP{"AVERAGE_MCS_MFP", R4, one, member<RUN_STATE, &RunState::AVERAGE_MCS_MFP>};

// The data set (DATA_SET)
inline constexpr RestartItem FLOW_GEOMETRY{"FLOW_GEOMETRY", I4, one, member<DATA_SET, &DataSet::FLOW_GEOMETRY>};
inline constexpr RestartItem SCALE_FACTOR{"SCALE_FACTOR", R4, one, member<DATA_SET, &DataSet::SCALE_FACTOR>};
inline constexpr RestartItem FILE_MOLECULES_FLAG{"FILE_MOLECULES_FLAG", I4, one,
                                                 member<DATA_SET, &DataSet::FILE_MOLECULES_FLAG>};
// Four integers whatever the header holds.
inline constexpr RestartItem SIDE_CODE{"SIDE_CODE", I4, fixed<4>, member<DATA_SET, &DataSet::SIDE_CODE>};
// The factor in W(y) = 1 + RWF y, carried whether or not RADIAL_WEIGHTING is 1.
inline constexpr RestartItem RWF{"RWF", R4, one, member<DATA_SET, &DataSet::RWF>};
inline constexpr RestartItem X_MIN{"X_MIN", R4, one, member<DATA_SET, &DataSet::X_MIN>};
inline constexpr RestartItem X_MAX{"X_MAX", R4, one, member<DATA_SET, &DataSet::X_MAX>};
inline constexpr RestartItem Y_MIN{"Y_MIN", R4, one, member<DATA_SET, &DataSet::Y_MIN>};
inline constexpr RestartItem Y_MAX{"Y_MAX", R4, one, member<DATA_SET, &DataSet::Y_MAX>};
inline constexpr RestartItem NEAREST_NEIGHBOR_OPTION{"NEAREST_NEIGHBOR_OPTION", I4, one,
                                                     member<DATA_SET, &DataSet::NEAREST_NEIGHBOR_OPTION>};
inline constexpr RestartItem MOVES_PER_COLLISION_TIME{"MOVES_PER_COLLISION_TIME", I4, one,
                                                      member<DATA_SET, &DataSet::MOVES_PER_COLLISION_TIME>};
inline constexpr RestartItem MOVES_PER_TRANSIT_TIME{"MOVES_PER_TRANSIT_TIME", I4, one,
                                                    member<DATA_SET, &DataSet::MOVES_PER_TRANSIT_TIME>};
inline constexpr RestartItem FND{"FND", R4, one, member<DATA_SET, &DataSet::FND>};
inline constexpr RestartItem STREAM_TEMPERATURE{"STREAM_TEMPERATURE", R4, one,
                                                member<DATA_SET, &DataSet::STREAM_TEMPERATURE>};
inline constexpr RestartItem STREAM_VIB_TEMPERATURE{"STREAM_VIB_TEMPERATURE", R4, one,
                                                    member<DATA_SET, &DataSet::STREAM_VIB_TEMPERATURE>};
inline constexpr RestartItem STREAM_VELOCITY_X{"STREAM_VELOCITY_X", R4, one,
                                               member<DATA_SET, &DataSet::STREAM_VELOCITY_X>};
inline constexpr RestartItem STREAM_VELOCITY_Y{"STREAM_VELOCITY_Y", R4, one,
                                               member<DATA_SET, &DataSet::STREAM_VELOCITY_Y>};
inline constexpr RestartItem STREAM_VELOCITY_Z{"STREAM_VELOCITY_Z", R4, one,
                                               member<DATA_SET, &DataSet::STREAM_VELOCITY_Z>};
inline constexpr RestartItem OUTPUT_INTERVAL_FACTOR{"OUTPUT_INTERVAL_FACTOR", R4, one,
                                                    member<DATA_SET, &DataSet::OUTPUT_INTERVAL_FACTOR>};
inline constexpr RestartItem TIME_AVERAGE_FRACTION{"TIME_AVERAGE_FRACTION", R4, one,
                                                   member<DATA_SET, &DataSet::TIME_AVERAGE_FRACTION>};
// Has no condition, unlike the BUFFER_ items.
inline constexpr RestartItem DELAY_BUFFER_FACTOR{"DELAY_BUFFER_FACTOR", R4, one,
                                                 member<DATA_SET, &DataSet::DELAY_BUFFER_FACTOR>};
inline constexpr RestartItem SECONDARY_STREAM{"SECONDARY_STREAM", I4, one,
                                              member<DATA_SET, &DataSet::SECONDARY_STREAM>};
inline constexpr RestartItem INITIAL_STATE{"INITIAL_STATE", I4, one, member<DATA_SET, &DataSet::INITIAL_STATE>};
inline constexpr RestartItem SEPARATION_COORD{"SEPARATION_COORD", R4, one,
                                              member<DATA_SET, &DataSet::SEPARATION_COORD>};
inline constexpr RestartItem MOVING_WALL_SPEED{"MOVING_WALL_SPEED", R4, one,
                                               member<DATA_SET, &DataSet::MOVING_WALL_SPEED>};
inline constexpr RestartItem SECONDARY_DENSITY{"SECONDARY_DENSITY", R4, one,
                                               member<DATA_SET, &DataSet::SECONDARY_DENSITY>};
inline constexpr RestartItem SECONDARY_TEMPERATURE{"SECONDARY_TEMPERATURE", R4, one,
                                                   member<DATA_SET, &DataSet::SECONDARY_TEMPERATURE>};
inline constexpr RestartItem SECONDARY_VELOCITY_X{"SECONDARY_VELOCITY_X", R4, one,
                                                  member<DATA_SET, &DataSet::SECONDARY_VELOCITY_X>};
inline constexpr RestartItem SECONDARY_VELOCITY_Y{"SECONDARY_VELOCITY_Y", R4, one,
                                                  member<DATA_SET, &DataSet::SECONDARY_VELOCITY_Y>};

// Surfaces and entry elements (SURFACE_DATA)
inline constexpr RestartItem SURFACE_POINT_COUNT{"SURFACE_POINT_COUNT", I4, times<1, NSURF>,
                                                 member<SURFACE_DATA, &SurfaceData::SURFACE_POINT_COUNT>};
// 3 integers per surface, where SURFACE_LINES has 2.
inline constexpr RestartItem SURFACE_INFO{"SURFACE_INFO", I4, times<3, NSURF>,
                                          member<SURFACE_DATA, &SurfaceData::SURFACE_INFO>};
inline constexpr RestartItem ENTRY_CODES{"ENTRY_CODES", I4, times<3, NEE>,
                                         member<SURFACE_DATA, &SurfaceData::ENTRY_CODES>};
inline constexpr RestartItem ENTRY_PROPS{"ENTRY_PROPS", R4, times<9, NEE>,
                                         member<SURFACE_DATA, &SurfaceData::ENTRY_PROPS>};
// 7 reals per species and entry element, species fastest.
inline constexpr RestartItem ENTRY_SPECIES_PROPS{"ENTRY_SPECIES_PROPS", R4, times<7, NS, NEE>,
                                                 member<SURFACE_DATA, &SurfaceData::ENTRY_SPECIES_PROPS>};
inline constexpr RestartItem SOLID_INTERVAL_PROPS{"SOLID_INTERVAL_PROPS", R4, times<5, NSI>,
                                                  member<SURFACE_DATA, &SurfaceData::SOLID_INTERVAL_PROPS>};
inline constexpr RestartItem SOLID_INTERVAL_CODES{"SOLID_INTERVAL_CODES", I4, times<2, NSI>,
                                                  member<SURFACE_DATA, &SurfaceData::SOLID_INTERVAL_CODES>};
// 9 reals per species and solid interval; SURF_REACTION_PROB has one per surface reaction slot and
// interval.
inline constexpr RestartItem SOLID_SPECIES_PROPS{"SOLID_SPECIES_PROPS", R4, times<9, NS, NSI>,
                                                 member<SURFACE_DATA, &SurfaceData::SOLID_SPECIES_PROPS>};
inline constexpr RestartItem SURF_REACTION_PROB{"SURF_REACTION_PROB", R4, times<1, DSR, NSI>,
                                                member<SURFACE_DATA, &SurfaceData::SURF_REACTION_PROB>};

// Geometry (GEOMETRY)
inline constexpr RestartItem POINT_SURFACE{"POINT_SURFACE", I4, times<1, &H::TOTAL_POINTS>,
                                           member<GEOMETRY, &Geometry::POINT_SURFACE>};
// 5 integers and, in LINE_REAL, 8 reals per line.
inline constexpr RestartItem LINE_INT{"LINE_INT", I4, times<5, NL>, member<GEOMETRY, &Geometry::LINE_INT>};
inline constexpr RestartItem SURFACE_LINES{"SURFACE_LINES", I4, times<2, NSURF>,
                                           member<GEOMETRY, &Geometry::SURFACE_LINES>};
// POINT_X, POINT_Y and POINT_SURFACE have one element per point, TOTAL_POINTS of them.
inline constexpr RestartItem POINT_X{"POINT_X", R4, times<1, &H::TOTAL_POINTS>, member<GEOMETRY, &Geometry::POINT_X>};
inline constexpr RestartItem POINT_Y{"POINT_Y", R4, times<1, &H::TOTAL_POINTS>, member<GEOMETRY, &Geometry::POINT_Y>};
inline constexpr RestartItem LINE_REAL{"LINE_REAL", R4, times<8, NL>, member<GEOMETRY, &Geometry::LINE_REAL>};
inline constexpr RestartItem NUM_DIVISIONS{"NUM_DIVISIONS", I4, one, member<GEOMETRY, &Geometry::NUM_DIVISIONS>};
inline constexpr RestartItem MAX_LEVEL{"MAX_LEVEL", I4, one, member<GEOMETRY, &Geometry::MAX_LEVEL>};
inline constexpr RestartItem DIVISION_WIDTH{"DIVISION_WIDTH", R4, one, member<GEOMETRY, &Geometry::DIVISION_WIDTH>};
inline constexpr RestartItem DIVISION_HEIGHT{"DIVISION_HEIGHT", R4, one, member<GEOMETRY, &Geometry::DIVISION_HEIGHT>};
inline constexpr RestartItem MIN_DIVISION_SIZE{"MIN_DIVISION_SIZE", R4, one,
                                               member<GEOMETRY, &Geometry::MIN_DIVISION_SIZE>};
inline constexpr RestartItem DOMAIN_WIDTH{"DOMAIN_WIDTH", R4, one, member<GEOMETRY, &Geometry::DOMAIN_WIDTH>};
inline constexpr RestartItem DOMAIN_HEIGHT{"DOMAIN_HEIGHT", R4, one, member<GEOMETRY, &Geometry::DOMAIN_HEIGHT>};
// 6 integers per division, Y divisions before X, as allocated.
inline constexpr RestartItem DIVISION_STATE{"DIVISION_STATE", I4, times<6, &H::NUM_Y_DIVISIONS, &H::NUM_X_DIVISIONS>,
                                            member<GEOMETRY, &Geometry::DIVISION_STATE>};
inline constexpr RestartItem CUT_DIVISION{"CUT_DIVISION", I4, times<2, &H::NUM_CUT_DIVISIONS>,
                                          member<GEOMETRY, &Geometry::CUT_DIVISION>};
inline constexpr RestartItem BOUNDARY_LOOPS{"BOUNDARY_LOOPS", I4, times<2, &H::NUM_BOUNDARY_LOOPS>,
                                            member<GEOMETRY, &Geometry::BOUNDARY_LOOPS>};
inline constexpr RestartItem ISFE{"ISFE", I4, times<1, &H::NUM_SFE>, member<GEOMETRY, &Geometry::ISFE>};
inline constexpr RestartItem BOUNDARY_POINTS{"BOUNDARY_POINTS", R4, times<2, &H::NUM_BOUNDARY_POINTS>,
                                             member<GEOMETRY, &Geometry::BOUNDARY_POINTS>};
// 10 reals per side entry; SIDE_ENTRY_RATE and SIDE_ENTRY_FLUX have 2 and 4 per species and side
// entry.
inline constexpr RestartItem ENTR{"ENTR", R4, times<10, NSE>, member<GEOMETRY, &Geometry::ENTR>};
inline constexpr RestartItem SIDE_ENTRY_RATE{"SIDE_ENTRY_RATE", R4, times<2, NS, NSE>,
                                             member<GEOMETRY, &Geometry::SIDE_ENTRY_RATE>};
inline constexpr RestartItem SIDE_ENTRY_FLUX{"SIDE_ENTRY_FLUX", R4, times<4, NS, NSE>,
                                             member<GEOMETRY, &Geometry::SIDE_ENTRY_FLUX>};
inline constexpr RestartItem ENTRY_SIDE_FLAG{"ENTRY_SIDE_FLAG", I4, times<1, NSE>,
                                             member<GEOMETRY, &Geometry::ENTRY_SIDE_FLAG>};
inline constexpr RestartItem GEOM_TOLERANCE{"GEOM_TOLERANCE", R4, one, member<GEOMETRY, &Geometry::GEOM_TOLERANCE>};
// ELEMENTS_PER_DIVISION_X and _Y are also header counts, where they size the element maps and
// ELEMENT_FLOW_FRACTION; here the record members are carried again as single items.
inline constexpr RestartItem ELEMENTS_PER_DIVISION_X{"ELEMENTS_PER_DIVISION_X", I4, one,
                                                     member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION_X>};
inline constexpr RestartItem ELEMENTS_PER_DIVISION_Y{"ELEMENTS_PER_DIVISION_Y", I4, one,
                                                     member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION_Y>};
inline constexpr RestartItem ELEMENTS_PER_DIVISION{"ELEMENTS_PER_DIVISION", I4, one,
                                                   member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION>};
inline constexpr RestartItem NUM_ELEMENTS{"NUM_ELEMENTS", I4, one, member<GEOMETRY, &Geometry::NUM_ELEMENTS>};
inline constexpr RestartItem NUM_ELEMENT_COLUMNS{"NUM_ELEMENT_COLUMNS", I4, one,
                                                 member<GEOMETRY, &Geometry::NUM_ELEMENT_COLUMNS>};
inline constexpr RestartItem NUM_ELEMENT_ROWS{"NUM_ELEMENT_ROWS", I4, one,
                                              member<GEOMETRY, &Geometry::NUM_ELEMENT_ROWS>};
// 4-byte integers, sized by flow_fraction_size.
inline constexpr RestartItem ELEMENT_FLOW_FRACTION{"ELEMENT_FLOW_FRACTION", I4, flow_fraction_size,
                                                   member<GEOMETRY, &Geometry::ELEMENT_FLOW_FRACTION>};
// Also a header count, carried again as an item.
inline constexpr RestartItem NUM_X_DIVISIONS{"NUM_X_DIVISIONS", I4, one, member<GEOMETRY, &Geometry::NUM_X_DIVISIONS>};
inline constexpr RestartItem ELEMENT_WIDTH{"ELEMENT_WIDTH", R4, one, member<GEOMETRY, &Geometry::ELEMENT_WIDTH>};
inline constexpr RestartItem ELEMENT_HEIGHT{"ELEMENT_HEIGHT", R4, one, member<GEOMETRY, &Geometry::ELEMENT_HEIGHT>};
inline constexpr RestartItem ELEMENT_DIAGONAL{"ELEMENT_DIAGONAL", R4, one,
                                              member<GEOMETRY, &Geometry::ELEMENT_DIAGONAL>};
inline constexpr RestartItem ELEMENT_AREA{"ELEMENT_AREA", R4, one, member<GEOMETRY, &Geometry::ELEMENT_AREA>};
// 3 reals per solid group.
inline constexpr RestartItem SOLID_GROUP{"SOLID_GROUP", R4, times<3, &H::NUM_SOLID_GROUPS>,
                                         member<GEOMETRY, &Geometry::SOLID_GROUP>};

// Species (GAS_SPECIES)
inline constexpr RestartItem STREAM_FRACTION{"STREAM_FRACTION", R4, times<1, NS>,
                                             member<GAS_SPECIES, &GasSpecies::STREAM_FRACTION>};
// VMP is allocated on its own after the species group in restart_arrays, one real per species.
inline constexpr RestartItem VMP{"VMP", R4, times<1, NS>, member<GAS_SPECIES, &GasSpecies::VMP>};
inline constexpr RestartItem SPECIES_PROPS{"SPECIES_PROPS", R4, times<5, NS>,
                                           member<GAS_SPECIES, &GasSpecies::SPECIES_PROPS>};
// 10 reals per ordered species pair; REACTION_CONSTANTS reads the reduced mass, cross section,
// omega and reference temperature of a reacting pair from it.
inline constexpr RestartItem SPECIES_PAIR_PROPS{"SPECIES_PAIR_PROPS", R4, times<10, NS, NS>,
                                                member<GAS_SPECIES, &GasSpecies::SPECIES_PAIR_PROPS>};
inline constexpr RestartItem SPECIES_ROT{"SPECIES_ROT", I4, times<2, NS>,
                                         member<GAS_SPECIES, &GasSpecies::SPECIES_ROT>};
// The three vibrational species items are absent without vibration; VIB_RELAX_COEF has 2 values
// per mode and species.
inline constexpr RestartItem SPECIES_VIB_MODES{"SPECIES_VIB_MODES", I4, times<1, NS>,
                                               member<GAS_SPECIES, &GasSpecies::SPECIES_VIB_MODES>, has_vibration};
inline constexpr RestartItem VIB_CHAR_TEMP{"VIB_CHAR_TEMP", R4, times<1, MVM, NS>,
                                           member<GAS_SPECIES, &GasSpecies::VIB_CHAR_TEMP>, has_vibration};
inline constexpr RestartItem VIB_RELAX_COEF{"VIB_RELAX_COEF", R4, times<2, MVM, NS>,
                                            member<GAS_SPECIES, &GasSpecies::VIB_RELAX_COEF>, has_vibration};
inline constexpr RestartItem SECONDARY_FRACTION{"SECONDARY_FRACTION", R4, times<1, NS>,
                                                member<GAS_SPECIES, &GasSpecies::SECONDARY_FRACTION>};
// Five arrays of one 8-byte real per species.
inline constexpr RestartItem SPECIES_R8_A{"SPECIES_R8_A", R8, times<1, NS>,
                                          member<GAS_SPECIES, &GasSpecies::SPECIES_R8_A>};
inline constexpr RestartItem SPECIES_R8_B{"SPECIES_R8_B", R8, times<1, NS>,
                                          member<GAS_SPECIES, &GasSpecies::SPECIES_R8_B>};
inline constexpr RestartItem SPECIES_R8_C{"SPECIES_R8_C", R8, times<1, NS>,
                                          member<GAS_SPECIES, &GasSpecies::SPECIES_R8_C>};
inline constexpr RestartItem SPECIES_R8_D{"SPECIES_R8_D", R8, times<1, NS>,
                                          member<GAS_SPECIES, &GasSpecies::SPECIES_R8_D>};
inline constexpr RestartItem SPECIES_R8_E{"SPECIES_R8_E", R8, times<1, NS>,
                                          member<GAS_SPECIES, &GasSpecies::SPECIES_R8_E>};

// Reactions (REACTION_TABLES)
inline constexpr RestartItem SURF_REACTION_IN{"SURF_REACTION_IN", I4, times<2, DSR>,
                                              member<REACTION_TABLES, &ReactionTables::SURF_REACTION_IN>};
// 6 integers per surface reaction slot, where SURF_REACTION_IN has 2.
inline constexpr RestartItem SURF_REACTION_OUT{"SURF_REACTION_OUT", I4, times<6, DSR>,
                                               member<REACTION_TABLES, &ReactionTables::SURF_REACTION_OUT>};
inline constexpr RestartItem SURF_REACTION_ENERGY{"SURF_REACTION_ENERGY", R4, times<1, DSR>,
                                                  member<REACTION_TABLES, &ReactionTables::SURF_REACTION_ENERGY>};
// The reactions defined, which REACTION_CONSTANTS loops over, while the arrays are sized by
// DIM_REACTIONS.
inline constexpr RestartItem NUM_REACTIONS{"NUM_REACTIONS", I4, one,
                                           member<REACTION_TABLES, &ReactionTables::NUM_REACTIONS>};
inline constexpr RestartItem NUM_SURFACE_REACTIONS{"NUM_SURFACE_REACTIONS", I4, one,
                                                   member<REACTION_TABLES, &ReactionTables::NUM_SURFACE_REACTIONS>};
inline constexpr RestartItem NUM_THIRD_BODY_TABLES{"NUM_THIRD_BODY_TABLES", I4, one,
                                                   member<REACTION_TABLES, &ReactionTables::NUM_THIRD_BODY_TABLES>};
// 6 reals per reaction slot; the sixth holds the constant REACTION_CONSTANTS derives, so the set
// carries it with the parameters in rows 1, 3 and 4 it is formed from.
inline constexpr RestartItem REACTION_REAL6{"REACTION_REAL6", R4, times<6, DR>,
                                            member<REACTION_TABLES, &ReactionTables::REACTION_REAL6>};
// DIM_THIRD_BODY_TABLES × NUM_SPECIES reals, table fastest.
inline constexpr RestartItem THIRD_BODY_FACTORS{"THIRD_BODY_FACTORS", R4, times<1, DTB, NS>,
                                                member<REACTION_TABLES, &ReactionTables::THIRD_BODY_FACTORS>};
inline constexpr RestartItem REACTION_INT2_A{"REACTION_INT2_A", I4, times<2, DR>,
                                             member<REACTION_TABLES, &ReactionTables::REACTION_INT2_A>};
inline constexpr RestartItem REACTION_INT2_B{"REACTION_INT2_B", I4, times<2, DR>,
                                             member<REACTION_TABLES, &ReactionTables::REACTION_INT2_B>};
// 4 = 2 × 2 per reaction, from the allocation (2, DIM_REACTIONS, 2).
inline constexpr RestartItem REACTION_PRODUCTS{"REACTION_PRODUCTS", I4, times<4, DR>,
                                               member<REACTION_TABLES, &ReactionTables::REACTION_PRODUCTS>};
inline constexpr RestartItem REACTION_PAIR_COUNT{"REACTION_PAIR_COUNT", I4, times<1, NS, NS>,
                                                 member<REACTION_TABLES, &ReactionTables::REACTION_PAIR_COUNT>};
// DR × NS × NS integers: the list as REACTION_CONSTANTS leaves it, each empty order of a pair
// filled from the other.
inline constexpr RestartItem REACTION_PAIR_LIST{"REACTION_PAIR_LIST", I4, times<1, DR, NS, NS>,
                                                member<REACTION_TABLES, &ReactionTables::REACTION_PAIR_LIST>};
inline constexpr RestartItem SURF_REACTION_SPECIES{"SURF_REACTION_SPECIES", I4, times<1, NS>,
                                                   member<REACTION_TABLES, &ReactionTables::SURF_REACTION_SPECIES>};
// DSR × NS integers, surface reaction fastest; SURF_REACTION_SPECIES has one per species.
inline constexpr RestartItem SURF_REACTION_LIST{"SURF_REACTION_LIST", I4, times<1, DSR, NS>,
                                                member<REACTION_TABLES, &ReactionTables::SURF_REACTION_LIST>};

// Displays (DISPLAY_STATE)
inline constexpr RestartItem FLOW_HALF_SHOWN{"FLOW_HALF_SHOWN", I4, one,
                                             member<DISPLAY_STATE, &DisplayState::FLOW_HALF_SHOWN>};
// The display items come in pairs of a setting and its _PREV, each a single integer.
inline constexpr RestartItem FLOW_HALF_SHOWN_PREV{"FLOW_HALF_SHOWN_PREV", I4, one,
                                                  member<DISPLAY_STATE, &DisplayState::FLOW_HALF_SHOWN_PREV>};
inline constexpr RestartItem FLOW_PLOT_PROPERTY{"FLOW_PLOT_PROPERTY", I4, one,
                                                member<DISPLAY_STATE, &DisplayState::FLOW_PLOT_PROPERTY>};
inline constexpr RestartItem FLOW_PLOT_PROPERTY_PREV{"FLOW_PLOT_PROPERTY_PREV", I4, one,
                                                     member<DISPLAY_STATE, &DisplayState::FLOW_PLOT_PROPERTY_PREV>};
inline constexpr RestartItem FLOW_RANGE_LOCK{"FLOW_RANGE_LOCK", I4, one,
                                             member<DISPLAY_STATE, &DisplayState::FLOW_RANGE_LOCK>};
inline constexpr RestartItem SURFACE_PLOT_PROPERTY{"SURFACE_PLOT_PROPERTY", I4, one,
                                                   member<DISPLAY_STATE, &DisplayState::SURFACE_PLOT_PROPERTY>};
inline constexpr RestartItem SURFACE_PLOT_PROPERTY_PREV{
    "SURFACE_PLOT_PROPERTY_PREV", I4, one, member<DISPLAY_STATE, &DisplayState::SURFACE_PLOT_PROPERTY_PREV>};
inline constexpr RestartItem SURFACE_PLOT_SURFACE{"SURFACE_PLOT_SURFACE", I4, one,
                                                  member<DISPLAY_STATE, &DisplayState::SURFACE_PLOT_SURFACE>};
inline constexpr RestartItem SURFACE_PLOT_SURFACE_PREV{"SURFACE_PLOT_SURFACE_PREV", I4, one,
                                                       member<DISPLAY_STATE, &DisplayState::SURFACE_PLOT_SURFACE_PREV>};
inline constexpr RestartItem FORCE_SURFACE{"FORCE_SURFACE", I4, one,
                                           member<DISPLAY_STATE, &DisplayState::FORCE_SURFACE>};
inline constexpr RestartItem FORCE_SURFACE_PREV{"FORCE_SURFACE_PREV", I4, one,
                                                member<DISPLAY_STATE, &DisplayState::FORCE_SURFACE_PREV>};
inline constexpr RestartItem FLOW_PLOT_STATE{"FLOW_PLOT_STATE", I4, one,
                                             member<DISPLAY_STATE, &DisplayState::FLOW_PLOT_STATE>};
inline constexpr RestartItem FLOW_PLOT_STATE_PREV{"FLOW_PLOT_STATE_PREV", I4, one,
                                                  member<DISPLAY_STATE, &DisplayState::FLOW_PLOT_STATE_PREV>};
inline constexpr RestartItem SURFACE_PLOT_STATE{"SURFACE_PLOT_STATE", I4, one,
                                                member<DISPLAY_STATE, &DisplayState::SURFACE_PLOT_STATE>};
inline constexpr RestartItem SURFACE_PLOT_STATE_PREV{"SURFACE_PLOT_STATE_PREV", I4, one,
                                                     member<DISPLAY_STATE, &DisplayState::SURFACE_PLOT_STATE_PREV>};
inline constexpr RestartItem REACTION_SHOWN{"REACTION_SHOWN", I4, one,
                                            member<DISPLAY_STATE, &DisplayState::REACTION_SHOWN>};
inline constexpr RestartItem REACTION_SHOWN_PREV{"REACTION_SHOWN_PREV", I4, one,
                                                 member<DISPLAY_STATE, &DisplayState::REACTION_SHOWN_PREV>};
inline constexpr RestartItem FLOW_LOG_SCALE{"FLOW_LOG_SCALE", I4, one,
                                            member<DISPLAY_STATE, &DisplayState::FLOW_LOG_SCALE>};
inline constexpr RestartItem FLOW_LOG_SCALE_PREV{"FLOW_LOG_SCALE_PREV", I4, one,
                                                 member<DISPLAY_STATE, &DisplayState::FLOW_LOG_SCALE_PREV>};
inline constexpr RestartItem SURFACE_LOG_SCALE{"SURFACE_LOG_SCALE", I4, one,
                                               member<DISPLAY_STATE, &DisplayState::SURFACE_LOG_SCALE>};
inline constexpr RestartItem SURFACE_LOG_SCALE_PREV{"SURFACE_LOG_SCALE_PREV", I4, one,
                                                    member<DISPLAY_STATE, &DisplayState::SURFACE_LOG_SCALE_PREV>};
inline constexpr RestartItem FLOW_COLOUR_MAP{"FLOW_COLOUR_MAP", I4, one,
                                             member<DISPLAY_STATE, &DisplayState::FLOW_COLOUR_MAP>};
inline constexpr RestartItem FLOW_COLOUR_MAP_PREV{"FLOW_COLOUR_MAP_PREV", I4, one,
                                                  member<DISPLAY_STATE, &DisplayState::FLOW_COLOUR_MAP_PREV>};
inline constexpr RestartItem BACKGROUND_COLOUR{"BACKGROUND_COLOUR", I4, one,
                                               member<DISPLAY_STATE, &DisplayState::BACKGROUND_COLOUR>};
inline constexpr RestartItem BACKGROUND_COLOUR_PREV{"BACKGROUND_COLOUR_PREV", I4, one,
                                                    member<DISPLAY_STATE, &DisplayState::BACKGROUND_COLOUR_PREV>};
inline constexpr RestartItem PICTURE_NUMBER{"PICTURE_NUMBER", I4, one,
                                            member<DISPLAY_STATE, &DisplayState::PICTURE_NUMBER>};
inline constexpr RestartItem AUTO_OUTPUT_MODE{"AUTO_OUTPUT_MODE", I4, one,
                                              member<DISPLAY_STATE, &DisplayState::AUTO_OUTPUT_MODE>};
// 50 reals each for X and Y, whatever STREAMLINE_COUNT holds.
inline constexpr RestartItem STREAMLINE_X{"STREAMLINE_X", R4, fixed<50>,
                                          member<DISPLAY_STATE, &DisplayState::STREAMLINE_X>};
inline constexpr RestartItem STREAMLINE_Y{"STREAMLINE_Y", R4, fixed<50>,
                                          member<DISPLAY_STATE, &DisplayState::STREAMLINE_Y>};
inline constexpr RestartItem STREAMLINE_MODE{"STREAMLINE_MODE", I4, one,
                                             member<DISPLAY_STATE, &DisplayState::STREAMLINE_MODE>};
inline constexpr RestartItem STREAMLINE_COUNT{"STREAMLINE_COUNT", I4, one,
                                              member<DISPLAY_STATE, &DisplayState::STREAMLINE_COUNT>};
inline constexpr RestartItem POINT_SPECIES{"POINT_SPECIES", I4, one,
                                           member<DISPLAY_STATE, &DisplayState::POINT_SPECIES>};
inline constexpr RestartItem POINT_SPECIES_PREV{"POINT_SPECIES_PREV", I4, one,
                                                member<DISPLAY_STATE, &DisplayState::POINT_SPECIES_PREV>};
inline constexpr RestartItem POINT_ELEMENT_COLUMN{"POINT_ELEMENT_COLUMN", I4, one,
                                                  member<DISPLAY_STATE, &DisplayState::POINT_ELEMENT_COLUMN>};
inline constexpr RestartItem POINT_ELEMENT_COLUMN_PREV{"POINT_ELEMENT_COLUMN_PREV", I4, one,
                                                       member<DISPLAY_STATE, &DisplayState::POINT_ELEMENT_COLUMN_PREV>};
inline constexpr RestartItem POINT_ELEMENT_ROW{"POINT_ELEMENT_ROW", I4, one,
                                               member<DISPLAY_STATE, &DisplayState::POINT_ELEMENT_ROW>};
inline constexpr RestartItem POINT_ELEMENT_ROW_PREV{"POINT_ELEMENT_ROW_PREV", I4, one,
                                                    member<DISPLAY_STATE, &DisplayState::POINT_ELEMENT_ROW_PREV>};
inline constexpr RestartItem DAT_OUTPUT_ENABLED{"DAT_OUTPUT_ENABLED", I4, one,
                                                member<DISPLAY_STATE, &DisplayState::DAT_OUTPUT_ENABLED>};
inline constexpr RestartItem OUTPUT_UNITS{"OUTPUT_UNITS", I4, one, member<DISPLAY_STATE, &DisplayState::OUTPUT_UNITS>};
inline constexpr RestartItem OUTPUT_UNITS_PREV{"OUTPUT_UNITS_PREV", I4, one,
                                               member<DISPLAY_STATE, &DisplayState::OUTPUT_UNITS_PREV>};
// The reference lengths and flow value bounds are single 4-byte reals.
inline constexpr RestartItem REFERENCE_LENGTH{"REFERENCE_LENGTH", R4, one,
                                              member<DISPLAY_STATE, &DisplayState::REFERENCE_LENGTH>};
inline constexpr RestartItem REFERENCE_AREA_FACTOR{"REFERENCE_AREA_FACTOR", R4, one,
                                                   member<DISPLAY_STATE, &DisplayState::REFERENCE_AREA_FACTOR>};
inline constexpr RestartItem TORQUE_REFERENCE_LENGTH{"TORQUE_REFERENCE_LENGTH", R4, one,
                                                     member<DISPLAY_STATE, &DisplayState::TORQUE_REFERENCE_LENGTH>};
inline constexpr RestartItem FLOW_VALUE_LOW{"FLOW_VALUE_LOW", R4, one,
                                            member<DISPLAY_STATE, &DisplayState::FLOW_VALUE_LOW>};
inline constexpr RestartItem FLOW_VALUE_HIGH{"FLOW_VALUE_HIGH", R4, one,
                                             member<DISPLAY_STATE, &DisplayState::FLOW_VALUE_HIGH>};
inline constexpr RestartItem FLOW_VALUE_SPAN{"FLOW_VALUE_SPAN", R4, one,
                                             member<DISPLAY_STATE, &DisplayState::FLOW_VALUE_SPAN>};

// The check that closes a record file: a constant, not a member.
inline constexpr RestartItem CHECK_INTEGER{"CHECK_INTEGER", I4, one, nullptr, nullptr, kCheckInteger};

}  // namespace restart_item

// A header file as an item table, one 4-byte item per count of Counts (an array of RestartCount
// with static storage), in its order.
template <const auto& Counts, size_t K>
MemberBytes count_bytes() {
  // Counts[K] is read when the function runs, so the item's bytes are those of the record member
  // at that moment, such as MOLECULES.MNM for the MNM entry. A separate instantiation per K gives
  // the plain function the item table stores.
  return member_bytes(Counts[K].member());
}
// Expands K over the index sequence into one item per count, each named as its count, 4-byte and
// one element whatever the header; with std::make_index_sequence<kRestartCounts> over
// restart_counts() held in a static constexpr array, these are the 37 header items in order.
template <const auto& Counts, size_t... K>
constexpr std::array<RestartItem, sizeof...(K)> count_items(std::index_sequence<K...>) {
  return {{RestartItem{Counts[K].name, ItemType::int32, restart_item::one, count_bytes<Counts, K>}...}};
}
