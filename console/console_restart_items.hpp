// The restart file set of the console program as data: its ten files in the order in which they
// are written and read, each a table of items (name, type, element count from the header, the
// record member, the condition under which the item is present). The writer, the reader and the
// size checks walk these same tables, so they cannot disagree on an item's place, type or length.
//
// Layout: plain binary, every value little-endian, the items of a file back to back with no
// count, gap, padding, magic or version; a file has no structure beyond its item list. Arrays
// are written whole at their allocated extents (molecule slots up to MNM, cells up to the
// capacities), first subscript fastest. LOG.SCR, GEOM.SCR and KYBOV2.RES end in the check word
// 1234567. The set shares the names KYBOM4.RES and KYBOV2.RES with KYBO's set, not their layout.
#pragma once

#include <cstdint>
#include <span>

#include "common/restart_layout.hpp"
#include "core/restart_counts.hpp"

// The 37 integers of PARAMETERS.SCR (148 bytes), in file order: the counts, capacities and
// switches from which every other file of the set is sized.
struct ConsoleHeader {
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
  int32_t MNM = 0;
  int32_t PV_DIM = 0;
  int32_t IP_DIM = 0;
  int32_t IPC_DIM = 0;
  int32_t IR_LENGTH = 0;
  int32_t IPS_SIZE = 0;
  int32_t ISCH_SIZE = 0;
  int32_t NUM_CUT_DIVISIONS = 0;
  int32_t MNSEG = 0;
  int32_t DELAY_BUFFER_CAPACITY = 0;
  int32_t RADIAL_WEIGHTING = 0;
  int32_t STEADY_FLOW = 0;
  int32_t MAX_VIB_MODES = 0;
  int32_t DIM_REACTIONS = 0;
  int32_t DIM_SURFACE_REACTIONS = 0;
  int32_t DIM_THIRD_BODY_TABLES = 0;
  int32_t MAX_SURFACE_LINES = 0;
  int32_t NUM_SOLID_INTERVALS = 0;
  int32_t NUM_ENTRY_ELEMENTS = 0;
  int32_t ELEMENTS_PER_DIVISION_X = 0;
  int32_t ELEMENTS_PER_DIVISION_Y = 0;
  int32_t CONTINUOUS_INDEXING = 0;
  int32_t NONEQ_PARAMETER = 0;
  int32_t COLLISION_CELL_CAPACITY = 0;
  int32_t NUM_SOLID_GROUPS = 0;

  bool operator==(const ConsoleHeader&) const = default;
};

inline constexpr int kConsoleHeaderItems = 37;
inline constexpr int64_t kConsoleHeaderBytes = 4 * kConsoleHeaderItems;
// The word that closes LOG.SCR, GEOM.SCR and KYBOV2.RES (bytes 87 D6 12 00).
inline constexpr int32_t kConsoleCheckWord = 1234567;

// One integer of the header and the record member it carries.
using ConsoleHeaderItem = RestartCount<ConsoleHeader>;
std::span<const ConsoleHeaderItem> console_header_items();

// The header of the records as they stand.
ConsoleHeader console_header_from_records();

using ConsoleItem = HeaderSizedItem<ConsoleHeader>;

// One file of the set: its name, the condition under which it belongs to the set (nullptr:
// always) and its items.
struct ConsoleFile {
  const char* name;
  bool (*present)(const ConsoleHeader&);
  std::span<const ConsoleItem> items;

  bool is_present(const ConsoleHeader& h) const { return present == nullptr || present(h); }
  int64_t byte_count(const ConsoleHeader& h) const { return items_byte_count(items, h); }
  // True when the file ends in the check word.
  bool has_check_word() const { return !items.empty() && items.back().source == nullptr; }
};

// The ten files, PARAMETERS.SCR first and KYBOV2.RES last.
std::span<const ConsoleFile> console_restart_files();
const ConsoleFile& console_restart_file(const char* name);
