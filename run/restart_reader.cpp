#include "run/restart_reader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>
#include <string>

#include "common/binary_file.hpp"
#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/stop.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "kit/dialogs.hpp"
#include "kit/message_box.hpp"
#include "run/restart_items.hpp"

namespace {

using H = RestartHeader;

constexpr const char* kHeaderFile = "KYBOP.RES";
// The header record: 38 four-byte integers between its two counts.
constexpr int32_t kHeaderBytes = 4 * kRestartHeaderItems;
// Any one file of the set, and the record of a record file, is counted in 4-byte integers.
constexpr int64_t kMaxFileBytes = std::numeric_limits<int32_t>::max();
// Cells whose ratio of mean collision separation to mean free path exceeds this are listed.
constexpr float kMcsMfpListed = 4.0f;

[[noreturn]] void refuse(const std::string& file) {
  stop_program(StopKind::error, "restart file " + file + " refused");
}

// A byte count known to lie within 4-byte integers.
int32_t count32(int64_t n) { return static_cast<int32_t>(n); }

// Size of a file on disk; -1 when there is none (or it is not a plain file).
int64_t size_on_disk(const char* name) {
  struct stat st;
  if (::stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

// ---- The header ----

// Reads KYBOP.RES whole and checks its framing: 160 bytes, the count 152 at both ends.
H read_header_file() {
  const int64_t size = size_on_disk(kHeaderFile);
  if (size < 0) {
    diag(kHeaderFile, " IS MISSING: THERE IS NO RUN TO CONTINUE");
    kit::message_box(kit::kOk, kit::kStopIcon, 1,
                     "There is no run to continue: the restart file KYBOP.RES is not in the working directory.",
                     "No restart file set");
    refuse(kHeaderFile);
  }
  if (size != kHeaderBytes + 8) {
    diag(kHeaderFile, " HOLDS", static_cast<int32_t>(size > kMaxFileBytes ? kMaxFileBytes : size), " BYTES, NOT",
         kHeaderBytes + 8);
    refuse(kHeaderFile);
  }
  std::FILE* f = std::fopen(kHeaderFile, "rb");
  int32_t words[kRestartHeaderItems + 2] = {};
  const bool read = f != nullptr && std::fread(words, sizeof words, 1, f) == 1;
  if (f) std::fclose(f);
  if (!read) {
    diag(kHeaderFile, " COULD NOT BE READ");
    refuse(kHeaderFile);
  }
  if (words[0] != kHeaderBytes || words[kRestartHeaderItems + 1] != kHeaderBytes) {
    diag(kHeaderFile, " COUNTS", words[0], words[kRestartHeaderItems + 1], ", NOT", kHeaderBytes);
    refuse(kHeaderFile);
  }
  H h;
  const auto& items = restart_header_items();
  for (int k = 0; k < kRestartHeaderItems; ++k) h.*items[k].field = words[k + 1];
  // The capacity is given twice; the later item stands.
  h.SAMPLING_CELL_CAPACITY = h.SAMPLING_CELL_CAPACITY_AGAIN;
  return h;
}

// The range each header item must lie in: extents >= 0, the switches 0 or 1, the molecule
// array dimensions those the molecule store knows, the reaction dimensions >= 1.
struct ItemRange {
  int32_t H::*field;
  int32_t lo, hi;
};
constexpr int32_t kAny = std::numeric_limits<int32_t>::max();
const ItemRange kRanges[] = {
    {&H::RADIAL_WEIGHTING, 0, 1},
    {&H::STEADY_FLOW, 0, 1},
    {&H::CONTINUOUS_INDEXING, 0, 1},
    {&H::PV_DIM, 3, 4},
    {&H::IP_DIM, 2, 3},
    {&H::IPC_DIM, 1, 1},
    {&H::NONEQ_PARAMETER, 0, 5},
    {&H::DIM_REACTIONS, 1, kAny},
    {&H::DIM_SURFACE_REACTIONS, 1, kAny},
    {&H::DIM_THIRD_BODY_TABLES, 1, kAny},
};

void validate_header(const H& h) {
  for (const HeaderItem& item : restart_header_items()) {
    int32_t lo = 0, hi = kAny;
    for (const ItemRange& r : kRanges)
      if (r.field == item.field) lo = r.lo, hi = r.hi;
    const int32_t v = h.*item.field;
    if (v < lo || v > hi) {
      diag(kHeaderFile, " ITEM ", item.name, " IS", v, ", OUT OF RANGE");
      refuse(kHeaderFile);
    }
  }
  // With normal indexing no file frames IR, yet it is allocated at IR_LENGTH: the length is held
  // to what an index over the framed molecule capacity takes (6 MNM), so that no size goes
  // unchecked into an allocation.
  if (!has_continuous_indexing(h) && h.IR_LENGTH > std::max<int64_t>(1, 6 * int64_t{h.MNM})) {
    diag(kHeaderFile, " ITEM IR_LENGTH IS", h.IR_LENGTH, ", OUT OF RANGE");
    refuse(kHeaderFile);
  }
}

// ---- Framing: every file the header calls for, against the disk ----

// The bytes of each item, summed over a file; a file beyond what 4-byte counts can give is
// refused naming the item that takes it there.
int64_t file_bytes_or_stop(const RestartFile& file, const H& h) {
  int64_t n = 0;
  for (const RestartItem& item : file.items) {
    n += item.byte_count(h);
    if (n > kMaxFileBytes) {
      diag(file.name, " ITEM ", item.name, " GIVES MORE THAN", count32(kMaxFileBytes), " BYTES");
      refuse(file.name);
    }
  }
  return n;
}

// A record file: exactly one record of the bytes the header implies, its count at both ends.
void check_record_file(const RestartFile& file, int64_t bytes) {
  const int64_t size = size_on_disk(file.name);
  if (size < 0) {
    diag(file.name, " IS MISSING");
    refuse(file.name);
  }
  if (size != bytes + 8) {
    diag(file.name, " HOLDS", count32(size > kMaxFileBytes ? kMaxFileBytes : size), " BYTES, HEADER",
         count32(bytes + 8 > kMaxFileBytes ? kMaxFileBytes : bytes + 8));
    refuse(file.name);
  }
  int32_t lead = 0, trail = 0;
  std::FILE* f = std::fopen(file.name, "rb");
  bool read = f != nullptr && std::fread(&lead, 4, 1, f) == 1 && std::fseek(f, -4, SEEK_END) == 0 &&
              std::fread(&trail, 4, 1, f) == 1;
  if (f) std::fclose(f);
  if (!read) {
    diag(file.name, " COULD NOT BE READ");
    refuse(file.name);
  }
  if (lead != bytes || trail != bytes) {
    diag(file.name, " COUNTS", lead, trail, ", HEADER", count32(bytes));
    refuse(file.name);
  }
}

// A raw array file: at least the array's bytes (more is ignored); a shorter or missing file gives
// the file's own line with the bytes requested and the bytes there (-1: no file).
void check_raw_file(const RestartFile& file, int64_t bytes) {
  const int64_t size = size_on_disk(file.name);
  if (size < bytes) {
    diag(file.error_text, count32(bytes), count32(size));
    refuse(file.name);
  }
}

void check_framing(const H& h) {
  for (const RestartFile& file : restart_set_files()) {
    if (file.kind == RestartFileKind::header || !file.is_present(h)) continue;
    const int64_t bytes = file_bytes_or_stop(file, h);
    if (file.kind == RestartFileKind::record)
      check_record_file(file, bytes);
    else
      check_raw_file(file, bytes);
  }
}

// ---- Allocation at the writing run's extents ----

struct Allocation {
  bool (*present)(const H&);  // nullptr: always
  void (*allocate)(const H&);
};

bool vib(const H& h) { return has_vibration(h); }
bool rw(const H& h) { return has_radial_weighting(h); }

// The group, record by record; every array zero-filled.
const Allocation kGroup[] = {
    // Species
    {nullptr, [](const H& h) { GAS_SPECIES.SPECIES_PROPS.allocate(5, h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.SPECIES_ROT.allocate(2, h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.SPECIES_PAIR_PROPS.allocate(10, h.NUM_SPECIES, h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.STREAM_FRACTION.allocate(h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.SECONDARY_FRACTION.allocate(h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.VMP.allocate(h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.SPECIES_R8_A.allocate(h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.SPECIES_R8_B.allocate(h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.SPECIES_R8_C.allocate(h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.SPECIES_R8_D.allocate(h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { GAS_SPECIES.SPECIES_R8_E.allocate(h.NUM_SPECIES); }},
    {vib, [](const H& h) { GAS_SPECIES.SPECIES_VIB_MODES.allocate(h.NUM_SPECIES); }},
    {vib, [](const H& h) { GAS_SPECIES.VIB_CHAR_TEMP.allocate(h.MAX_VIB_MODES, h.NUM_SPECIES); }},
    {vib, [](const H& h) { GAS_SPECIES.VIB_RELAX_COEF.allocate(2, h.MAX_VIB_MODES, h.NUM_SPECIES); }},
    // Reactions
    {nullptr, [](const H& h) { REACTION_TABLES.REACTION_REAL6.allocate(6, h.DIM_REACTIONS); }},
    {nullptr, [](const H& h) { REACTION_TABLES.REACTION_INT2_A.allocate(2, h.DIM_REACTIONS); }},
    {nullptr, [](const H& h) { REACTION_TABLES.REACTION_INT2_B.allocate(2, h.DIM_REACTIONS); }},
    {nullptr, [](const H& h) { REACTION_TABLES.REACTION_PRODUCTS.allocate(2, h.DIM_REACTIONS, 2); }},
    {nullptr, [](const H& h) { REACTION_TABLES.REACTION_PAIR_COUNT.allocate(h.NUM_SPECIES, h.NUM_SPECIES); }},
    {nullptr,
     [](const H& h) { REACTION_TABLES.REACTION_PAIR_LIST.allocate(h.DIM_REACTIONS, h.NUM_SPECIES, h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { REACTION_TABLES.THIRD_BODY_FACTORS.allocate(h.DIM_THIRD_BODY_TABLES, h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { REACTION_TABLES.SURF_REACTION_IN.allocate(2, h.DIM_SURFACE_REACTIONS); }},
    {nullptr, [](const H& h) { REACTION_TABLES.SURF_REACTION_OUT.allocate(6, h.DIM_SURFACE_REACTIONS); }},
    {nullptr, [](const H& h) { REACTION_TABLES.SURF_REACTION_ENERGY.allocate(h.DIM_SURFACE_REACTIONS); }},
    {nullptr, [](const H& h) { REACTION_TABLES.SURF_REACTION_SPECIES.allocate(h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { REACTION_TABLES.SURF_REACTION_LIST.allocate(h.DIM_SURFACE_REACTIONS, h.NUM_SPECIES); }},
    // Surfaces and entry elements
    {nullptr, [](const H& h) { SURFACE_DATA.SURFACE_POINT_COUNT.allocate(h.NUM_SURFACES); }},
    {nullptr, [](const H& h) { SURFACE_DATA.SURFACE_INFO.allocate(3, h.NUM_SURFACES); }},
    {nullptr, [](const H& h) { SURFACE_DATA.SOLID_INTERVAL_CODES.allocate(2, h.NUM_SOLID_INTERVALS); }},
    {nullptr, [](const H& h) { SURFACE_DATA.SOLID_INTERVAL_PROPS.allocate(5, h.NUM_SOLID_INTERVALS); }},
    {nullptr, [](const H& h) { SURFACE_DATA.SOLID_SPECIES_PROPS.allocate(9, h.NUM_SPECIES, h.NUM_SOLID_INTERVALS); }},
    {nullptr,
     [](const H& h) { SURFACE_DATA.SURF_REACTION_PROB.allocate(h.DIM_SURFACE_REACTIONS, h.NUM_SOLID_INTERVALS); }},
    {nullptr, [](const H& h) { SURFACE_DATA.ENTRY_CODES.allocate(3, h.NUM_ENTRY_ELEMENTS); }},
    {nullptr, [](const H& h) { SURFACE_DATA.ENTRY_PROPS.allocate(9, h.NUM_ENTRY_ELEMENTS); }},
    {nullptr, [](const H& h) { SURFACE_DATA.ENTRY_SPECIES_PROPS.allocate(7, h.NUM_SPECIES, h.NUM_ENTRY_ELEMENTS); }},
    // Geometry
    {nullptr, [](const H& h) { GEOMETRY.SURFACE_LINES.allocate(2, h.NUM_SURFACES); }},
    {nullptr, [](const H& h) { GEOMETRY.POINT_X.allocate(h.TOTAL_POINTS); }},
    {nullptr, [](const H& h) { GEOMETRY.POINT_Y.allocate(h.TOTAL_POINTS); }},
    {nullptr, [](const H& h) { GEOMETRY.POINT_SURFACE.allocate(h.TOTAL_POINTS); }},
    {nullptr, [](const H& h) { GEOMETRY.LINE_INT.allocate(5, h.NUM_LINES); }},
    {nullptr, [](const H& h) { GEOMETRY.LINE_REAL.allocate(8, h.NUM_LINES); }},
    {nullptr, [](const H& h) { GEOMETRY.DIVISION_STATE.allocate(6, h.NUM_Y_DIVISIONS, h.NUM_X_DIVISIONS); }},
    {nullptr, [](const H& h) { GEOMETRY.CUT_DIVISION.allocate(2, h.NUM_CUT_DIVISIONS); }},
    {nullptr, [](const H& h) { GEOMETRY.ISFE.allocate(h.NUM_SFE); }},
    {nullptr,
     [](const H& h) {
       GEOMETRY.ELEMENT_FLOW_FRACTION.allocate(h.NUM_CUT_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y,
                                               h.ELEMENTS_PER_DIVISION_X);
     }},
    {nullptr, [](const H& h) { GEOMETRY.BOUNDARY_POINTS.allocate(2, h.NUM_BOUNDARY_POINTS); }},
    {nullptr, [](const H& h) { GEOMETRY.BOUNDARY_LOOPS.allocate(2, h.NUM_BOUNDARY_LOOPS); }},
    {nullptr, [](const H& h) { GEOMETRY.SOLID_GROUP.allocate(3, h.NUM_SOLID_GROUPS); }},
    {nullptr, [](const H& h) { GEOMETRY.ENTR.allocate(10, h.NUM_SIDE_ENTRIES); }},
    {nullptr, [](const H& h) { GEOMETRY.ENTRY_SIDE_FLAG.allocate(h.NUM_SIDE_ENTRIES); }},
    {nullptr, [](const H& h) { GEOMETRY.SIDE_ENTRY_RATE.allocate(2, h.NUM_SPECIES, h.NUM_SIDE_ENTRIES); }},
    {nullptr, [](const H& h) { GEOMETRY.SIDE_ENTRY_FLUX.allocate(4, h.NUM_SPECIES, h.NUM_SIDE_ENTRIES); }},
    // Cells (IRCELL follows the group by itself)
    {nullptr, [](const H& h) { CELLS.CELL.allocate(7, h.SAMPLING_CELL_CAPACITY); }},
    {nullptr, [](const H& h) { CELLS.ICELL.allocate(2, h.SAMPLING_CELL_CAPACITY); }},
    {nullptr, [](const H& h) { CELLS.CCELL.allocate(11, h.COLLISION_CELL_CAPACITY); }},
    {nullptr, [](const H& h) { CELLS.ICCELL.allocate(4, h.COLLISION_CELL_CAPACITY); }},
    {nullptr, [](const H& h) { CELLS.CELL_TIME.allocate(h.COLLISION_CELL_CAPACITY); }},
    {nullptr,
     [](const H& h) {
       CELLS.NCFEL.allocate(h.NUM_Y_DIVISIONS, h.NUM_X_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y, h.ELEMENTS_PER_DIVISION_X);
     }},
    {nullptr,
     [](const H& h) {
       CELLS.NCCFEL.allocate(h.NUM_Y_DIVISIONS, h.NUM_X_DIVISIONS, h.ELEMENTS_PER_DIVISION_Y,
                             h.ELEMENTS_PER_DIVISION_X);
     }},
    // Molecules
    {nullptr, [](const H& h) { MOLECULES.PP.allocate(2, h.MNM); }},
    {nullptr, [](const H& h) { MOLECULES.PV.allocate(h.PV_DIM, h.MNM); }},
    {nullptr, [](const H& h) { MOLECULES.PT.allocate(h.MNM); }},
    {nullptr, [](const H& h) { MOLECULES.IP.allocate(h.IP_DIM, h.MNM); }},
    {nullptr, [](const H& h) { MOLECULES.IPC.allocate(h.IPC_DIM, h.MNM); }},
    {vib, [](const H& h) { MOLECULES.VIB_LEVEL.allocate(h.MAX_VIB_MODES, h.MNM); }},
    {nullptr, [](const H& h) { MOLECULES.IR.allocate(h.IR_LENGTH); }},
    {nullptr, [](const H& h) { RUN_STATE.IPS.allocate(3, h.IPS_SIZE); }},
    {nullptr, [](const H& h) { RUN_STATE.ISCH.allocate(2, h.ISCH_SIZE); }},
    {nullptr, [](const H& h) { RUN_STATE.ISCH_B.allocate(2, h.ISCH_SIZE); }},
    {rw, [](const H& h) { MOLECULES.BUFFER_PP.allocate(2, h.DELAY_BUFFER_CAPACITY); }},
    {rw, [](const H& h) { MOLECULES.BUFFER_PV.allocate(h.PV_DIM, h.DELAY_BUFFER_CAPACITY); }},
    {rw, [](const H& h) { MOLECULES.BUFFER_PT.allocate(h.DELAY_BUFFER_CAPACITY); }},
    {rw, [](const H& h) { MOLECULES.BUFFER_TIME.allocate(h.DELAY_BUFFER_CAPACITY); }},
    {rw, [](const H& h) { MOLECULES.BUFFER_IP.allocate(h.IP_DIM, h.DELAY_BUFFER_CAPACITY); }},
    {rw, [](const H& h) { MOLECULES.BUFFER_VIB_LEVEL.allocate(h.MAX_VIB_MODES, h.DELAY_BUFFER_CAPACITY); }},
    // Not part of the set: zero after a restart.
    {rw, [](const H& h) { MOLECULES.BUFFER_IPC.allocate(h.IPC_DIM, h.DELAY_BUFFER_CAPACITY); }},
    // Samples
    {nullptr,
     [](const H& h) { SAMPLES.CS.allocate(Dim(0, 8 + h.MAX_VIB_MODES), h.SAMPLING_CELL_CAPACITY, h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { SAMPLES.CELL_COLL_COUNT.allocate(h.SAMPLING_CELL_CAPACITY); }},
    {nullptr, [](const H& h) { SAMPLES.CELL_MOL_COUNT.allocate(h.SAMPLING_CELL_CAPACITY); }},
    {nullptr, [](const H& h) { SAMPLES.CELL_COLL_SEPARATION.allocate(h.SAMPLING_CELL_CAPACITY); }},
    {nullptr, [](const H& h) { SAMPLES.CELL_PROPS.allocate(Dim(0, 23), h.SAMPLING_CELL_CAPACITY); }},
    {nullptr,
     [](const H& h) { SAMPLES.CELL_SPECIES_PROPS.allocate(Dim(0, 11), h.SAMPLING_CELL_CAPACITY, h.NUM_SPECIES); }},
    {nullptr,
     [](const H& h) {
       SAMPLES.SURFACE_PLOT_DATA.allocate(Dim(0, 32 + h.NUM_SPECIES), h.NUM_SURFACES, h.MAX_SURFACE_LINES);
     }},
    {nullptr, [](const H& h) { SAMPLES.SURFACE_SAMPLE.allocate(Dim(0, 8), h.NUM_LINES, h.NUM_SPECIES, 2); }},
    {nullptr, [](const H& h) { SAMPLES.SURFACE_SAMPLE_B.allocate(6, h.NUM_LINES); }},
    {nullptr, [](const H& h) { SAMPLES.SURFACE_SAMPLE_C.allocate(2, h.NUM_LINES); }},
    {nullptr, [](const H& h) { SAMPLES.SURFACE_FORCE_SAMPLE.allocate(4, h.NUM_SURFACES); }},
    {nullptr, [](const H& h) { SAMPLES.GROUP_SAMPLE.allocate(2, h.NUM_SOLID_GROUPS); }},
    {nullptr, [](const H& h) { SAMPLES.COLLISION_PAIR_COUNT.allocate(h.NUM_SPECIES, h.NUM_SPECIES); }},
    {nullptr, [](const H& h) { SAMPLES.REACTION_COUNT.allocate(h.DIM_REACTIONS); }},
    {nullptr, [](const H& h) { SAMPLES.SURF_REACTION_COUNT.allocate(h.DIM_SURFACE_REACTIONS); }},
};

void allocate_arrays(const H& h, const RestartReadFault& fault) {
  int k = 0;
  auto allocate = [&](void (*a)(const H&), const char* message) {
    try {
      if (++k == fault.failing_allocation) throw std::bad_alloc();
      a(h);
    } catch (const std::bad_alloc&) {
      allocation_failure(message);
    }
  };
  // The text of the group's failure as the program has always written it: radial weighting
  // without vibration puts two blanks after PROGRAM.
  const char* group_message = has_radial_weighting(h) && !has_vibration(h)
                                  ? "PROGRAM  COULD NOT ALLOCATE RESTART VARIABLES"
                                  : "PROGRAM COULD NOT ALLOCATE RESTART VARIABLES";
  for (const Allocation& a : kGroup)
    if (a.present == nullptr || a.present(h)) allocate(a.allocate, group_message);
  allocate([](const H& hh) { CELLS.IRCELL.allocate(has_continuous_indexing(hh) ? hh.COLLISION_CELL_CAPACITY : 1); },
           "PROGRAM COULD NOT ALLOCATE IRCELL");
}

// ---- Reading ----

// The storage of an item, which after the allocation holds exactly what the header implies.
MemberBytes item_storage(const RestartFile& file, const RestartItem& item, const H& h) {
  const MemberBytes m = item.source();
  if (m.type != item.type || static_cast<int64_t>(m.bytes) != item.byte_count(h)) {
    diag(file.name, " ITEM ", item.name, " HOLDS", count32(static_cast<int64_t>(m.bytes)), " BYTES, HEADER",
         count32(item.byte_count(h)));
    refuse(file.name);
  }
  return m;
}

// A raw array file: the array's bytes in one transfer straight into its storage.
void read_raw_file(const RestartFile& file, const H& h) {
  const RestartItem& item = file.items.front();
  const MemberBytes m = item_storage(file, item, h);
  int64_t got = -1;
  if (std::FILE* f = std::fopen(file.name, "rb")) {
    got = static_cast<int64_t>(std::fread(m.data, 1, m.bytes, f));
    if (std::ferror(f)) got = -1;
    std::fclose(f);
  }
  if (got != static_cast<int64_t>(m.bytes)) {
    diag(file.error_text, count32(static_cast<int64_t>(m.bytes)), count32(got));
    refuse(file.name);
  }
}

// A record file: its one record, item by item straight into the members; the constant items
// (the check integer) are returned.
int32_t read_record_file(const RestartFile& file, const H& h) {
  BinaryReader r;
  r.open_or_stop(file.name, /*retry=*/true);
  const int32_t lead = r.get<int32_t>();
  int32_t constant = 0;
  for (const RestartItem& item : file.items) {
    if (!item.is_present(h)) continue;
    if (item.source) {
      const MemberBytes m = item_storage(file, item, h);
      r.get_bytes(m.data, m.bytes);
    } else {
      r.get(constant);
    }
  }
  const int32_t trail = r.get<int32_t>();
  r.close();
  if (lead != trail || lead != record_byte_count(file.items, h)) {
    diag(file.name, " COUNTS", lead, trail, ", HEADER", count32(record_byte_count(file.items, h)));
    refuse(file.name);
  }
  return constant;
}

}  // namespace

void READ_RESTART(const RestartReadFault& fault) {
  const H h = read_header_file();
  validate_header(h);
  check_framing(h);

  // The set is sound: restore the header's scalars and allocate the run's arrays.
  for (const HeaderItem& item : restart_header_items()) item.member() = h.*item.field;
  allocate_arrays(h, fault);

  int32_t check = 0;
  for (const RestartFile& file : restart_set_files()) {
    if (file.kind == RestartFileKind::header || !file.is_present(h)) continue;
    // The molecule count goes to the log once the molecules are in, before the element maps.
    if (std::string(file.name) == "NCFEL.SCR") diag("NM at restart", MOLECULES.NM);
    if (file.kind == RestartFileKind::raw_array)
      read_raw_file(file, h);
    else
      check = read_record_file(file, h);
  }
  if (check != kCheckInteger) {
    diag(MOLECULES.NM, " Molecules, Check integer", check);
    refuse("KYBOV2.RES");
  }

  // The listing walks the sampling cells in use, which the capacity must hold.
  const int32_t ncells = CELLS.NCELLS;
  if (ncells < 0 || ncells > h.SAMPLING_CELL_CAPACITY) {
    diag("KYBOV2.RES ITEM NCELLS IS", ncells, ", OVER THE CAPACITY", h.SAMPLING_CELL_CAPACITY);
    refuse("KYBOV2.RES");
  }
  const Array2<float>& props = SAMPLES.CELL_PROPS;
  for (int32_t n = 1; n <= ncells; ++n) {
    const float ratio = props(16, n);
    if (ratio > kMcsMfpListed) diag("mcs/mfp in cell", n, " is", ratio);
  }

  // A molecule output file being built when the set was written is not continued.
  MOLECULES.MOF_ACTIVE = 0;
  kit::dialog_hide();
}
