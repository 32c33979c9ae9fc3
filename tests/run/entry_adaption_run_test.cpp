// The inflow boundaries adapted on the state of a short run of the plane uniform stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "core/entry_adaption.hpp"
#include "tests/run/kybo_session.hpp"

namespace {

using EntryAdaptionRun = KyboSession;

// The value logged after `name` on the line that starts with it.
float logged(const std::vector<std::string>& log, const std::string& name) {
  for (const std::string& l : log)
    if (l.rfind(" " + name + " ", 0) == 0) return std::stof(l.substr(name.size() + 1));
  ADD_FAILURE() << name;
  return 0.0f;
}

// In a uniform stream the gas sampled next to the sides is the stream, so the adapted rates
// sum to the rates of the stream. The sampled density, temperature and velocity of each cell
// next to a side rest on about 50 samples of some 17 molecules (850 molecule samples): 3.4 %
// relative noise in n per cell, less in T and u. NEW TENTER sums the inflow of about 110 pieces
// on the three sides with inflow, each sampled in a cell of its own: 3.4 % / sqrt(110) = 0.3 %
// from n alone; doubled for the correlation of successive samples and the share of T and u it
// stays below 0.7 %, so the bound of 3 % is more than 4 sigma.
TEST_F(EntryAdaptionRun, UniformStreamKeepsItsInflow) {
  std::filesystem::copy_file(std::filesystem::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat", "KYBOD.DAT");
  ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\ndialog 199\nclose 700\n", 1280, false), 0);
  ASSERT_GE(RUN_STATE.OUTPUT_INTERVAL_COUNT, 1);
  const int32_t old = GEOMETRY.NUM_SIDE_ENTRIES;
  ASSERT_TRUE(diag_log().open("DIAG.TXT"));
  ADAPT_ENTRY_INTERVALS();
  diag_log().flush();
  const std::vector<std::string> log = diag_lines();
  const std::vector<std::string> order = {" Adapting entry intervals",
                                          " TENTER",
                                          " INITIAL TOTAL AREA",
                                          " Entry intervals on boundaries adapted from",
                                          " TOTAL AREA",
                                          " NEW TENTER"};
  ASSERT_GE(log.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(log[i].rfind(order[i], 0), 0u) << log[i];
  EXPECT_EQ(log[3], " Entry intervals on boundaries adapted from" + std::string(12 - std::to_string(old).size(), ' ') +
                        std::to_string(old) + "  to" +
                        std::string(12 - std::to_string(GEOMETRY.NUM_SIDE_ENTRIES).size(), ' ') +
                        std::to_string(GEOMETRY.NUM_SIDE_ENTRIES));
  // The four sides of the 40 m square.
  EXPECT_NEAR(logged(log, "INITIAL TOTAL AREA"), 160.0f, 1e-3f);
  EXPECT_NEAR(logged(log, "TOTAL AREA"), 160.0f, 1e-3f);
  EXPECT_NEAR(logged(log, "NEW TENTER") / logged(log, "TENTER"), 1.0f, 0.03f);
  EXPECT_GE(GEOMETRY.NUM_SIDE_ENTRIES, old);
}

}  // namespace
