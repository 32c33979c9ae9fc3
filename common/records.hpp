// The process-wide state as a whole: every record of the simulation, the window kit, the
// diagnostic log and the random generator.
//
// Each record registers itself next to its global instance (one line in its header), so that
// `reset_all_records()` brings back the state of a fresh process without a list to keep in step:
// tests run one case after another in one process, benchmarks repeat a set-up, and a program
// path that starts over calls the same function. A record registered with a freshness check can
// also say whether it still equals a freshly constructed one (tests use this to prove a reset
// complete).
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "common/array.hpp"

class RecordRegistration {
 public:
  using Reset = void (*)();
  using IsFresh = bool (*)();
  using CompareWithItself = bool (*)();
  RecordRegistration(const char* name, Reset reset, IsFresh is_fresh = nullptr, const void* record = nullptr,
                     size_t record_size = 0, CompareWithItself compare_with_itself = nullptr);
  RecordRegistration(const RecordRegistration&) = delete;
  RecordRegistration& operator=(const RecordRegistration&) = delete;
};

// Registration of a global record `R` whose type has reset() and an equality operator:
//   inline const RecordRegistration GEOMETRY_RECORD = register_record<GEOMETRY>("GEOMETRY");
template <auto& R>
RecordRegistration register_record(const char* name) {
  using T = std::remove_cvref_t<decltype(R)>;
  return RecordRegistration(
      name, [] { R.reset(); }, [] { return R == T(); }, &R, sizeof(T),
      [] {
        const T& same = R;
        return same == R;
      });
}

// Every registered record, the kit, the log and the generator back to a fresh process's state.
void reset_all_records();

// The registered names, in registration order; and those whose record differs from a fresh one.
std::vector<std::string> registered_records();
std::vector<std::string> records_not_fresh();

// The arrays of one registered record as it stands: each array's byte offset within the record
// (which names the member) and its shape, in member order. `complete` is false when the record's
// comparison with itself stopped early (a member unequal to itself, such as a NaN), so that arrays
// after it went unlisted.
struct RecordArrays {
  std::string record;
  bool complete = true;
  std::vector<std::pair<ptrdiff_t, ArrayShape>> arrays;
};
std::vector<RecordArrays> record_array_shapes();
