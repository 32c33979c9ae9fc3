// The restart file set of KYBO as data: its files in the order in which they are written and
// read, the header of 38 integers, and one table of items per record file and per raw array file.
//
// Each item names the record member it carries, its type, its element count as the header
// gives it, and the condition under which it is present. The writer (restart_writer.hpp) and the
// reader walk these same tables, so the two cannot disagree on an item's place, type or length.
//
// Layouts: every value little-endian, back to back. The header KYBOP.RES and each .RES file hold
// one counted record (a 4-byte byte count, the data, the count again); a .SCR file holds the
// bytes of one whole array. Arrays are written whole at their allocated extents (molecule slots
// up to MNM, cells up to the capacities), first subscript fastest.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/restart_layout.hpp"
#include "core/restart_counts.hpp"

// The 38 integers of KYBOP.RES, in file order: extents and switches from which every other file
// of the set is sized. Item 34 repeats item 10.
struct RestartHeader {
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
  int32_t SAMPLING_CELL_CAPACITY_AGAIN = 0;
  int32_t CONTINUOUS_INDEXING = 0;
  int32_t NONEQ_PARAMETER = 0;
  int32_t COLLISION_CELL_CAPACITY = 0;
  int32_t NUM_SOLID_GROUPS = 0;

  bool operator==(const RestartHeader&) const = default;
};

inline constexpr int32_t kRestartHeaderItems = 38;
// The constant that closes KYBOV2.RES.
inline constexpr int32_t kCheckInteger = 1234567;

// One integer of the header and the record member it carries.
using HeaderItem = RestartCount<RestartHeader>;
const std::array<HeaderItem, kRestartHeaderItems>& restart_header_items();

// The header of the records as they stand.
RestartHeader restart_header_from_records();

// Conditions of the set, taken from the header.
inline bool has_vibration(const RestartHeader& h) { return h.MAX_VIB_MODES > 0; }
inline bool has_radial_weighting(const RestartHeader& h) { return h.RADIAL_WEIGHTING == 1; }
inline bool has_continuous_indexing(const RestartHeader& h) { return h.CONTINUOUS_INDEXING == 1; }

// One item of a record file, or the array of a raw array file.
using RestartItem = HeaderSizedItem<RestartHeader>;

// The three record files, item by item.
std::span<const RestartItem> kybov4_items();  // the vibrational levels
std::span<const RestartItem> kybom4_items();  // sub-cell tables, NM, the delay buffer
std::span<const RestartItem> kybov2_items();  // everything else, ending with the check integer

// Data bytes of one record (the count it carries) for the given header.
int64_t record_byte_count(std::span<const RestartItem> items, const RestartHeader& h);

enum class RestartFileKind { header, raw_array, record };

// One file of the set. A raw array file has one item (its array); `error_text` is the text of
// its log line when it comes out with the wrong number of bytes.
struct RestartFile {
  const char* name;
  RestartFileKind kind;
  bool (*present)(const RestartHeader&);  // nullptr: always
  std::span<const RestartItem> items;
  const char* error_text = nullptr;

  bool is_present(const RestartHeader& h) const { return present == nullptr || present(h); }
};

// The 15 files of the set in the order in which they are written and read.
std::span<const RestartFile> restart_set_files();
