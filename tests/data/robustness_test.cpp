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
// sign, and tokens that do not convert. Counts stay modest so that a corrupted count that
// happens to pass asks for a small allocation.
std::string random_value() {
  static const char* const kTokens[] = {"0",    "-1",  "1",   "2",   "3",    "4",           "7",     "9",
                                        "-2",   "-3",  "1.5", "0.0", "-0.0", "1e30",        "-1e30", "1e-30",
                                        "3e38", "nan", "inf", "x",   "1,",   "-2147483648", "0.001", "12"};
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
}

TEST(Robustness, CorruptedDataSetsReadCleanlyOrStopCleanly) {
  reset_random();
  const std::string sources[] = {fixture("plane_reacting.dat"), fixture("axisym_entry_31.dat"), kBaseCase};
  int stops = 0, reads = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const std::string text = corrupt(sources[trial % 3]);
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
