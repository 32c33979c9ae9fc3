// The reacting air of demonstration case 2 (five species at 7.5 km/s past a blunt body, axially
// symmetric with radial weighting), headless through its first output intervals at a tenth of
// its size and with continuous indexing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/samples.hpp"
#include "data/reaction_tables.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

using ReactingCase = KyboSession;

// The data set of case 2 with a memory target of 13 MB and altered computational parameters
// that are the standard ones except for continuous indexing.
std::string small_case_2_with_continuous_indexing() {
  std::istringstream in(demo_file(2));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  EXPECT_EQ(lines[2], "         130\r");
  EXPECT_EQ(lines.back(), "           0\r");  // no altered parameters
  lines[2] = "13";
  lines.back() = "1";
  // RWF, divisions, elements, molecules, moves per collision and transit time, sampling and
  // output intervals, delay buffer, continuous indexing, and the unused integer of this version.
  for (const char* item : {"10000.0", "1.0", "10", "1.0", "5", "2", "1.0", "1.0", "1.0", "1", "0"})
    lines.push_back(item);
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// Behind the bow shock the air dissociates: the O and N atom files (species 4 and 5) hold
// sampled atoms, nine in ten of the cells that hold them within 5 cm of the body's nose (at
// x = 0) or behind it, none in the free stream near the inflow (x < -0.2 m; the inflow side is
// at -0.3, and the shock still travels upstream from the body, so a few atoms run ahead of it),
// and the dissociations counted are not zero. No result holds a NaN, and the index check of
// every output interval finds nothing to repair: the output follows it directly.
TEST_F(ReactingCase, AirDissociatesBehindTheShock) {
  write_file("KYBOD.DAT", small_case_2_with_continuous_indexing());
  const int steps = kSanitizedBuild ? 200 : 400;
  ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kTecplotOn + "dialog 199\nclose " +
                         std::to_string(steps) + "\n",
                     1280, false),
            0);
  const std::vector<std::string> log = diag_lines();
  int checks = 0;
  for (size_t k = 0; k + 1 < log.size(); ++k) {
    if (log[k] != " CHECKING INDEX") continue;
    ++checks;
    EXPECT_EQ(log[k + 1].rfind(" Generating files for output interval", 0), 0u) << log[k + 1];
  }
  EXPECT_GE(checks, 2);

  for (int species = 1; species <= 5; ++species) {
    const std::string name = "KYBFF0" + std::to_string(species) + ".DAT";
    const std::string text = file(name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.find("NaN"), std::string::npos) << name;
    EXPECT_EQ(text.find("nan"), std::string::npos) << name;
    if (species < 4) continue;
    std::istringstream in(text);
    std::string line;
    int cells_with_atoms = 0, near_or_behind_the_nose = 0;
    while (std::getline(in, line)) {
      std::istringstream values(line);
      double x = 0, y = 0, samples = 0;
      if (!(values >> x >> y >> samples) || samples <= 0) continue;
      ++cells_with_atoms;
      near_or_behind_the_nose += x > -0.05;
      EXPECT_GT(x, -0.2) << name << ": atoms in the free stream at " << line;
    }
    EXPECT_GT(cells_with_atoms, 20) << name;
    EXPECT_GE(near_or_behind_the_nose, 0.9 * cells_with_atoms) << name;
  }
  for (const char* name : {"KYBFF.DAT", "KYBSU.DAT"}) EXPECT_EQ(file(name).find("NaN"), std::string::npos) << name;

  const ReactionTables& rt = REACTION_TABLES;
  double dissociations = 0;
  for (int32_t J = 1; J <= rt.NUM_REACTIONS; ++J)
    if (rt.REACTION_INT2_B(1, J) + rt.REACTION_INT2_B(2, J) > 2) dissociations += SAMPLES.REACTION_COUNT(J);
  EXPECT_GT(dissociations, 0.0);
}

}  // namespace
