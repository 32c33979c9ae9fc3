/*
 * Helpers shared by the restart set readers and writers. Element counts are formed with a cap,
 * named header items get their ranges from a fixed table, and two checks bound sizes that no file
 * holds. The staged write uses the ".TMP" names, the removal of staged files and a sync of the
 * working directory.
 */
#include "common/restart_layout.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

int64_t extent_product(std::initializer_list<int64_t> extents) {
  int64_t n = 1;
  for (int64_t f : extents) {
    // An extent of zero or less empties the whole array, even after an earlier factor reached the
    // cap.
    if (f <= 0) return 0;
    // The division test catches overflow before the multiply: with n = 2^30 and f = 2^20, 2^40 /
    // 2^30 = 1024 < f, so n becomes the cap. Later factors of 1 keep it there.
    n = f > kElementCountCap / n ? kElementCountCap : n * f;
  }
  return n;
}

namespace {

struct NamedRange {
  std::string_view name;
  HeaderItemRange range;
};
// The largest int32 stands for "no upper bound" in the table below.
constexpr int32_t kAny = std::numeric_limits<int32_t>::max();
constexpr NamedRange kRanges[] = {
    {"RADIAL_WEIGHTING", {0, 1}},
    {"STEADY_FLOW", {0, 1}},
    {"CONTINUOUS_INDEXING", {0, 1}},
    {"PV_DIM", {3, 4}},
    {"IP_DIM", {2, 3}},
    {"IPC_DIM", {1, 1}},
    {"NONEQ_PARAMETER", {0, 5}},
    {"DIM_REACTIONS", {1, kAny}},
    {"DIM_SURFACE_REACTIONS", {1, kAny}},
    {"DIM_THIRD_BODY_TABLES", {1, kAny}},
};

}  // namespace

void sync_working_directory() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

HeaderItemRange restart_header_range(std::string_view item) {
  for (const NamedRange& r : kRanges)
    if (r.name == item) return r.range;
  // A name the table lacks gets the default range of 0 up to the largest int32.
  return {};
}

bool unheld_ir_length_fits(int32_t ir_length, int32_t mnm) {
  // The product is taken in 64 bits, so 6 * MNM cannot overflow. The floor of 1 still allows a
  // length of 1 when MNM is 0.
  return ir_length <= std::max<int64_t>(1, 6 * int64_t{mnm});
}

// With NUM_SFE = 3, MNSEG may be at most 14; a negative NUM_SFE counts as 0 and allows 2.
bool unheld_segment_slots_fit(int32_t mnseg, int32_t num_sfe) { return mnseg <= 2 + 4 * std::max<int64_t>(0, num_sfe); }

int64_t size_on_disk(const char* name) {
  struct stat st;
  // A missing file, a failed stat and a directory all give -1.
  if (::stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

int32_t log_count(int64_t n) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // The count is clamped, not wrapped: 5,000,000,000 bytes logs as 2147483647.
  return static_cast<int32_t>(n < lo ? lo : n > hi ? hi : n);
}

std::string staged_name(const std::string& name) { return name + ".TMP"; }

void remove_staged(std::span<const std::string> names) {
  // unlink, not remove: a directory standing at a temporary name (which made its open fail) is
  // not the writer's to delete.
  for (const std::string& name : names) ::unlink(staged_name(name).c_str());
}
