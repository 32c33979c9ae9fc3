// The restart file set of the console program as data: its ten files in the order in which they
// are written and read, each a table of items (name, type, element count from the header, the
// record member, the condition under which the item is present) listed in file order from the
// items both programs' sets share (core/restart_item_definitions.hpp). The writer, the reader and
// the size checks walk these same tables, so they cannot disagree on an item's place, type or
// length.
//
// Layout: plain binary, every value little-endian, the items of a file back to back with no
// count, gap, padding, magic or version; a file has no structure beyond its item list. Arrays
// are written whole at their allocated extents (molecule slots up to MNM, cells up to the
// capacities), first subscript fastest. LOG.SCR, GEOM.SCR and KYBOV2.RES end in the check word
// 1234567. The set shares the names KYBOM4.RES and KYBOV2.RES with KYBO's set, not their layout.
#pragma once

#include <cstdint>
#include <span>

#include "core/restart_item_definitions.hpp"

// PARAMETERS.SCR holds the 37 counts (148 bytes), in file order: the counts, capacities and
// switches from which every other file of the set is sized.
inline constexpr int kConsoleHeaderItems = kRestartCounts;
inline constexpr int64_t kConsoleHeaderBytes = 4 * kConsoleHeaderItems;

// One file of the set: its name, the condition under which it belongs to the set (nullptr:
// always) and its items.
struct ConsoleFile {
  const char* name;
  bool (*present)(const RestartHeader&);
  std::span<const RestartItem> items;

  bool is_present(const RestartHeader& h) const { return present == nullptr || present(h); }
  int64_t byte_count(const RestartHeader& h) const { return items_byte_count(items, h); }
  // True when the file ends in the check word.
  bool has_check_word() const { return !items.empty() && items.back().source == nullptr; }
};

// The ten files, PARAMETERS.SCR first and KYBOV2.RES last.
std::span<const ConsoleFile> console_restart_files();
const ConsoleFile& console_restart_file(const char* name);
