#include "common/records.hpp"

namespace {

struct Entry {
  const char* name;
  RecordRegistration::Reset reset;
  RecordRegistration::IsFresh is_fresh;
};

// Constructed on first use: registrations run during static initialisation, in any order.
std::vector<Entry>& entries() {
  static std::vector<Entry> list;
  return list;
}

}  // namespace

RecordRegistration::RecordRegistration(const char* name, Reset reset, IsFresh is_fresh) {
  entries().push_back({name, reset, is_fresh});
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
