// The restart file set of KYBO as data: its files in the order in which they are written and
// read, the header of 38 integers, and one table of items per record file and per raw array file,
// listed in file order from the items both programs' sets share (core/restart_item_definitions.hpp).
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

#include "core/restart_item_definitions.hpp"

// The 38 integers of KYBOP.RES, in file order: the 37 counts, the sampling cell capacity given a
// second time as item 34 (the later one stands when the header is read).
inline constexpr int32_t kRestartHeaderItems = 38;
const std::array<RestartCount, kRestartHeaderItems>& restart_header_items();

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
