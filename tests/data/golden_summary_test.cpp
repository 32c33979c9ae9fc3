#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/data/read_case.hpp"

namespace {

// The summary is byte-exact by design: one free-format sentence per item, with the values as
// read. A changed golden file is a deliberate act (KYBO_UPDATE_GOLDEN=1 rewrites them).
class GoldenSummary : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenSummary, MatchesTheGoldenFile) {
  const std::string name = GetParam();
  const ReadOutcome out = read_case(fixture(name + ".dat"));
  ASSERT_FALSE(out.stopped) << (out.log.empty() ? "" : out.log.back());
  if (std::getenv("KYBO_UPDATE_GOLDEN")) write_file(std::string(KYBO_FIXTURES) + "/data/" + name + ".txt", out.summary);
  EXPECT_EQ(out.summary, fixture(name + ".txt"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenSummary, ::testing::Values("plane_reacting", "axisym_entry_31"));

}  // namespace
