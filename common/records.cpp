/*
 * A registry of records, built by appending one entry per RecordRegistration during static
 * initialisation; every query walks it in registration order. Resetting calls each entry's reset
 * function, and the freshness query skips entries registered without a check. Array shapes are
 * gathered per record by pointing g_array_shape_list at a local list while the record compares
 * itself with itself, then keeping only the arrays that lie inside that record's bytes.
 */
#include "common/records.hpp"

namespace {

// The pointer and size are used only to tell a listed array's offset within the record.
struct Entry {
  const char* name;
  RecordRegistration::Reset reset;
  RecordRegistration::IsFresh is_fresh;
  const void* record;
  size_t record_size;
  RecordRegistration::CompareWithItself compare_with_itself;
};

// Constructed on first use: registrations run during static initialisation, in any order.
std::vector<Entry>& entries() {
  static std::vector<Entry> list;
  return list;
}

}  // namespace

RecordRegistration::RecordRegistration(const char* name, Reset reset, IsFresh is_fresh, const void* record,
                                       size_t record_size, CompareWithItself compare_with_itself) {
  // Only the pointers are stored, so the name and record must outlive the registry, as string
  // literals and globals do.
  entries().push_back({name, reset, is_fresh, record, record_size, compare_with_itself});
}

void reset_all_records() {
  for (const Entry& e : entries()) e.reset();
}

std::vector<std::string> registered_records() {
  std::vector<std::string> names;
  for (const Entry& e : entries()) names.emplace_back(e.name);
  return names;
}

std::vector<std::string> records_not_fresh() {
  std::vector<std::string> names;
  for (const Entry& e : entries())
    if (e.is_fresh && !e.is_fresh()) names.emplace_back(e.name);
  return names;
}

std::vector<RecordArrays> record_array_shapes() {
  std::vector<RecordArrays> all;
  for (const Entry& e : entries()) {
    if (!e.compare_with_itself) continue;
    std::vector<ArrayShape> listed;
    g_array_shape_list = &listed;
    const bool complete = e.compare_with_itself();
    // Cleared as soon as the comparison ends, so the global never points at this local list after
    // the loop body.
    g_array_shape_list = nullptr;
    RecordArrays r{e.name, complete, {}};
    const auto* base = static_cast<const unsigned char*>(e.record);
    for (const ArrayShape& a : listed) {
      const auto* at = static_cast<const unsigned char*>(a.address);
      // The address must fall in [base, base + record_size); the offset from base names the
      // member.
      if (at >= base && at < base + e.record_size) r.arrays.emplace_back(at - base, a);
    }
    all.push_back(std::move(r));
  }
  return all;
}
