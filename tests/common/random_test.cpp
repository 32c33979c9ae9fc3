#include "common/random.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Uniform on (0,1): mean 1/2, variance 1/12. For n draws the standard error of the mean is
// sqrt(1/12/n) = 2.9e-4 for n = 1e6 and that of the variance sqrt(1/180/n) = 7.5e-5; the
// bounds below are 5 standard errors.
TEST(Random, UniformMomentsAndOpenInterval) {
  reset_random();
  const int n = 1000000;
  double sum = 0, sum2 = 0;
  float lo = 1, hi = 0;
  for (int k = 0; k < n; ++k) {
    const float r = RF();
    ASSERT_GT(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
    sum += r;
    sum2 += double(r) * r;
  }
  const double mean = sum / n, var = sum2 / n - mean * mean;
  EXPECT_NEAR(mean, 0.5, 5 * 2.9e-4);
  EXPECT_NEAR(var, 1.0 / 12.0, 5 * 7.5e-5);
  EXPECT_LT(lo, 1e-5f);
  EXPECT_GT(hi, 1 - 1e-5f);
}

TEST(Random, RestartsAtTheSameSequence) {
  reset_random();
  float first[5];
  for (float& f : first) f = RF();
  reset_random();
  for (float f : first) EXPECT_EQ(RF(), f);
}

TEST(Random, ExtremeWordsStayInside) {
  // The largest and smallest 23-bit draws map to 1 - 2^-24 and 2^-24, both exact floats.
  EXPECT_LT(static_cast<float>(2 * ((uint64_t(1) << 23) - 1) + 1) * (1.0f / 16777216.0f), 1.0f);
  EXPECT_GT(static_cast<float>(1) * (1.0f / 16777216.0f), 0.0f);
}

}  // namespace
