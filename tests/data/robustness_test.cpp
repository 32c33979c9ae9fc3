// Truncated and randomly corrupted data sets: every one must either read cleanly into a
// consistent case or end the program through its stop with a log line, never crash or touch
// memory outside an array (this test also runs under the address and undefined-behaviour
// sanitizers).

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/random.hpp"
#include "tests/data/case_text.hpp"
#include "tests/data/read_case.hpp"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

int pick(int n) { return static_cast<int>(RF() * static_cast<float>(n)); }

// A replacement value: small counts and codes around the valid ones, reals of every size and
// sign (among them masses, speeds, fractions and exponents that no case can mean), and tokens
// that do not convert. Counts stay modest so that a corrupted count that happens to pass asks
// for a small allocation.
std::string random_value() {
  static const char* const kTokens[] = {"0",    "-1",    "1",    "2",     "3",    "4",           "7",         "9",
                                        "-2",   "-3",    "1.5",  "0.0",   "-0.0", "1e30",        "-1e30",     "1e-30",
                                        "3e38", "nan",   "inf",  "x",     "1,",   "-2147483648", "0.001",     "12",
                                        "1e38", "-1e38", "-1e8", "1e-45", "4e8",  "1e20",        "2147483647"};
  switch (pick(3)) {
    case 0:
      return kTokens[pick(sizeof kTokens / sizeof *kTokens)];
    case 1:
      return std::to_string(pick(400) - 5);
    default:
      return std::to_string((RF() - 0.5f) * 4.0f);
  }
}

std::string corrupt(const std::string& text) {
  std::vector<std::string> lines = lines_of(text);
  const int n = static_cast<int>(lines.size());
  switch (pick(5)) {
    case 0:  // cut short
      lines.resize(static_cast<size_t>(pick(n)));
      break;
    case 1:  // one line lost
      lines.erase(lines.begin() + pick(n));
      break;
    case 2:  // one line twice
      lines.insert(lines.begin() + pick(n), lines[static_cast<size_t>(pick(n))]);
      break;
    default:  // one to three values replaced
      for (int k = 0, m = 1 + pick(3); k < m; ++k) lines[static_cast<size_t>(pick(n))] = random_value();
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// What a clean read must leave: every line interval linked both ways to its solid interval or
// entry element, every point finite, every side code known.
void expect_consistent_case() {
  const SurfaceData& s = SURFACE_DATA;
  for (int32_t l = 1; l <= GEOMETRY.NUM_LINES; ++l) {
    const int32_t v = GEOMETRY.LINE_INT(4, l);
    if (v > 0) {
      ASSERT_LE(v, s.NUM_SOLID_INTERVALS);
      EXPECT_EQ(s.SOLID_INTERVAL_CODES(1, v), l);
    } else {
      ASSERT_LT(v, 0) << "line interval " << l << " has no data";
      ASSERT_LE(-v, s.NUM_ENTRY_ELEMENTS);
      EXPECT_EQ(s.ENTRY_CODES(1, -v), l);
    }
  }
  for (int32_t S = 1; S <= s.NUM_SURFACES; ++S)
    for (int32_t p = 1; p <= s.SURFACE_POINT_COUNT(S); ++p)
      EXPECT_TRUE(std::isfinite(s.XSI(p, S)) && std::isfinite(s.YSI(p, S)));
  for (int K = 1; K <= 4; ++K) {
    EXPECT_GE(DATA_SET.SIDE_CODE(K), 1);
    EXPECT_LE(DATA_SET.SIDE_CODE(K), 8);
  }
  // The gas is one a case can mean.
  const DataSet& d = DATA_SET;
  const GasSpecies& g = GAS_SPECIES;
  EXPECT_GT(d.STREAM_TEMPERATURE, 0.0f);
  EXPECT_GE(d.FND, 0.0f);
  for (float v : {d.STREAM_VELOCITY_X, d.STREAM_VELOCITY_Y, d.STREAM_VELOCITY_Z}) EXPECT_LE(std::fabs(v), 3.0E8f);
  for (int32_t L = 1; L <= g.NUM_SPECIES; ++L) {
    EXPECT_GT(g.SPECIES_PROPS(1, L), 0.0f);
    EXPECT_GE(g.SPECIES_PROPS(5, L), 9.1E-31f);
    EXPECT_LE(g.SPECIES_PROPS(5, L), 1.0E-15f);
    EXPECT_GT(2.5f - g.SPECIES_PROPS(3, L), 0.0f);
    EXPECT_TRUE(g.STREAM_FRACTION(L) >= 0.0f && g.STREAM_FRACTION(L) <= 1.0f);
  }
}

TEST(Robustness, CorruptedDataSetsReadCleanlyOrStopCleanly) {
  reset_random();
  const std::string sources[] = {fixture("plane_reacting.dat"), fixture("axisym_entry_31.dat"), kBaseCase};
  int stops = 0, reads = 0;
  // Every read starts from a fresh process's state, the generator's start state included: the
  // corruptions carry their own state across the reads, or every trial of a source would be
  // the same one.
  RandomState corruption = g_random_state;
  for (int trial = 0; trial < 400; ++trial) {
    g_random_state = corruption;
    const std::string text = corrupt(sources[trial % 3]);
    corruption = g_random_state;
    const ReadOutcome out = read_case(text);
    SCOPED_TRACE("trial " + std::to_string(trial) + ":\n" + text);
    if (out.stopped) {
      ++stops;
      ASSERT_FALSE(out.log.empty());
      EXPECT_NE(out.log.back().find_first_not_of(' '), std::string::npos);
    } else {
      ++reads;
      expect_consistent_case();
    }
    if (HasFailure()) break;
  }
  // Both outcomes occur: the corruptions are neither all harmless nor all fatal.
  EXPECT_GT(stops, 100);
  EXPECT_GT(reads, 20);
}

}  // namespace
