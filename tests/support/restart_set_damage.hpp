// The damage and kill checks that both programs' restart sets pass, written once over what tells
// the two apart: how a set is written (with a kill point) and read by a continued run, its files
// and its manifest.
//
// Damage: each case spoils the records before the write (values that a sound manifest then
// covers) or the files after it; the continued run's read must stop with exit 1, its last log
// line holding the case's text. Besides the cases given, every file of the set is tried with a
// flipped byte and, where the two differ, in its version from an earlier interval among the
// files of a later one (the mix that a kill between two renames used to leave).
//
// Kills: the write from an old set to a later one, ended at each of its points, leaves a set
// that the next start reads whole, the old one before the commit and the new one from it on;
// the next write then leaves no staged file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/restart_manifest.hpp"
#include "common/stop.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "tests/support/temp_dir.hpp"

namespace restart_set_damage {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

struct SetOps {
  std::function<bool(int kill_at)> write;
  std::function<void()> read_and_check;  // with the log recorded
  std::vector<std::string> names;        // the files of the set
  std::string manifest;
};

struct Case {
  std::string what;
  std::function<void()> records;  // before the write
  std::function<void()> files;    // after it
  std::string expect;             // a part of the last log line
};

// The files of `names` that stand on disk, with their contents.
inline Files on_disk(const std::vector<std::string>& names) {
  Files out;
  for (const std::string& name : names)
    if (fs::exists(name)) out[name] = read_file(name);
  return out;
}
inline Files on_disk(const SetOps& ops) { return on_disk(ops.names); }

inline bool no_staged_file() {
  for (const auto& e : fs::directory_iterator(fs::current_path()))
    if (e.path().extension() == ".TMP") return false;
  return true;
}

// The same run one output interval on: another molecule number, another time and position.
inline void one_interval_on() {
  RUN_STATE.TIME += 1.0e-3;
  MOLECULES.NM -= 1;
  MOLECULES.PP(1, 1) = 0.5f * (DATA_SET.X_MIN + DATA_SET.X_MAX);
}

inline void every_damaged_set_is_refused(const SetOps& ops, std::vector<Case> cases) {
  const fs::path top = fs::current_path();
  fs::create_directory("good");
  fs::current_path(top / "good");
  ASSERT_TRUE(ops.write(0));
  const Files good = on_disk(ops);
  fs::create_directory(top / "later");
  fs::current_path(top / "later");
  one_interval_on();
  ASSERT_TRUE(ops.write(0));
  const Files later = on_disk(ops);
  const std::string later_manifest = read_file(ops.manifest);

  auto flip = [](const std::string& name) {
    return [name] {
      std::string b = read_file(name);
      b[b.size() / 2] ^= 0x10;
      write_file(name, b);
    };
  };
  const std::string mismatch = " DOES NOT MATCH THE MANIFEST " + ops.manifest;
  cases.push_back(
      {"a flipped byte in the manifest", {}, flip(ops.manifest), " RESTART MANIFEST " + ops.manifest + " IS DAMAGED"});
  for (const auto& [name, bytes] : good) {
    cases.push_back({"a flipped byte in " + name, {}, flip(name), name + mismatch});
    if (later.at(name) != bytes)
      cases.push_back({"the later set with the earlier " + name,
                       {},
                       [&, name = name, bytes = bytes] {
                         for (const auto& [n, b] : later) write_file(n, b);
                         write_file(ops.manifest, later_manifest);
                         write_file(name, bytes);
                       },
                       name + mismatch});
  }

  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::current_path(top / "good");
    ops.read_and_check();
    const fs::path dir = top / ("case" + std::to_string(++k));
    fs::create_directory(dir);
    fs::current_path(dir);
    if (c.records) c.records();
    ASSERT_TRUE(ops.write(0));
    if (c.files) c.files();
    try {
      ops.read_and_check();
      ADD_FAILURE() << "the set was accepted";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.exit_status(), 1);
    }
    const std::vector<std::string>& log = diag_log().recorded();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(c.expect), std::string::npos) << log.back();
  }
  fs::current_path(top);
}

inline void a_kill_at_any_point_leaves_the_old_set_or_the_new(const SetOps& ops) {
  const fs::path top = fs::current_path();
  for (const char* d : {"old", "new"}) fs::create_directory(d);
  fs::current_path(top / "old");
  ASSERT_TRUE(ops.write(0));
  const Files old_set = on_disk(ops);
  const std::string old_manifest = read_file(ops.manifest);
  const int32_t old_nm = MOLECULES.NM;
  one_interval_on();
  fs::current_path(top / "new");
  ASSERT_TRUE(ops.write(0));
  const Files new_set = on_disk(ops);
  const int n = static_cast<int>(new_set.size());

  for (int k = 1; k <= StagedSetWrite::kill_points(n); ++k) {
    SCOPED_TRACE("killed at point " + std::to_string(k));
    fs::current_path(top / "new");
    ops.read_and_check();
    const fs::path dir = top / ("kill" + std::to_string(k));
    fs::create_directory(dir);
    fs::current_path(dir);
    for (const auto& [name, bytes] : old_set) write_file(name, bytes);
    write_file(ops.manifest, old_manifest);
    EXPECT_FALSE(ops.write(k));

    ops.read_and_check();
    const Files after = on_disk(ops);
    EXPECT_TRUE(after == old_set || after == new_set);
    EXPECT_EQ(after == new_set, k >= n + 2) << "the commit is the manifest's rename";
    EXPECT_EQ(MOLECULES.NM, k >= n + 2 ? old_nm - 1 : old_nm);
    ASSERT_TRUE(ops.write(0));
    EXPECT_TRUE(no_staged_file());
  }
  fs::current_path(top);
}

// A file of a committed set whose rename keeps failing (the writers' seam refuses the rename of
// the set's k-th file, as for a file in use): the set stands with that file staged. The next
// write says the file with its staged name and the system's reason and ends as not written
// before it stages anything, so the staged copy, the only one of the standing set's file, stays
// as committed. A start while the file cannot be renamed (a directory stands at its name) stops
// naming the staged file and the reason; once it can, the start completes the set and reads it.
inline void a_rename_that_keeps_failing_loses_no_committed_set(const SetOps& ops, int k) {
  ASSERT_TRUE(ops.write(0));
  one_interval_on();
  set_failing_rename(k);
  ASSERT_TRUE(ops.write(0)) << "the set is committed by its manifest";
  Manifest committed;
  ASSERT_EQ(read_manifest(ops.manifest, committed), ManifestState::sound);
  const std::string name = committed.files.at(k - 1).name, staged = name + ".TMP";
  ASSERT_TRUE(fs::exists(staged));
  const std::string staged_bytes = read_file(staged), manifest_bytes = read_file(ops.manifest);
  const int32_t committed_nm = MOLECULES.NM;
  const std::string not_in_place = " RESTART FILE " + staged + " COULD NOT BE PUT IN PLACE";

  one_interval_on();
  diag_log().clear_recorded();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ops.write(0));
  const std::string err = testing::internal::GetCapturedStderr();
  const std::vector<std::string> log = diag_log().recorded();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), not_in_place + ": Device or resource busy");
  EXPECT_NE(err.find(log.front()), std::string::npos) << err;
  EXPECT_TRUE(diag_log().output_failed());
  EXPECT_EQ(read_file(staged), staged_bytes);
  EXPECT_EQ(read_file(ops.manifest), manifest_bytes);
  int staged_files = 0;
  for (const auto& e : fs::directory_iterator(fs::current_path())) staged_files += e.path().extension() == ".TMP";
  EXPECT_EQ(staged_files, 1) << "nothing of the new set was staged";

  fs::remove(name);
  fs::create_directory(name);
  try {
    ops.read_and_check();
    ADD_FAILURE() << "the set was read without its file " << name;
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exit_status(), 1);
  }
  ASSERT_FALSE(diag_log().recorded().empty());
  EXPECT_EQ(diag_log().recorded().back(), not_in_place + ": Is a directory");
  EXPECT_EQ(read_file(staged), staged_bytes);

  fs::remove(name);
  ops.read_and_check();
  EXPECT_EQ(MOLECULES.NM, committed_nm);
  EXPECT_TRUE(no_staged_file());
}

}  // namespace restart_set_damage
