// The equilibrium samplers against the distributions they draw from. Every test draws
// N = 200,000 values; each bound is 5 standard deviations of the estimate for that N, so a
// correct sampler fails with a probability below 1E-6 per check.
#include "core/equilibrium_samplers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/random.hpp"
#include "core/physical_constants.hpp"
#include "data/gas_species.hpp"

namespace {

constexpr int kSamples = 200000;

// Regularised lower incomplete gamma function P(s, x) by its series
// x^s e^-x sum_n x^n / Gamma(s + n + 1).
double incomplete_gamma(double s, double x) {
  double sum = 0.0;
  for (int n = 0; n < 200; ++n) sum += std::pow(x, n) / std::tgamma(s + n + 1);
  return std::pow(x, s) * std::exp(-x) * sum;
}

struct Moments {
  double mean, variance;
};

// Mean and variance of a Gamma(k) variable, conditioned on lying below `cut` when cut > 0.
Moments gamma_moments(double k, double cut) {
  if (cut <= 0) return {k, k};
  const double p0 = incomplete_gamma(k, cut);
  const double m1 = k * incomplete_gamma(k + 1, cut) / p0;
  const double m2 = k * (k + 1) * incomplete_gamma(k + 2, cut) / p0;
  return {m1, m2 - m1 * m1};
}

TEST(SampleRotEnergy, FollowsTheEquilibriumDistributionOfItsDegreesOfFreedom) {
  // E / kT of zeta rotational degrees of freedom is Gamma(zeta/2): mean and variance zeta/2.
  // From 3 degrees of freedom on, energies above 10 kT are cut off, which lowers both moments
  // (for zeta = 5 by about 2E-3 of the mean), so the theory is the Gamma distribution below 10.
  // Bounds: the sample mean has the standard deviation sqrt(var/N); the sample variance
  // sqrt((mu4 - var^2)/N) with mu4 = 3k^2 + 6k for Gamma(k), which the cut only lowers.
  struct Row {
    int zeta;
    double cut;
  };
  const Row rows[] = {{1, 0.0}, {2, 0.0}, {3, 10.0}, {5, 10.0}};
  GasSpecies& g = GAS_SPECIES;
  g.reset();
  g.NUM_SPECIES = 4;
  g.SPECIES_ROT.allocate(2, 4);
  for (int L = 1; L <= 4; ++L) g.SPECIES_ROT(1, L) = rows[L - 1].zeta;
  const float t = 450.0f;
  const double kt = static_cast<double>(kBoltzmann) * t;
  reset_random();
  for (int L = 1; L <= 4; ++L) {
    const Row& r = rows[L - 1];
    double sum = 0.0, sum2 = 0.0, largest = 0.0;
    for (int n = 0; n < kSamples; ++n) {
      float e = -1.0f;
      SAMPLE_ROT_ENERGY(L, t, e);
      const double x = e / kt;
      sum += x, sum2 += x * x, largest = std::max(largest, x);
      ASSERT_GE(e, 0.0f);
    }
    const double k = r.zeta / 2.0;
    const Moments m = gamma_moments(k, r.cut);
    const double mean = sum / kSamples, var = sum2 / kSamples - mean * mean;
    EXPECT_NEAR(mean, m.mean, 5 * std::sqrt(m.variance / kSamples)) << "zeta = " << r.zeta;
    EXPECT_NEAR(var, m.variance, 5 * std::sqrt((2 * k * k + 6 * k) / kSamples)) << "zeta = " << r.zeta;
    if (r.cut > 0) {
      EXPECT_LE(largest, 10.0 * (1 + 1e-6)) << "never above 10 kT, zeta = " << r.zeta;
    }
  }
  // Without rotational degrees of freedom there is no rotational energy (and no endless loop).
  g.SPECIES_ROT(1, 1) = 0;
  float e = -1.0f;
  SAMPLE_ROT_ENERGY(1, t, e);
  EXPECT_EQ(e, 0.0f);
}

TEST(SampleVibLevel, GivesGeometricLevelsCappedAt127) {
  // A harmonic oscillator in equilibrium is in level n with probability r^n (1 - r),
  // r = exp(-theta/T); the cap puts every level from 127 up at 127: P(127) = r^127.
  // Each frequency is binomial: standard deviation sqrt(p (1 - p) / N).
  GasSpecies& g = GAS_SPECIES;
  g.reset();
  g.NUM_SPECIES = 1;
  g.MAX_VIB_MODES = 2;
  g.VIB_CHAR_TEMP.allocate(2, 1);
  const float theta = 2000.0f;
  g.VIB_CHAR_TEMP(2, 1) = theta;
  reset_random();
  for (float ratio : {0.5f, 1.0f, 2.0f, 5.0f, 0.01f}) {  // theta / T
    const float t = theta / ratio;
    const double r = std::exp(-static_cast<double>(theta) / t);
    int count[128] = {};
    for (int n = 0; n < kSamples; ++n) {
      int8_t level = -1;
      SAMPLE_VIB_LEVEL(1, t, level, 2);
      ASSERT_GE(level, 0);
      ASSERT_LE(level, 127);
      ++count[level];
    }
    for (int n = 0; n <= 3; ++n) {
      const double p = std::pow(r, n) * (1 - r);
      EXPECT_NEAR(count[n] / double(kSamples), p, 5 * std::sqrt(p * (1 - p) / kSamples) + 1e-12)
          << "theta/T = " << ratio << ", level " << n;
    }
    const double p_cap = std::pow(r, 127);
    EXPECT_NEAR(count[127] / double(kSamples), p_cap, 5 * std::sqrt(p_cap * (1 - p_cap) / kSamples) + 1e-12)
        << "theta/T = " << ratio << ", levels from 127 on";
  }
}

TEST(GaussPair, GivesTwoIndependentComponentsOfVarianceHalfCSquared) {
  // Each component is normal with mean 0 and variance s2 = C^2/2: the sample mean has the
  // standard deviation sqrt(s2/N), the sample variance s2 sqrt(2/N), and the sample covariance
  // of two independent components s2/sqrt(N).
  const float c = 350.0f;
  const double s2 = 0.5 * c * c;
  reset_random();
  double su = 0, sv = 0, suu = 0, svv = 0, suv = 0;
  for (int n = 0; n < kSamples; ++n) {
    float u, v;
    GAUSS_PAIR(u, v, c);
    su += u, sv += v, suu += double(u) * u, svv += double(v) * v, suv += double(u) * v;
  }
  const double N = kSamples;
  EXPECT_NEAR(su / N, 0.0, 5 * std::sqrt(s2 / N));
  EXPECT_NEAR(sv / N, 0.0, 5 * std::sqrt(s2 / N));
  EXPECT_NEAR(suu / N, s2, 5 * s2 * std::sqrt(2 / N));
  EXPECT_NEAR(svv / N, s2, 5 * s2 * std::sqrt(2 / N));
  EXPECT_NEAR(suv / N, 0.0, 5 * s2 / std::sqrt(N));

  float u = 1.0f, v = 1.0f;
  GAUSS_PAIR(u, v, 0.0f);
  EXPECT_EQ(u, 0.0f);
  EXPECT_EQ(v, 0.0f);
}

}  // namespace
