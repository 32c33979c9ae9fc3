// Both programs' restart sets member by member: every member a set carries is given values of its
// own, the set is written, every record reset and the set read back, and each member must hold
// its values again. A byte round trip cannot see an item that names the wrong member (the same
// bytes come back either way); here two items on one member cannot both keep their values, and a
// member that the read does not restore shows as well. The tests of both sets live here because
// this test program links both programs' libraries.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "console/console_restart.hpp"
#include "console/console_restart_items.hpp"
#include "run/restart_items.hpp"
#include "run/restart_reader.hpp"
#include "run/restart_writer.hpp"
#include "tests/core/restart_switches.hpp"
#include "tests/core/stream_box.hpp"

namespace {

namespace fs = std::filesystem;

struct ListedFile {
  std::string name;
  std::span<const RestartItem> items;
};

// One program's set: its files present under a header, its writer and its reader.
struct ProgramSet {
  const char* program;
  std::vector<ListedFile> (*files)(const RestartHeader&);
  bool (*write)();
  void (*read)();
};

// The files of a program's set that the header calls for.
template <auto set_files>
std::vector<ListedFile> present_files(const RestartHeader& h) {
  std::vector<ListedFile> out;
  for (const auto& f : set_files())
    if (f.is_present(h)) out.push_back({f.name, f.items});
  return out;
}

const ProgramSet kSets[] = {
    {"KYBO", present_files<restart_set_files>, [] { return write_restart_set(); }, [] { READ_RESTART(); }},
    {"kyborun", present_files<console_restart_files>, [] { return WRITE_CONSOLE_RESTART(1); },
     [] {
       kit::set_console_mode(true);
       READ_CONSOLE_RESTART();
     }},
};

// Members whose values stay as the run set them: the header's counts, which size every array of
// the set, the counts of molecules and cells, which the readers check against them, and
// MOF_ACTIVE, which every read clears.
bool keeps_its_value(const RestartItem& item, const MemberBytes& m) {
  for (const RestartCount& count : restart_counts())
    if (m.data == &count.member()) return true;
  for (const char* name : {"NM", "NCELLS", "NCCELLS", "MOF_ACTIVE"})
    if (std::strcmp(item.name, name) == 0) return true;
  return false;
}

// Every element a value of its own, counted on from `next` (never 0).
void fill(const MemberBytes& m, int64_t& next) {
  switch (m.type) {
    case ItemType::int8:
      for (size_t k = 0; k < m.bytes; ++k) static_cast<int8_t*>(m.data)[k] = static_cast<int8_t>(next++ % 100 + 1);
      break;
    case ItemType::int32:
      for (size_t k = 0; k < m.bytes / 4; ++k) static_cast<int32_t*>(m.data)[k] = static_cast<int32_t>(next++);
      break;
    case ItemType::int64:
      for (size_t k = 0; k < m.bytes / 8; ++k) static_cast<int64_t*>(m.data)[k] = next++;
      break;
    case ItemType::float32:
      for (size_t k = 0; k < m.bytes / 4; ++k) static_cast<float*>(m.data)[k] = static_cast<float>(next++);
      break;
    case ItemType::float64:
      for (size_t k = 0; k < m.bytes / 8; ++k) static_cast<double*>(m.data)[k] = static_cast<double>(next++);
      break;
  }
}

bool overlap(const MemberBytes& a, const MemberBytes& b) {
  const char *pa = static_cast<const char*>(a.data), *pb = static_cast<const char*>(b.data);
  return pa < pb + b.bytes && pb < pa + a.bytes;
}

std::string bytes_of(const MemberBytes& m) { return std::string(static_cast<const char*>(m.data), m.bytes); }

// The argon stream past a plate, every switch of the sets on, so that every item is present.
class RestartMembers : public ::testing::Test {
 protected:
  void TearDown() override {
    diag_log().set_recording(false);
    kit::set_console_mode(false);
  }
  TempWorkDir dir_;
};

TEST_F(RestartMembers, EveryMemberComesBackWithItsOwnValues) {
  for (const ProgramSet& set : kSets) {
    SCOPED_TRACE(set.program);
    set_up_stream_box(with(with(kBaseCase, "start", "-20.0, 0.0 start"), "end", "20.0, 0.0 end"), /*ipc_dim=*/1);
    restart_switches::set_switches(true, true, true);
    const std::vector<ListedFile> files = set.files(restart_header_from_records());

    // Each member once, under the item that names it: an item on a member that an item of
    // another name holds already could not keep values of its own. The values as written are
    // taken as each item is filled, so that a later item on the same member shows too.
    struct Held {
      const char* file;
      const RestartItem* item;
      std::string bytes;
    };
    std::vector<Held> held;
    int64_t next = 1;
    for (const ListedFile& file : files) {
      for (const RestartItem& item : file.items) {
        if (item.source == nullptr) continue;
        const MemberBytes m = item.source();
        bool filled = false;
        for (const Held& h : held) {
          if (!overlap(m, h.item->source())) continue;
          if (std::strcmp(item.name, h.item->name) == 0)
            filled = true;
          else
            ADD_FAILURE() << file.name << " item " << item.name << " is the member of " << h.file << " item "
                          << h.item->name;
        }
        if (!filled && !keeps_its_value(item, m)) fill(m, next);
        held.push_back({file.name.c_str(), &item, bytes_of(m)});
      }
    }

    const fs::path where = dir_.path() / set.program;
    fs::create_directory(where);
    fs::current_path(where);
    ASSERT_TRUE(set.write());
    reset_all_records();
    diag_log().set_recording(true);
    set.read();
    fs::current_path(dir_.path());

    for (const Held& h : held) {
      const MemberBytes m = h.item->source();
      EXPECT_TRUE(bytes_of(m) == h.bytes) << h.file << " item " << h.item->name << " differs after the read";
    }
  }
}

}  // namespace
