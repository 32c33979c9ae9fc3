// What the restart file sets of both programs share: items that name a record member with its
// type and an element count taken from a header of counts, the rules every header item obeys,
// and the staged write that replaces a set as a whole.
//
// An item's byte count is its element count times the width of its type; an extent of zero or
// less makes an array empty. Counts are formed in 64 bits and held at a cap, so that no header,
// however absurd, overflows them; a reader refuses any file that large before it allocates.
//
// Staging: every file of a set is written under a temporary name (the name with ".TMP" added)
// and synced; only when all stand are they committed by the set's manifest and renamed into
// place (common/restart_manifest.hpp), so that a crash or a kill during a write never destroys
// the last complete set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/array.hpp"
#include "common/binary_file.hpp"

enum class ItemType : uint8_t { int8, int32, int64, float32, float64 };

constexpr size_t item_type_size(ItemType t) {
  return t == ItemType::int8 ? 1 : (t == ItemType::float64 || t == ItemType::int64) ? 8 : 4;
}

template <typename T>
constexpr ItemType item_type_of() {
  if constexpr (std::is_same_v<T, int8_t>)
    return ItemType::int8;
  else if constexpr (std::is_same_v<T, int32_t>)
    return ItemType::int32;
  else if constexpr (std::is_same_v<T, int64_t>)
    return ItemType::int64;
  else if constexpr (std::is_same_v<T, float>)
    return ItemType::float32;
  else {
    static_assert(std::is_same_v<T, double>, "restart items are 1-, 4- or 8-byte integers or 4- or 8-byte reals");
    return ItemType::float64;
  }
}

// The storage of a live record member: where its bytes are, how many, and its element type.
struct MemberBytes {
  void* data = nullptr;
  size_t bytes = 0;
  ItemType type = ItemType::int32;
};

template <typename T>
requires std::is_arithmetic_v<T> MemberBytes member_bytes(T& v) { return {&v, sizeof v, item_type_of<T>()}; }
template <typename T, int N>
MemberBytes member_bytes(Array<T, N>& a) {
  return {a.data(), a.byte_size(), item_type_of<T>()};
}
template <typename T, size_t N>
MemberBytes member_bytes(std::array<T, N>& a) {
  return {a.data(), sizeof(T) * N, item_type_of<T>()};
}
// The member M of the global record R, e.g. member<DATA_SET, &DataSet::RWF>.
template <auto& R, auto M>
MemberBytes member() {
  return member_bytes(R.*M);
}

// The element count of an array of the given extents: 0 when any extent is 0 or less, held at
// kElementCountCap beyond it.
inline constexpr int64_t kElementCountCap = int64_t{1} << 40;
int64_t extent_product(std::initializer_list<int64_t> extents);

// One item of a file whose extents come from a header of type Header.
template <typename Header>
struct HeaderSizedItem {
  const char* name;
  ItemType type;
  int64_t (*elements)(const Header&);        // element count implied by the header
  MemberBytes (*source)();                   // nullptr: the constant below, not a member
  bool (*present)(const Header&) = nullptr;  // nullptr: always present
  int32_t constant = 0;

  bool is_present(const Header& h) const { return present == nullptr || present(h); }
  // Bytes the item takes in its file; 0 when it is absent.
  int64_t byte_count(const Header& h) const {
    return is_present(h) ? elements(h) * static_cast<int64_t>(item_type_size(type)) : 0;
  }
};

template <typename Header>
int64_t items_byte_count(std::span<const HeaderSizedItem<Header>> items, const Header& h) {
  int64_t n = 0;
  for (const auto& item : items) n += item.byte_count(h);
  return n;
}

// Writes the items present, one after another, each straight from its member (an item without
// a member as its 4-byte constant).
template <typename Header>
void put_items(BinaryWriter& w, std::span<const HeaderSizedItem<Header>> items, const Header& h) {
  for (const auto& item : items) {
    if (!item.is_present(h)) continue;
    if (item.source) {
      const MemberBytes m = item.source();
      w.put_bytes(m.data, m.bytes);
    } else {
      w.put(item.constant);
    }
  }
}

// ---- Header rules ----

// The range a header item must lie in, by its name: extents >= 0, the switches 0 or 1, the
// molecule array dimensions those the molecule store knows, the reaction dimensions >= 1.
struct HeaderItemRange {
  int32_t lo = 0;
  int32_t hi = std::numeric_limits<int32_t>::max();
};
HeaderItemRange restart_header_range(std::string_view item);
// With normal indexing no file holds IR, yet it is allocated at IR_LENGTH: the length is held to
// what an index over the molecule capacity takes (6 MNM), so that no size goes unchecked into an
// allocation.
bool unheld_ir_length_fits(int32_t ir_length, int32_t mnm);
// No file holds the crossings work list ICHECK (4 MNSEG) either: MNSEG, the most line-interval
// segments of one division, is held to what the line intervals of all cut divisions (NUM_SFE)
// can give.
bool unheld_segment_slots_fit(int32_t mnseg, int32_t num_sfe);

// Size of a file on disk; -1 when there is none (or it is not a plain file).
int64_t size_on_disk(const char* name);
// A byte count as the 4-byte integer of a log line, held at the 4-byte range.
int32_t log_count(int64_t n);

// ---- Staged writes ----

std::string staged_name(const std::string& name);
// Makes the renames in the working directory durable.
void sync_working_directory();
// Removes the staged files of the given names (whatever stands at such a name that is not a file
// is left alone).
void remove_staged(std::span<const std::string> names);
