/*
 * Fixes the restart file set as constant tables that the reader and the writer both walk: the
 * 38-integer header table, one item table for each raw array file and each record file, and
 * kFiles, which binds each file name to its kind, its presence test and its items. The writer
 * emits the present files in kFiles order under staged names and commits them through the
 * manifest. The reader checks each present file's size against the bytes these items give for the
 * header, then reads the files in the same order. Because items carry their own byte counts and
 * presence tests, editing an entry changes the layout both sides expect.
 */
#include "run/restart_items.hpp"

#include <utility>

namespace {

namespace item = restart_item;

// The counts of both programs' headers, with the sampling cell capacity (item 10) given a second
// time as item 34.
constexpr std::array<RestartCount, kRestartHeaderItems> header_items() {
  // kHeader is built at compile time, so restart_counts() must be usable in a constant expression;
  // its first 37 counts are taken in order.
  constexpr auto counts = restart_counts();
  std::array<RestartCount, kRestartHeaderItems> items{};
  // Trace: k = 0 to 32 take counts[0] to counts[32], leaving j at 33. At k = 33 counts[9] is
  // repeated and j does not move. Then k = 34 to 37 take counts[33] to counts[36].
  for (int k = 0, j = 0; k < kRestartHeaderItems; ++k) items[k] = k == 33 ? counts[9] : counts[j++];
  return items;
}
// The reader assigns header words to fields in this order, so the words at indices 9 and 33 both
// land in the capacity field and the later one stands.
constexpr std::array<RestartCount, kRestartHeaderItems> kHeader = header_items();

// The header file is one record of its 38 integers; as an item table it has one entry per integer.
const std::array<RestartItem, kRestartHeaderItems> kHeaderRecord =
    count_items<kHeader>(std::make_index_sequence<kRestartHeaderItems>{});

// Raw array files: one array each.
const RestartItem kPP[] = {item::PP};
// Each raw array table holds one item, because the reader and the writer use only items.front() of
// a raw_array file and size the whole file from it.
const RestartItem kPT[] = {item::PT};
const RestartItem kPV[] = {item::PV};
const RestartItem kIP[] = {item::IP};
const RestartItem kIPC[] = {item::IPC};
// IR.SCR is listed in kFiles with has_continuous_indexing, so this table is written and read only
// when that test holds for the header.
const RestartItem kIR[] = {item::IR};
const RestartItem kNCFEL[] = {item::NCFEL};
const RestartItem kNCCFEL[] = {item::NCCFEL};
const RestartItem kCS[] = {item::CS};
const RestartItem kCCELL[] = {item::CCELL};
const RestartItem kICCELL[] = {item::ICCELL};

// KYBOV4.RES is present only when has_vibration holds for the header. When it is absent, the
// writer's fault numbering, which counts only present files, skips it as well.
const RestartItem kKybov4[] = {item::VIB_LEVEL};

// NM travels in this record. KYBOM4.RES comes before NCFEL.SCR in kFiles, so NM is already in
// place when the reader logs it just before that file.
const RestartItem kKybom4[] = {
    item::IPS,       item::ISCH,        item::NM,        item::BUFFER_PP, item::BUFFER_PV, item::BUFFER_VIB_LEVEL,
    item::BUFFER_PT, item::BUFFER_TIME, item::BUFFER_IP, item::NMB,
};

// KYBOV2.RES: 233 items with vibration; without it the three vibrational items are absent and
// the record holds 230.
const RestartItem kKybov2[] = {
    item::FLOW_GEOMETRY,
    item::SCALE_FACTOR,
    item::SURFACE_POINT_COUNT,
    item::POINT_SURFACE,
    item::LINE_INT,
    item::FILE_MOLECULES_FLAG,
    item::MOF_SOURCE,
    item::MOF_ACTIVE,
    item::MIF_RECORD_LENGTH,
    item::NMIF,
    item::NOIF,
    item::SURFACE_INFO,
    item::SURFACE_LINES,
    item::SIDE_CODE,
    item::POINT_X,
    item::POINT_Y,
    item::LINE_REAL,
    item::CELL,
    item::ICELL,
    item::RWF,
    item::X_MIN,
    item::X_MAX,
    item::Y_MIN,
    item::Y_MAX,
    item::NUM_DIVISIONS,
    item::MAX_LEVEL,
    item::MAX_MCS_MFP,
    item::FENT,
    item::FENT_REMAINDER,
    item::DIVISION_WIDTH,
    item::DIVISION_HEIGHT,
    item::MIN_DIVISION_SIZE,
    item::DOMAIN_WIDTH,
    item::DOMAIN_HEIGHT,
    item::DIVISION_STATE,
    item::IRCELL,
    item::CUT_DIVISION,
    item::BOUNDARY_LOOPS,
    item::INITIAL_NM,
    item::NEAREST_NEIGHBOR_OPTION,
    item::ADAPTION_COUNT,
    item::ISCH_B,
    item::ISFE,
    item::NEIGHBOR_LAYER_1,
    item::NEIGHBOR_LAYER_2,
    item::NEIGHBOR_LAYER_3,
    item::NEIGHBOR_LAYER_4,
    item::NEIGHBOR_LAYER_5,
    item::NEIGHBOR_LAYER_6,
    item::SEARCH_TABLE_B,
    item::SEARCH_TABLE_A,
    item::CELL_TIME,
    item::BOUNDARY_POINTS,
    item::MOVES_PER_COLLISION_TIME,
    item::MOVES_PER_TRANSIT_TIME,
    item::FND,
    item::MEAN_COLL_TIME,
    item::ENTRY_ADAPTION_COUNT,
    item::MEAN_FREE_PATH,
    item::STREAM_TEMPERATURE,
    item::STREAM_VIB_TEMPERATURE,
    item::STREAM_VELOCITY_X,
    item::STREAM_VELOCITY_Y,
    item::STREAM_VELOCITY_Z,
    item::FVEL,
    item::STREAM_SPEED_RATIO,
    item::REF_COLL_A,
    item::REF_COLL_MR,
    item::REF_COLL_B,
    item::VMPM,
    item::STREAM_FRACTION,
    item::VMP,
    item::SPECIES_PROPS,
    item::ENTR,
    item::SIDE_ENTRY_RATE,
    item::SIDE_ENTRY_FLUX,
    item::SPECIES_PAIR_PROPS,
    item::SPECIES_ROT,
    item::ENTRY_SIDE_FLAG,
    item::RESTART_SPARE_INTEGER,
    item::RUN_SETTING_F15,
    item::ROUNDOFF_COUNT,
    item::OUTPUT_INTERVAL_COUNT,
    item::FNUM,
    item::REF_TIME,
    item::OUTPUT_INTERVAL_FACTOR,
    item::RESTART_MARKER_PAIR,
    item::RESTART_MARKER_WORD,
    item::TIME_AVERAGE_FRACTION,
    item::DELAY_BUFFER_FACTOR,
    item::GEOM_TOLERANCE,
    item::DTM,
    item::IDTM,
    item::RESTART_SPARE_REAL,
    item::SAMPLING_INTERVAL,
    item::SAMPLE_TIME_OFFSET,
    item::OUTPUT_INTERVAL,
    item::TIME,
    item::INITIAL_TOTAL_DENSITY,
    item::TIME_LIMIT,
    item::STEADY_SAMPLING_START,
    item::NEXT_OUTPUT_TIME,
    item::NEXT_SAMPLE_TIME,
    item::COLLISION_COUNT,
    item::COLLISION_PAIR_COUNT,
    item::MOVE_COUNT,
    item::ENTRY_COUNT,
    item::SURFACE_REMOVAL_COUNT,
    item::REFLECTION_COUNT,
    item::DTM_INITIAL,
    item::SAMPLE_COUNT,
    item::SAMPLE_START_TIME,
    item::CELL_COLL_COUNT,
    item::CELL_MOL_COUNT,
    item::CELL_COLL_SEPARATION,
    item::SURFACE_SAMPLE,
    item::SURFACE_SAMPLE_B,
    item::SURFACE_FORCE_SAMPLE_LAYER_1,
    item::SURFACE_SAMPLE_C,
    item::SURF_REACTION_IN,
    item::SURF_REACTION_OUT,
    item::SURF_REACTION_ENERGY,
    item::FLOW_HALF_SHOWN,
    item::FLOW_HALF_SHOWN_PREV,
    item::SPECIES_VIB_MODES,
    item::VIB_CHAR_TEMP,
    item::VIB_RELAX_COEF,
    item::NUM_REACTIONS,
    item::NUM_SURFACE_REACTIONS,
    item::NUM_THIRD_BODY_TABLES,
    item::REACTION_REAL6,
    item::THIRD_BODY_FACTORS,
    item::REACTION_INT2_A,
    item::REACTION_INT2_B,
    item::REACTION_PRODUCTS,
    item::REACTION_PAIR_COUNT,
    item::REACTION_PAIR_LIST,
    item::REACTION_COUNT,
    item::SURF_REACTION_COUNT,
    item::CELL_PROPS,
    item::SURFACE_PLOT_DATA,
    item::CELL_SPECIES_PROPS,
    item::FLOW_PLOT_PROPERTY,
    item::FLOW_PLOT_PROPERTY_PREV,
    item::FLOW_RANGE_LOCK,
    item::SURFACE_PLOT_PROPERTY,
    item::SURFACE_PLOT_PROPERTY_PREV,
    item::SURFACE_PLOT_SURFACE,
    item::SURFACE_PLOT_SURFACE_PREV,
    item::NM_HISTORY,
    item::NM_HISTORY_INDEX,
    item::FORCE_SURFACE,
    item::FORCE_SURFACE_PREV,
    item::FLOW_PLOT_STATE,
    item::FLOW_PLOT_STATE_PREV,
    item::SURFACE_PLOT_STATE,
    item::SURFACE_PLOT_STATE_PREV,
    item::REACTION_SHOWN,
    item::REACTION_SHOWN_PREV,
    item::SAMPLE_START_NM,
    item::FLOW_LOG_SCALE,
    item::FLOW_LOG_SCALE_PREV,
    item::SURFACE_LOG_SCALE,
    item::SURFACE_LOG_SCALE_PREV,
    item::FLOW_COLOUR_MAP,
    item::FLOW_COLOUR_MAP_PREV,
    item::BACKGROUND_COLOUR,
    item::BACKGROUND_COLOUR_PREV,
    item::PICTURE_NUMBER,
    item::AUTO_OUTPUT_MODE,
    item::STREAMLINE_X,
    item::STREAMLINE_Y,
    item::STREAMLINE_MODE,
    item::STREAMLINE_COUNT,
    item::POINT_SPECIES,
    item::POINT_SPECIES_PREV,
    item::POINT_ELEMENT_COLUMN,
    item::POINT_ELEMENT_COLUMN_PREV,
    item::POINT_ELEMENT_ROW,
    item::POINT_ELEMENT_ROW_PREV,
    item::DAT_OUTPUT_ENABLED,
    item::OUTPUT_UNITS,
    item::OUTPUT_UNITS_PREV,
    item::CHARD,
    item::REFERENCE_LENGTH,
    item::REFERENCE_AREA_FACTOR,
    item::TORQUE_REFERENCE_LENGTH,
    item::FDEN,
    item::STREAM_PRESSURE,
    item::ENTRY_CODES,
    item::ENTRY_PROPS,
    item::ENTRY_SPECIES_PROPS,
    item::SOLID_INTERVAL_PROPS,
    item::SOLID_INTERVAL_CODES,
    item::SOLID_SPECIES_PROPS,
    item::SURF_REACTION_PROB,
    item::SECONDARY_STREAM,
    item::INITIAL_STATE,
    item::SEPARATION_COORD,
    item::MOVING_WALL_SPEED,
    item::SECONDARY_DENSITY,
    item::SECONDARY_TEMPERATURE,
    item::SECONDARY_VELOCITY_X,
    item::SECONDARY_VELOCITY_Y,
    item::SECONDARY_FRACTION,
    item::SPECIES_R8_A,
    item::SPECIES_R8_B,
    item::SPECIES_R8_C,
    item::SPECIES_R8_D,
    item::SPECIES_R8_E,
    item::TOUTGAS,
    item::SURF_REACTION_SPECIES,
    item::SURF_REACTION_LIST,
    item::NCELLS,
    item::ELEMENTS_PER_DIVISION_X,
    item::ELEMENTS_PER_DIVISION_Y,
    item::ELEMENTS_PER_DIVISION,
    item::NUM_ELEMENTS,
    item::NUM_ELEMENT_COLUMNS,
    item::NUM_ELEMENT_ROWS,
    item::ELEMENT_FLOW_FRACTION,
    item::NUM_X_DIVISIONS,
    item::ELEMENT_WIDTH,
    item::ELEMENT_HEIGHT,
    item::ELEMENT_DIAGONAL,
    item::ELEMENT_AREA,
    item::NCCELLS,
    item::GROUP_SAMPLE,
    item::SOLID_GROUP,
    item::FLOW_VALUE_LOW,
    item::FLOW_VALUE_HIGH,
    item::FLOW_VALUE_SPAN,
    item::CHECK_INTEGER,
};
// This fixes the table's length at compile time, so an entry added or dropped by mistake stops the
// build. It counts entries regardless of their presence tests.
static_assert(std::size(kKybov2) == 233);

// This order governs writing, reading and committing. The writer numbers present files from 1
// along it for its fault stage, the reader logs NM just before NCFEL.SCR, and KYBOV2.RES with the
// check integer comes last. Only raw array entries carry error_text, which the framing check, the
// read and the write pass to the log line. The reader's framing check and read loop skip the
// header entry, because read_header_file reads it first on its own.
const RestartFile kFiles[] = {
    {"KYBOP.RES", RestartFileKind::header, nullptr, kHeaderRecord},
    {"PP.SCR", RestartFileKind::raw_array, nullptr, kPP, "PP.SCR ERROR"},
    {"PT.SCR", RestartFileKind::raw_array, nullptr, kPT, "PT.SCR ERROR"},
    {"PV.SCR", RestartFileKind::raw_array, nullptr, kPV, "PV.SCR ERROR"},
    {"IP.SCR", RestartFileKind::raw_array, nullptr, kIP, "IP.SCR ERROR"},
    {"IPC.SCR", RestartFileKind::raw_array, nullptr, kIPC, "IPC.SCR ERROR"},
    {"KYBOV4.RES", RestartFileKind::record, has_vibration, kKybov4},
    {"KYBOM4.RES", RestartFileKind::record, nullptr, kKybom4},
    {"IR.SCR", RestartFileKind::raw_array, has_continuous_indexing, kIR, "IR.SCR ERROR"},
    {"NCFEL.SCR", RestartFileKind::raw_array, nullptr, kNCFEL, "NCFEL.SCR ERROR"},
    {"NCCFEL.SCR", RestartFileKind::raw_array, nullptr, kNCCFEL, "NCCFEL.SCR ERROR"},
    {"CS.SCR", RestartFileKind::raw_array, nullptr, kCS, "CS.SCR ERROR"},
    {"CCELL.SCR", RestartFileKind::raw_array, nullptr, kCCELL, "CCELL.SCR ERROR"},
    {"ICCELL.SCR", RestartFileKind::raw_array, nullptr, kICCELL, "ICCELL.SCR ERROR"},
    {"KYBOV2.RES", RestartFileKind::record, nullptr, kKybov2},
};

}  // namespace

// This returns a reference to the compile-time table, which lives for the whole program, so
// callers may keep it.
const std::array<RestartCount, kRestartHeaderItems>& restart_header_items() { return kHeader; }

// These spans view the static tables above and stay valid for the program's life. Each span covers
// every entry whatever its presence test, so users must still call is_present.
std::span<const RestartItem> kybov4_items() { return kKybov4; }
std::span<const RestartItem> kybom4_items() { return kKybom4; }
std::span<const RestartItem> kybov2_items() { return kKybov2; }

// The writer frames a record with this count and refuses counts over the 4-byte maximum. The
// reader compares both framing counts of a record against it, so the two agree whenever they use
// the same header.
int64_t record_byte_count(std::span<const RestartItem> items, const RestartHeader& h) {
  return items_byte_count(items, h);
}

// The writer takes every name from this span for its staged set. The reader builds its manifest
// name lists from it, keeping only files whose is_present holds once a header is known.
std::span<const RestartFile> restart_set_files() { return kFiles; }
