#include "console/console_restart_items.hpp"

#include <array>
#include <cstring>
#include <utility>

#include "common/stop.hpp"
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

namespace {

using H = ConsoleHeader;
constexpr ItemType I1 = ItemType::int8;
constexpr ItemType I4 = ItemType::int32;
constexpr ItemType I8 = ItemType::int64;
constexpr ItemType R4 = ItemType::float32;
constexpr ItemType R8 = ItemType::float64;

// Element counts in terms of header items, in 64 bits (extent_product holds them at its cap).
int64_t one(const H&) { return 1; }
template <int64_t K>
int64_t fixed(const H&) {
  return K;
}
template <int64_t K, auto... A>
int64_t times(const H& h) {
  return extent_product({K, int64_t{h.*A}...});
}

bool with_vibration(const H& h) { return h.MAX_VIB_MODES > 0; }
bool with_weighting(const H& h) { return h.RADIAL_WEIGHTING == 1; }
bool with_continuous_indexing(const H& h) { return h.CONTINUOUS_INDEXING == 1; }

// Short names of the header items that size most arrays.
constexpr auto NS = &H::NUM_SPECIES;
constexpr auto MNM = &H::MNM;
constexpr auto SCC = &H::SAMPLING_CELL_CAPACITY;
constexpr auto CCC = &H::COLLISION_CELL_CAPACITY;
constexpr auto NL = &H::NUM_LINES;
constexpr auto NSURF = &H::NUM_SURFACES;
constexpr auto DR = &H::DIM_REACTIONS;
constexpr auto DSR = &H::DIM_SURFACE_REACTIONS;
constexpr auto DTB = &H::DIM_THIRD_BODY_TABLES;
constexpr auto MVM = &H::MAX_VIB_MODES;
constexpr auto NSE = &H::NUM_SIDE_ENTRIES;
constexpr auto NEE = &H::NUM_ENTRY_ELEMENTS;
constexpr auto NSI = &H::NUM_SOLID_INTERVALS;
constexpr auto DBC = &H::DELAY_BUFFER_CAPACITY;

// Arrays whose first subscript starts at 0, and the element maps.
int64_t cs_size(const H& h) {
  return extent_product({9 + int64_t{h.MAX_VIB_MODES}, h.SAMPLING_CELL_CAPACITY, h.NUM_SPECIES});
}
int64_t surface_plot_size(const H& h) {
  return extent_product({33 + int64_t{h.NUM_SPECIES}, h.NUM_SURFACES, h.MAX_SURFACE_LINES});
}
int64_t element_map_size(const H& h) {
  return extent_product({h.NUM_Y_DIVISIONS, h.NUM_X_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y, h.ELEMENTS_PER_DIVISION_X});
}
int64_t flow_fraction_size(const H& h) {
  return extent_product({h.NUM_CUT_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y, h.ELEMENTS_PER_DIVISION_X});
}
// IRCELL has one element unless the run indexes continuously.
int64_t ircell_size(const H& h) {
  return with_continuous_indexing(h) ? extent_product({h.COLLISION_CELL_CAPACITY}) : 1;
}

constexpr std::array<ConsoleHeaderItem, kConsoleHeaderItems> kHeader = restart_counts<ConsoleHeader>();

// PARAMETERS.SCR as an item table: one entry per integer.
template <size_t K>
MemberBytes header_source() {
  return member_bytes(kHeader[K].member());
}
template <size_t... K>
std::array<ConsoleItem, kConsoleHeaderItems> header_file_items(std::index_sequence<K...>) {
  return {{ConsoleItem{kHeader[K].name, I4, one, header_source<K>}...}};
}
const std::array<ConsoleItem, kConsoleHeaderItems> kParameters =
    header_file_items(std::make_index_sequence<kConsoleHeaderItems>{});

const ConsoleItem kKybom1[] = {
    {"PP", R4, times<2, MNM>, member<MOLECULES, &Molecules::PP>},
    {"PT", R8, times<1, MNM>, member<MOLECULES, &Molecules::PT>},
};
const ConsoleItem kKybom2[] = {{"PV", R4, times<1, &H::PV_DIM, MNM>, member<MOLECULES, &Molecules::PV>}};
const ConsoleItem kKybom3[] = {{"IP", I4, times<1, &H::IP_DIM, MNM>, member<MOLECULES, &Molecules::IP>}};
const ConsoleItem kKybom6[] = {{"IPC", I4, times<1, &H::IPC_DIM, MNM>, member<MOLECULES, &Molecules::IPC>}};
const ConsoleItem kKybom5[] = {{"IR", I4, times<1, &H::IR_LENGTH>, member<MOLECULES, &Molecules::IR>}};

// LOG.SCR: run counters, flow time, history, line intervals, derived properties, sample start.
const ConsoleItem kLog[] = {
    {"NM", I4, one, member<MOLECULES, &Molecules::NM>},
    {"COMPUTE_TIME_TOTAL", I8, one, member<RUN_STATE, &RunState::COMPUTE_TIME_TOTAL>},
    {"OUTPUT_INTERVAL_COUNT", I4, one, member<RUN_STATE, &RunState::OUTPUT_INTERVAL_COUNT>},
    {"ADAPTION_COUNT", I4, one, member<CELLS, &Cells::ADAPTION_COUNT>},
    {"NM_HISTORY_INDEX", I4, one, member<SAMPLES, &Samples::NM_HISTORY_INDEX>},
    {"SCALE_FACTOR", R4, one, member<DATA_SET, &DataSet::SCALE_FACTOR>},
    {"TIME", R8, one, member<RUN_STATE, &RunState::TIME>},
    {"COLLISION_COUNT", R8, one, member<RUN_STATE, &RunState::COLLISION_COUNT>},
    {"MOVE_COUNT", R8, one, member<RUN_STATE, &RunState::MOVE_COUNT>},
    {"ENTRY_COUNT", R8, one, member<RUN_STATE, &RunState::ENTRY_COUNT>},
    {"REFLECTION_COUNT", R8, one, member<RUN_STATE, &RunState::REFLECTION_COUNT>},
    {"REACTION_COUNT", R8, times<1, DR>, member<SAMPLES, &Samples::REACTION_COUNT>},
    {"SURF_REACTION_COUNT", R8, times<1, DSR>, member<SAMPLES, &Samples::SURF_REACTION_COUNT>},
    {"NM_HISTORY", R4, fixed<400>, member<SAMPLES, &Samples::NM_HISTORY>},
    {"LINE_REAL", R4, times<8, NL>, member<GEOMETRY, &Geometry::LINE_REAL>},
    {"LINE_INT", I4, times<5, NL>, member<GEOMETRY, &Geometry::LINE_INT>},
    {"CELL_PROPS", R4, times<24, SCC>, member<SAMPLES, &Samples::CELL_PROPS>},
    {"CELL_SPECIES_PROPS", R4, times<12, SCC, NS>, member<SAMPLES, &Samples::CELL_SPECIES_PROPS>},
    {"SURFACE_PLOT_DATA", R4, surface_plot_size, member<SAMPLES, &Samples::SURFACE_PLOT_DATA>},
    {"SURFACE_FORCE_SAMPLE", R8, times<8, NSURF>, member<SAMPLES, &Samples::SURFACE_FORCE_SAMPLE>},
    {"ROUNDOFF_COUNT", I4, one, member<RUN_STATE, &RunState::ROUNDOFF_COUNT>},
    {"MAX_MCS_MFP", R4, one, member<RUN_STATE, &RunState::MAX_MCS_MFP>},
    {"AVERAGE_MCS_MFP", R4, one, member<RUN_STATE, &RunState::AVERAGE_MCS_MFP>},
    {"SAMPLE_START_NM", I4, one, member<SAMPLES, &Samples::SAMPLE_START_NM>},
    {"SAMPLE_START_TIME", R4, one, member<SAMPLES, &Samples::SAMPLE_START_TIME>},
    {"STREAM_VELOCITY_X", R4, one, member<DATA_SET, &DataSet::STREAM_VELOCITY_X>},
    {"STREAM_VELOCITY_Y", R4, one, member<DATA_SET, &DataSet::STREAM_VELOCITY_Y>},
    {"FNUM", R4, one, member<MOLECULES, &Molecules::FNUM>},
    {"SAMPLE_COUNT", I4, one, member<SAMPLES, &Samples::SAMPLE_COUNT>},
    {"FDEN", R4, one, member<RUN_STATE, &RunState::FDEN>},
    {"FVEL", R4, one, member<RUN_STATE, &RunState::FVEL>},
    {"STREAM_TEMPERATURE", R4, one, member<DATA_SET, &DataSet::STREAM_TEMPERATURE>},
    {"CHECK_WORD", I4, one, nullptr, nullptr, kConsoleCheckWord},
};
static_assert(std::size(kLog) == 33);

// KYBOM4.RES: sub-cell tables, vibrational levels, the duplication delay buffer (four variants).
const ConsoleItem kKybom4[] = {
    {"IPS", I4, times<3, &H::IPS_SIZE>, member<RUN_STATE, &RunState::IPS>},
    {"VIB_LEVEL", I1, times<1, MVM, MNM>, member<MOLECULES, &Molecules::VIB_LEVEL>, with_vibration},
    {"ISCH", I4, times<2, &H::ISCH_SIZE>, member<RUN_STATE, &RunState::ISCH>},
    {"BUFFER_PP", R4, times<2, DBC>, member<MOLECULES, &Molecules::BUFFER_PP>, with_weighting},
    {"BUFFER_PV", R4, times<1, &H::PV_DIM, DBC>, member<MOLECULES, &Molecules::BUFFER_PV>, with_weighting},
    {"BUFFER_VIB_LEVEL", I1, times<1, MVM, DBC>, member<MOLECULES, &Molecules::BUFFER_VIB_LEVEL>, with_weighting},
    {"BUFFER_PT", R8, times<1, DBC>, member<MOLECULES, &Molecules::BUFFER_PT>, with_weighting},
    {"BUFFER_TIME", R4, times<1, DBC>, member<MOLECULES, &Molecules::BUFFER_TIME>, with_weighting},
    {"BUFFER_IP", I4, times<1, &H::IP_DIM, DBC>, member<MOLECULES, &Molecules::BUFFER_IP>, with_weighting},
    {"NMB", I4, one, member<MOLECULES, &Molecules::NMB>, with_weighting},
};

// GEOM.SCR: flow geometry scalars, element-to-cell maps, the surface line table.
const ConsoleItem kGeom[] = {
    {"FLOW_GEOMETRY", I4, one, member<DATA_SET, &DataSet::FLOW_GEOMETRY>},
    {"NUM_REACTIONS", I4, one, member<REACTION_TABLES, &ReactionTables::NUM_REACTIONS>},
    {"NUM_SURFACE_REACTIONS", I4, one, member<REACTION_TABLES, &ReactionTables::NUM_SURFACE_REACTIONS>},
    {"X_MIN", R4, one, member<DATA_SET, &DataSet::X_MIN>},
    {"X_MAX", R4, one, member<DATA_SET, &DataSet::X_MAX>},
    {"Y_MIN", R4, one, member<DATA_SET, &DataSet::Y_MIN>},
    {"Y_MAX", R4, one, member<DATA_SET, &DataSet::Y_MAX>},
    {"DIVISION_WIDTH", R4, one, member<GEOMETRY, &Geometry::DIVISION_WIDTH>},
    {"DIVISION_HEIGHT", R4, one, member<GEOMETRY, &Geometry::DIVISION_HEIGHT>},
    {"ELEMENT_WIDTH", R4, one, member<GEOMETRY, &Geometry::ELEMENT_WIDTH>},
    {"ELEMENT_HEIGHT", R4, one, member<GEOMETRY, &Geometry::ELEMENT_HEIGHT>},
    {"NCFEL", I4, element_map_size, member<CELLS, &Cells::NCFEL>},
    {"NCCFEL", I4, element_map_size, member<CELLS, &Cells::NCCFEL>},
    {"SURFACE_LINES", I4, times<2, NSURF>, member<GEOMETRY, &Geometry::SURFACE_LINES>},
    {"CHECK_WORD", I4, one, nullptr, nullptr, kConsoleCheckWord},
};
static_assert(std::size(kGeom) == 15);

// KYBOV2.RES: all remaining run state; 155 items with vibration, 152 without.
const ConsoleItem kKybov2[] = {
    {"SURFACE_POINT_COUNT", I4, times<1, NSURF>, member<SURFACE_DATA, &SurfaceData::SURFACE_POINT_COUNT>},
    {"FILE_MOLECULES_FLAG", I4, one, member<DATA_SET, &DataSet::FILE_MOLECULES_FLAG>},
    {"MOF_SOURCE", I4, one, member<MOLECULES, &Molecules::MOF_SOURCE>},
    {"MOF_ACTIVE", I4, one, member<MOLECULES, &Molecules::MOF_ACTIVE>},
    {"MIF_RECORD_LENGTH", I4, one, member<MOLECULES, &Molecules::MIF_RECORD_LENGTH>},
    {"NMIF", I4, one, member<MOLECULES, &Molecules::NMIF>},
    {"NOIF", I4, one, member<MOLECULES, &Molecules::NOIF>},
    {"SURFACE_INFO", I4, times<3, NSURF>, member<SURFACE_DATA, &SurfaceData::SURFACE_INFO>},
    {"SIDE_CODE", I4, fixed<4>, member<DATA_SET, &DataSet::SIDE_CODE>},
    {"CELL", R4, times<7, SCC>, member<CELLS, &Cells::CELL>},
    {"ICELL", I4, times<2, SCC>, member<CELLS, &Cells::ICELL>},
    {"CS", R8, cs_size, member<SAMPLES, &Samples::CS>},
    {"RWF", R4, one, member<DATA_SET, &DataSet::RWF>},
    {"NUM_DIVISIONS", I4, one, member<GEOMETRY, &Geometry::NUM_DIVISIONS>},
    {"MAX_LEVEL", I4, one, member<GEOMETRY, &Geometry::MAX_LEVEL>},
    {"FENT", R4, one, member<MOLECULES, &Molecules::FENT>},
    {"FENT_REMAINDER", R4, one, member<MOLECULES, &Molecules::FENT_REMAINDER>},
    {"MIN_DIVISION_SIZE", R4, one, member<GEOMETRY, &Geometry::MIN_DIVISION_SIZE>},
    {"DOMAIN_WIDTH", R4, one, member<GEOMETRY, &Geometry::DOMAIN_WIDTH>},
    {"DOMAIN_HEIGHT", R4, one, member<GEOMETRY, &Geometry::DOMAIN_HEIGHT>},
    {"DIVISION_STATE", I4, times<6, &H::NUM_Y_DIVISIONS, &H::NUM_X_DIVISIONS>,
     member<GEOMETRY, &Geometry::DIVISION_STATE>},
    {"IRCELL", I4, ircell_size, member<CELLS, &Cells::IRCELL>},
    {"CUT_DIVISION", I4, times<2, &H::NUM_CUT_DIVISIONS>, member<GEOMETRY, &Geometry::CUT_DIVISION>},
    {"BOUNDARY_LOOPS", I4, times<2, &H::NUM_BOUNDARY_LOOPS>, member<GEOMETRY, &Geometry::BOUNDARY_LOOPS>},
    {"INITIAL_NM", I4, one, member<RUN_STATE, &RunState::INITIAL_NM>},
    {"NEAREST_NEIGHBOR_OPTION", I4, one, member<DATA_SET, &DataSet::NEAREST_NEIGHBOR_OPTION>},
    {"LINE_REAL", R4, times<8, NL>, member<GEOMETRY, &Geometry::LINE_REAL>},
    {"LINE_INT", I4, times<5, NL>, member<GEOMETRY, &Geometry::LINE_INT>},
    {"POINT_X", R4, times<1, &H::TOTAL_POINTS>, member<GEOMETRY, &Geometry::POINT_X>},
    {"POINT_Y", R4, times<1, &H::TOTAL_POINTS>, member<GEOMETRY, &Geometry::POINT_Y>},
    {"POINT_SURFACE", I4, times<1, &H::TOTAL_POINTS>, member<GEOMETRY, &Geometry::POINT_SURFACE>},
    {"ISCH_B", I4, times<2, &H::ISCH_SIZE>, member<RUN_STATE, &RunState::ISCH_B>},
    {"ISFE", I4, times<1, &H::NUM_SFE>, member<GEOMETRY, &Geometry::ISFE>},
    {"NEIGHBOR_LAYER_1", I4, fixed<16>, member<CELLS, &Cells::NEIGHBOR_LAYER_1>},
    {"NEIGHBOR_LAYER_2", I4, fixed<32>, member<CELLS, &Cells::NEIGHBOR_LAYER_2>},
    {"NEIGHBOR_LAYER_3", I4, fixed<48>, member<CELLS, &Cells::NEIGHBOR_LAYER_3>},
    {"NEIGHBOR_LAYER_4", I4, fixed<64>, member<CELLS, &Cells::NEIGHBOR_LAYER_4>},
    {"NEIGHBOR_LAYER_5", I4, fixed<80>, member<CELLS, &Cells::NEIGHBOR_LAYER_5>},
    {"NEIGHBOR_LAYER_6", I4, fixed<96>, member<CELLS, &Cells::NEIGHBOR_LAYER_6>},
    {"SEARCH_TABLE_B", I4, fixed<64>, member<CELLS, &Cells::SEARCH_TABLE_B>},
    {"SEARCH_TABLE_A", I4, fixed<224>, member<CELLS, &Cells::SEARCH_TABLE_A>},
    {"CELL_TIME", R8, times<1, CCC>, member<CELLS, &Cells::CELL_TIME>},
    {"BOUNDARY_POINTS", R4, times<2, &H::NUM_BOUNDARY_POINTS>, member<GEOMETRY, &Geometry::BOUNDARY_POINTS>},
    {"MOVES_PER_COLLISION_TIME", I4, one, member<DATA_SET, &DataSet::MOVES_PER_COLLISION_TIME>},
    {"MOVES_PER_TRANSIT_TIME", I4, one, member<DATA_SET, &DataSet::MOVES_PER_TRANSIT_TIME>},
    {"FND", R4, one, member<DATA_SET, &DataSet::FND>},
    {"MEAN_COLL_TIME", R4, one, member<RUN_STATE, &RunState::MEAN_COLL_TIME>},
    {"ENTRY_ADAPTION_COUNT", I4, one, member<RUN_STATE, &RunState::ENTRY_ADAPTION_COUNT>},
    {"MEAN_FREE_PATH", R4, one, member<RUN_STATE, &RunState::MEAN_FREE_PATH>},
    {"STREAM_VIB_TEMPERATURE", R4, one, member<DATA_SET, &DataSet::STREAM_VIB_TEMPERATURE>},
    {"STREAM_VELOCITY_Z", R4, one, member<DATA_SET, &DataSet::STREAM_VELOCITY_Z>},
    {"STREAM_SPEED_RATIO", R4, one, member<RUN_STATE, &RunState::STREAM_SPEED_RATIO>},
    {"REF_COLL_A", R4, one, member<RUN_STATE, &RunState::REF_COLL_A>},
    {"REF_COLL_MR", R4, one, member<RUN_STATE, &RunState::REF_COLL_MR>},
    {"REF_COLL_B", R4, one, member<RUN_STATE, &RunState::REF_COLL_B>},
    {"VMPM", R4, one, member<RUN_STATE, &RunState::VMPM>},
    {"STREAM_FRACTION", R4, times<1, NS>, member<GAS_SPECIES, &GasSpecies::STREAM_FRACTION>},
    {"VMP", R4, times<1, NS>, member<GAS_SPECIES, &GasSpecies::VMP>},
    {"SPECIES_PROPS", R4, times<5, NS>, member<GAS_SPECIES, &GasSpecies::SPECIES_PROPS>},
    {"ENTR", R4, times<10, NSE>, member<GEOMETRY, &Geometry::ENTR>},
    {"SIDE_ENTRY_RATE", R4, times<2, NS, NSE>, member<GEOMETRY, &Geometry::SIDE_ENTRY_RATE>},
    {"SIDE_ENTRY_FLUX", R4, times<4, NS, NSE>, member<GEOMETRY, &Geometry::SIDE_ENTRY_FLUX>},
    {"SPECIES_PAIR_PROPS", R4, times<10, NS, NS>, member<GAS_SPECIES, &GasSpecies::SPECIES_PAIR_PROPS>},
    {"SPECIES_ROT", I4, times<2, NS>, member<GAS_SPECIES, &GasSpecies::SPECIES_ROT>},
    {"ENTRY_SIDE_FLAG", I4, times<1, NSE>, member<GEOMETRY, &Geometry::ENTRY_SIDE_FLAG>},
    {"SPARE_WORD_1", I4, one, member<RUN_STATE, &RunState::RESTART_SPARE_INTEGER>},
    {"INITIAL_FLOW_FLAG", I4, one, member<RUN_STATE, &RunState::RUN_SETTING_F15>},
    {"REF_TIME", R4, one, member<RUN_STATE, &RunState::REF_TIME>},
    {"OUTPUT_INTERVAL_FACTOR", R4, one, member<DATA_SET, &DataSet::OUTPUT_INTERVAL_FACTOR>},
    {"SPARE_PAIR", I4, fixed<2>, member<RUN_STATE, &RunState::RESTART_MARKER_PAIR>},
    {"SPARE_WORD_2", I4, one, member<RUN_STATE, &RunState::RESTART_MARKER_WORD>},
    {"TIME_AVERAGE_FRACTION", R4, one, member<DATA_SET, &DataSet::TIME_AVERAGE_FRACTION>},
    {"DELAY_BUFFER_FACTOR", R4, one, member<DATA_SET, &DataSet::DELAY_BUFFER_FACTOR>},
    {"GEOM_TOLERANCE", R4, one, member<GEOMETRY, &Geometry::GEOM_TOLERANCE>},
    {"DTM", R4, one, member<RUN_STATE, &RunState::DTM>},
    {"IDTM", I4, one, member<RUN_STATE, &RunState::IDTM>},
    {"SPARE_REAL_1", R4, one, member<RUN_STATE, &RunState::RESTART_SPARE_REAL>},
    {"SAMPLING_INTERVAL", R4, one, member<RUN_STATE, &RunState::SAMPLING_INTERVAL>},
    {"SAMPLE_TIME_OFFSET", R4, one, member<RUN_STATE, &RunState::SAMPLE_TIME_OFFSET>},
    {"OUTPUT_INTERVAL", R4, one, member<RUN_STATE, &RunState::OUTPUT_INTERVAL>},
    {"INITIAL_TOTAL_DENSITY", R4, one, member<RUN_STATE, &RunState::INITIAL_TOTAL_DENSITY>},
    {"TIME_LIMIT", R4, one, member<RUN_STATE, &RunState::TIME_LIMIT>},
    {"STEADY_SAMPLING_START", R4, one, member<RUN_STATE, &RunState::STEADY_SAMPLING_START>},
    {"NEXT_OUTPUT_TIME", R4, one, member<RUN_STATE, &RunState::NEXT_OUTPUT_TIME>},
    {"NEXT_SAMPLE_TIME", R4, one, member<RUN_STATE, &RunState::NEXT_SAMPLE_TIME>},
    {"COLLISION_PAIR_COUNT", R8, times<1, NS, NS>, member<SAMPLES, &Samples::COLLISION_PAIR_COUNT>},
    {"DTM_INITIAL", R4, one, member<RUN_STATE, &RunState::DTM_INITIAL>},
    {"CELL_COLL_COUNT", R8, times<1, SCC>, member<SAMPLES, &Samples::CELL_COLL_COUNT>},
    {"CELL_MOL_COUNT", R8, times<1, SCC>, member<SAMPLES, &Samples::CELL_MOL_COUNT>},
    {"CELL_COLL_SEPARATION", R8, times<1, SCC>, member<SAMPLES, &Samples::CELL_COLL_SEPARATION>},
    {"SURFACE_SAMPLE", R8, times<18, NL, NS>, member<SAMPLES, &Samples::SURFACE_SAMPLE>},
    {"SURFACE_SAMPLE_B", R8, times<6, NL>, member<SAMPLES, &Samples::SURFACE_SAMPLE_B>},
    {"SURFACE_SAMPLE_C", R8, times<2, NL>, member<SAMPLES, &Samples::SURFACE_SAMPLE_C>},
    {"SURF_REACTION_IN", I4, times<2, DSR>, member<REACTION_TABLES, &ReactionTables::SURF_REACTION_IN>},
    {"SURF_REACTION_OUT", I4, times<6, DSR>, member<REACTION_TABLES, &ReactionTables::SURF_REACTION_OUT>},
    {"SURF_REACTION_ENERGY", R4, times<1, DSR>, member<REACTION_TABLES, &ReactionTables::SURF_REACTION_ENERGY>},
    {"SPECIES_VIB_MODES", I4, times<1, NS>, member<GAS_SPECIES, &GasSpecies::SPECIES_VIB_MODES>, with_vibration},
    {"VIB_CHAR_TEMP", R4, times<1, MVM, NS>, member<GAS_SPECIES, &GasSpecies::VIB_CHAR_TEMP>, with_vibration},
    {"VIB_RELAX_COEF", R4, times<2, MVM, NS>, member<GAS_SPECIES, &GasSpecies::VIB_RELAX_COEF>, with_vibration},
    {"NUM_THIRD_BODY_TABLES", I4, one, member<REACTION_TABLES, &ReactionTables::NUM_THIRD_BODY_TABLES>},
    {"REACTION_REAL6", R4, times<6, DR>, member<REACTION_TABLES, &ReactionTables::REACTION_REAL6>},
    {"THIRD_BODY_FACTORS", R4, times<1, DTB, NS>, member<REACTION_TABLES, &ReactionTables::THIRD_BODY_FACTORS>},
    {"REACTION_INT2_A", I4, times<2, DR>, member<REACTION_TABLES, &ReactionTables::REACTION_INT2_A>},
    {"REACTION_INT2_B", I4, times<2, DR>, member<REACTION_TABLES, &ReactionTables::REACTION_INT2_B>},
    {"REACTION_PRODUCTS", I4, times<4, DR>, member<REACTION_TABLES, &ReactionTables::REACTION_PRODUCTS>},
    {"REACTION_PAIR_COUNT", I4, times<1, NS, NS>, member<REACTION_TABLES, &ReactionTables::REACTION_PAIR_COUNT>},
    {"REACTION_PAIR_LIST", I4, times<1, DR, NS, NS>, member<REACTION_TABLES, &ReactionTables::REACTION_PAIR_LIST>},
    {"PICTURE_NUMBER", I4, one, member<DISPLAY_STATE, &DisplayState::PICTURE_NUMBER>},
    {"AUTO_OUTPUT_MODE", I4, one, member<DISPLAY_STATE, &DisplayState::AUTO_OUTPUT_MODE>},
    {"DAT_OUTPUT_ENABLED", I4, one, member<DISPLAY_STATE, &DisplayState::DAT_OUTPUT_ENABLED>},
    {"CHARD", R4, one, member<RUN_STATE, &RunState::CHARD>},
    {"REFERENCE_LENGTH", R4, one, member<DISPLAY_STATE, &DisplayState::REFERENCE_LENGTH>},
    {"REFERENCE_AREA_FACTOR", R4, one, member<DISPLAY_STATE, &DisplayState::REFERENCE_AREA_FACTOR>},
    {"TORQUE_REFERENCE_LENGTH", R4, one, member<DISPLAY_STATE, &DisplayState::TORQUE_REFERENCE_LENGTH>},
    {"STREAM_PRESSURE", R4, one, member<RUN_STATE, &RunState::STREAM_PRESSURE>},
    {"ENTRY_CODES", I4, times<3, NEE>, member<SURFACE_DATA, &SurfaceData::ENTRY_CODES>},
    {"ENTRY_PROPS", R4, times<9, NEE>, member<SURFACE_DATA, &SurfaceData::ENTRY_PROPS>},
    {"ENTRY_SPECIES_PROPS", R4, times<7, NS, NEE>, member<SURFACE_DATA, &SurfaceData::ENTRY_SPECIES_PROPS>},
    {"SOLID_INTERVAL_PROPS", R4, times<5, NSI>, member<SURFACE_DATA, &SurfaceData::SOLID_INTERVAL_PROPS>},
    {"SOLID_INTERVAL_CODES", I4, times<2, NSI>, member<SURFACE_DATA, &SurfaceData::SOLID_INTERVAL_CODES>},
    {"SOLID_SPECIES_PROPS", R4, times<9, NS, NSI>, member<SURFACE_DATA, &SurfaceData::SOLID_SPECIES_PROPS>},
    {"SURF_REACTION_PROB", R4, times<1, DSR, NSI>, member<SURFACE_DATA, &SurfaceData::SURF_REACTION_PROB>},
    {"SECONDARY_STREAM", I4, one, member<DATA_SET, &DataSet::SECONDARY_STREAM>},
    {"INITIAL_STATE", I4, one, member<DATA_SET, &DataSet::INITIAL_STATE>},
    {"SEPARATION_COORD", R4, one, member<DATA_SET, &DataSet::SEPARATION_COORD>},
    {"MOVING_WALL_SPEED", R4, one, member<DATA_SET, &DataSet::MOVING_WALL_SPEED>},
    {"SECONDARY_DENSITY", R4, one, member<DATA_SET, &DataSet::SECONDARY_DENSITY>},
    {"SECONDARY_TEMPERATURE", R4, one, member<DATA_SET, &DataSet::SECONDARY_TEMPERATURE>},
    {"SECONDARY_VELOCITY_X", R4, one, member<DATA_SET, &DataSet::SECONDARY_VELOCITY_X>},
    {"SECONDARY_VELOCITY_Y", R4, one, member<DATA_SET, &DataSet::SECONDARY_VELOCITY_Y>},
    {"SECONDARY_FRACTION", R4, times<1, NS>, member<GAS_SPECIES, &GasSpecies::SECONDARY_FRACTION>},
    {"SPECIES_R8_A", R8, times<1, NS>, member<GAS_SPECIES, &GasSpecies::SPECIES_R8_A>},
    {"SPECIES_R8_B", R8, times<1, NS>, member<GAS_SPECIES, &GasSpecies::SPECIES_R8_B>},
    {"SPECIES_R8_C", R8, times<1, NS>, member<GAS_SPECIES, &GasSpecies::SPECIES_R8_C>},
    {"SPECIES_R8_D", R8, times<1, NS>, member<GAS_SPECIES, &GasSpecies::SPECIES_R8_D>},
    {"SPECIES_R8_E", R8, times<1, NS>, member<GAS_SPECIES, &GasSpecies::SPECIES_R8_E>},
    {"TOUTGAS", R4, one, member<RUN_STATE, &RunState::TOUTGAS>},
    {"SURF_REACTION_SPECIES", I4, times<1, NS>, member<REACTION_TABLES, &ReactionTables::SURF_REACTION_SPECIES>},
    {"SURF_REACTION_LIST", I4, times<1, DSR, NS>, member<REACTION_TABLES, &ReactionTables::SURF_REACTION_LIST>},
    {"NCELLS", I4, one, member<CELLS, &Cells::NCELLS>},
    {"ELEMENTS_PER_DIVISION_X", I4, one, member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION_X>},
    {"ELEMENTS_PER_DIVISION_Y", I4, one, member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION_Y>},
    {"ELEMENTS_PER_DIVISION", I4, one, member<GEOMETRY, &Geometry::ELEMENTS_PER_DIVISION>},
    {"NUM_ELEMENTS", I4, one, member<GEOMETRY, &Geometry::NUM_ELEMENTS>},
    {"NUM_ELEMENT_COLUMNS", I4, one, member<GEOMETRY, &Geometry::NUM_ELEMENT_COLUMNS>},
    {"NUM_ELEMENT_ROWS", I4, one, member<GEOMETRY, &Geometry::NUM_ELEMENT_ROWS>},
    {"ELEMENT_FLOW_FRACTION", I4, flow_fraction_size, member<GEOMETRY, &Geometry::ELEMENT_FLOW_FRACTION>},
    {"ELEMENT_DIAGONAL", R4, one, member<GEOMETRY, &Geometry::ELEMENT_DIAGONAL>},
    {"ELEMENT_AREA", R4, one, member<GEOMETRY, &Geometry::ELEMENT_AREA>},
    {"CCELL", R4, times<11, CCC>, member<CELLS, &Cells::CCELL>},
    {"ICCELL", I4, times<4, CCC>, member<CELLS, &Cells::ICCELL>},
    {"NCCELLS", I4, one, member<CELLS, &Cells::NCCELLS>},
    {"GROUP_SAMPLE", R8, times<2, &H::NUM_SOLID_GROUPS>, member<SAMPLES, &Samples::GROUP_SAMPLE>},
    {"SOLID_GROUP", R4, times<3, &H::NUM_SOLID_GROUPS>, member<GEOMETRY, &Geometry::SOLID_GROUP>},
    {"CHECK_WORD", I4, one, nullptr, nullptr, kConsoleCheckWord},
};
static_assert(std::size(kKybov2) == 155);

const ConsoleFile kFiles[] = {
    {"PARAMETERS.SCR", nullptr, kParameters},
    {"KYBOM1.RES", nullptr, kKybom1},
    {"KYBOM2.RES", nullptr, kKybom2},
    {"KYBOM3.RES", nullptr, kKybom3},
    {"KYBOM6.RES", nullptr, kKybom6},
    {"LOG.SCR", nullptr, kLog},
    {"KYBOM4.RES", nullptr, kKybom4},
    {"KYBOM5.RES", with_continuous_indexing, kKybom5},
    {"GEOM.SCR", nullptr, kGeom},
    {"KYBOV2.RES", nullptr, kKybov2},
};

}  // namespace

std::span<const ConsoleHeaderItem> console_header_items() { return kHeader; }

ConsoleHeader console_header_from_records() {
  ConsoleHeader h;
  for (const ConsoleHeaderItem& item : kHeader) h.*item.field = item.member();
  return h;
}

std::span<const ConsoleFile> console_restart_files() { return kFiles; }

const ConsoleFile& console_restart_file(const char* name) {
  for (const ConsoleFile& f : kFiles)
    if (std::strcmp(f.name, name) == 0) return f;
  stop_program(StopKind::error, std::string("no console restart file ") + name);
}
