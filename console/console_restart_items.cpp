/*
 * Builds the console restart set as constant tables and hands them out in the order they are
 * written and read. PARAMETERS.SCR's table is made at compile time from the shared counts, one
 * item per integer. Every other file lists items shared with the other program's set, in file
 * order. The three files that end in the check word have their table lengths pinned by
 * static_asserts. KYBOM5.RES alone has a presence test. Callers either walk
 * console_restart_files() in order or fetch one entry by name, and an unknown name stops the
 * program.
 */
#include "console/console_restart_items.hpp"

#include <array>
#include <cstring>
#include <utility>

#include "common/stop.hpp"

namespace {

namespace item = restart_item;

// The counts are computed at compile time because count_items takes them as a template argument
// and expands one item per index, so PARAMETERS.SCR always matches kRestartCounts in length and
// order.
constexpr std::array<RestartCount, kConsoleHeaderItems> kHeader = restart_counts();

// PARAMETERS.SCR as an item table: one entry per integer.
const std::array<RestartItem, kConsoleHeaderItems> kParameters =
    count_items<kHeader>(std::make_index_sequence<kConsoleHeaderItems>{});

// The molecule arrays, one file per array except KYBOM1.RES, which carries PP and then PT back to
// back; reordering these entries changes the byte layout on disk.
const RestartItem kKybom1[] = {item::PP, item::PT};
const RestartItem kKybom2[] = {item::PV};
const RestartItem kKybom3[] = {item::IP};
const RestartItem kKybom6[] = {item::IPC};
// Listed like the others, but kFiles gives this file the test has_continuous_indexing, so with
// normal indexing it is left out of the set.
const RestartItem kKybom5[] = {item::IR};

// LOG.SCR: run counters, flow time, history, line intervals, derived properties, sample start.
const RestartItem kLog[] = {
    item::NM,
    item::COMPUTE_TIME_TOTAL,
    item::OUTPUT_INTERVAL_COUNT,
    item::ADAPTION_COUNT,
    item::NM_HISTORY_INDEX,
    item::SCALE_FACTOR,
    item::TIME,
    item::COLLISION_COUNT,
    item::MOVE_COUNT,
    item::ENTRY_COUNT,
    item::REFLECTION_COUNT,
    item::REACTION_COUNT,
    item::SURF_REACTION_COUNT,
    item::NM_HISTORY,
    item::LINE_REAL,
    item::LINE_INT,
    item::CELL_PROPS,
    item::CELL_SPECIES_PROPS,
    item::SURFACE_PLOT_DATA,
    item::SURFACE_FORCE_SAMPLE,
    item::ROUNDOFF_COUNT,
    item::MAX_MCS_MFP,
    item::AVERAGE_MCS_MFP,
    item::SAMPLE_START_NM,
    item::SAMPLE_START_TIME,
    item::STREAM_VELOCITY_X,
    item::STREAM_VELOCITY_Y,
    item::FNUM,
    item::SAMPLE_COUNT,
    item::FDEN,
    item::FVEL,
    item::STREAM_TEMPERATURE,
    item::CHECK_INTEGER,
};
// Pins the table at 33 entries so an item added or dropped fails to compile. CHECK_INTEGER must
// stay last, because has_check_word looks only at the final item.
static_assert(std::size(kLog) == 33);

// KYBOM4.RES: sub-cell tables, vibrational levels, the duplication delay buffer (four variants).
const RestartItem kKybom4[] = {
    item::IPS,       item::VIB_LEVEL,   item::ISCH,      item::BUFFER_PP, item::BUFFER_PV, item::BUFFER_VIB_LEVEL,
    item::BUFFER_PT, item::BUFFER_TIME, item::BUFFER_IP, item::NMB,
};

// GEOM.SCR: flow geometry scalars, element-to-cell maps, the surface line table.
const RestartItem kGeom[] = {
    item::FLOW_GEOMETRY, item::NUM_REACTIONS,  item::NUM_SURFACE_REACTIONS,
    item::X_MIN,         item::X_MAX,          item::Y_MIN,
    item::Y_MAX,         item::DIVISION_WIDTH, item::DIVISION_HEIGHT,
    item::ELEMENT_WIDTH, item::ELEMENT_HEIGHT, item::NCFEL,
    item::NCCFEL,        item::SURFACE_LINES,  item::CHECK_INTEGER,
};
// Same pin for GEOM.SCR at 15 entries; CHECK_INTEGER again closes the file.
static_assert(std::size(kGeom) == 15);

// KYBOV2.RES: all remaining run state; 155 items with vibration, 152 without.
const RestartItem kKybov2[] = {
    item::SURFACE_POINT_COUNT,
    item::FILE_MOLECULES_FLAG,
    item::MOF_SOURCE,
    item::MOF_ACTIVE,
    item::MIF_RECORD_LENGTH,
    item::NMIF,
    item::NOIF,
    item::SURFACE_INFO,
    item::SIDE_CODE,
    item::CELL,
    item::ICELL,
    item::CS,
    item::RWF,
    item::NUM_DIVISIONS,
    item::MAX_LEVEL,
    item::FENT,
    item::FENT_REMAINDER,
    item::MIN_DIVISION_SIZE,
    item::DOMAIN_WIDTH,
    item::DOMAIN_HEIGHT,
    item::DIVISION_STATE,
    item::IRCELL,
    item::CUT_DIVISION,
    item::BOUNDARY_LOOPS,
    item::INITIAL_NM,
    item::NEAREST_NEIGHBOR_OPTION,
    item::LINE_REAL,
    item::LINE_INT,
    item::POINT_X,
    item::POINT_Y,
    item::POINT_SURFACE,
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
    item::STREAM_VIB_TEMPERATURE,
    item::STREAM_VELOCITY_Z,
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
    item::INITIAL_TOTAL_DENSITY,
    item::TIME_LIMIT,
    item::STEADY_SAMPLING_START,
    item::NEXT_OUTPUT_TIME,
    item::NEXT_SAMPLE_TIME,
    item::COLLISION_PAIR_COUNT,
    item::DTM_INITIAL,
    item::CELL_COLL_COUNT,
    item::CELL_MOL_COUNT,
    item::CELL_COLL_SEPARATION,
    item::SURFACE_SAMPLE,
    item::SURFACE_SAMPLE_B,
    item::SURFACE_SAMPLE_C,
    item::SURF_REACTION_IN,
    item::SURF_REACTION_OUT,
    item::SURF_REACTION_ENERGY,
    item::SPECIES_VIB_MODES,
    item::VIB_CHAR_TEMP,
    item::VIB_RELAX_COEF,
    item::NUM_THIRD_BODY_TABLES,
    item::REACTION_REAL6,
    item::THIRD_BODY_FACTORS,
    item::REACTION_INT2_A,
    item::REACTION_INT2_B,
    item::REACTION_PRODUCTS,
    item::REACTION_PAIR_COUNT,
    item::REACTION_PAIR_LIST,
    item::PICTURE_NUMBER,
    item::AUTO_OUTPUT_MODE,
    item::DAT_OUTPUT_ENABLED,
    item::CHARD,
    item::REFERENCE_LENGTH,
    item::REFERENCE_AREA_FACTOR,
    item::TORQUE_REFERENCE_LENGTH,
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
    item::ELEMENT_DIAGONAL,
    item::ELEMENT_AREA,
    item::CCELL,
    item::ICCELL,
    item::NCCELLS,
    item::GROUP_SAMPLE,
    item::SOLID_GROUP,
    item::CHECK_INTEGER,
};
// Counts table entries, not items written. Entries whose condition fails for the header are
// skipped, which is how the file holds fewer items without vibration, so the size on disk depends
// on the header and not on this length alone.
static_assert(std::size(kKybov2) == 155);

// Write and read order. PARAMETERS.SCR is first because every other file is sized from it, and
// KYBOV2.RES is last. A null presence test means the file is always in the set. LINE_REAL and
// LINE_INT are listed in both LOG.SCR and KYBOV2.RES, so both files carry them.
const ConsoleFile kFiles[] = {
    {"PARAMETERS.SCR", nullptr, kParameters},
    {"KYBOM1.RES", nullptr, kKybom1},
    {"KYBOM2.RES", nullptr, kKybom2},
    {"KYBOM3.RES", nullptr, kKybom3},
    {"KYBOM6.RES", nullptr, kKybom6},
    {"LOG.SCR", nullptr, kLog},
    {"KYBOM4.RES", nullptr, kKybom4},
    {"KYBOM5.RES", has_continuous_indexing, kKybom5},
    {"GEOM.SCR", nullptr, kGeom},
    {"KYBOV2.RES", nullptr, kKybov2},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run and keeps kFiles' order.
std::span<const ConsoleFile> console_restart_files() { return kFiles; }

// A linear search with an exact, case-sensitive match on the name; the first match wins.
const ConsoleFile& console_restart_file(const char* name) {
  for (const ConsoleFile& f : kFiles)
    if (std::strcmp(f.name, name) == 0) return f;
  // An unknown name ends the program here, so this function returns only with a real entry and
  // callers need no check.
  stop_program(StopKind::error, std::string("no console restart file ") + name);
}
