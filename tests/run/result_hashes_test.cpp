// Short runs of demonstration cases 9 (plane: argon past a cylinder, entry lines, nearest-neighbour
// collisions) and 1 (axially symmetric, radial weighting) write byte for byte the files recorded
// in tests/fixtures/run/result_hashes.txt: the result files, the history, the log and the restart
// set of the first output interval of case 9, and the molecule arrays both runs leave in memory. The record was made
// before the move and the partner search took their fast paths, so any change of arithmetic, cell or random draw order
// shows here as a changed hash of the file it reaches first.
//
// The record holds one line per file, "case name hash", the hash the 64-bit FNV-1a of the bytes.
// The sanitizer build skips the runs: the short run of case 9 already runs there, and the hashes
// of the Release build are what this test guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

uint64_t fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

struct HashedRun {
  const char* label;
  const char* radio;  // the case's button in dialog 141
  int steps;
  bool interval;  // the run reaches its first output interval
};

const HashedRun kRuns[] = {
    {"case9", "1075", 135, true},
    {"case1", "1005", 45, false},
};

using ResultHashes = KyboSession;

TEST_F(ResultHashes, ShortRunsWriteTheRecordedFiles) {
  if (kSanitizedBuild) GTEST_SKIP() << "the Release build guards the hashes";
  std::map<std::string, std::string> expected;
  {
    std::istringstream in(read_file(std::filesystem::path(KYBO_FIXTURES) / "run/result_hashes.txt"));
    for (std::string c, name, hash; in >> c >> name >> hash;) expected[c + " " + name] = hash;
  }
  std::map<std::string, std::string> actual;
  for (const HashedRun& r : kRuns) {
    SCOPED_TRACE(r.label);
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove_all(e.path());
    ASSERT_EQ(run_kybo(std::string("dialog 116\nradio 1091\ndialog 141\nradio ") + r.radio + "\nauto\n" + kTecplotOn +
                           "dialog 199\nclose " + std::to_string(r.steps) + "\n",
                       1280, false),
              0);
    EXPECT_EQ(RUN_STATE.OUTPUT_INTERVAL_COUNT >= 1, r.interval);
    auto record = [&](const std::string& name, const std::string& bytes) {
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(bytes)));
      actual[std::string(r.label) + " " + name] = hex;
    };
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
      record(e.path().filename().string(), read_file(e.path()));
    // The molecules as the run left them, whether or not an output interval wrote them.
    const Molecules& m = MOLECULES;
    auto bytes = [&](const auto& a, size_t per) {
      return std::string(reinterpret_cast<const char*>(a.data()), per * static_cast<size_t>(m.NM));
    };
    record("memory:PP", bytes(m.PP, 2 * sizeof(float)));
    record("memory:PV", bytes(m.PV, static_cast<size_t>(m.PV.extent(1)) * sizeof(float)));
    record("memory:PT", bytes(m.PT, sizeof(double)));
    record("memory:IP", bytes(m.IP, static_cast<size_t>(m.IP.extent(1)) * sizeof(int32_t)));
  }
  std::ostringstream listing;
  for (const auto& [key, hash] : actual) listing << key << " " << hash << "\n";
  EXPECT_EQ(actual, expected) << "files and hashes of this build:\n" << listing.str();
}

}  // namespace
