// A whole run of the uniform-stream example (examples/uniform_stream.dat: argon at 1E20 m^-3,
// 300 K and 1000 m/s in a 40 m plane box whose four sides are stream boundaries, no surfaces),
// headless for a few output intervals. A uniform stream stays uniform: the cells of KYBFF.DAT
// carry the stream's density, velocity and temperature, and the molecule number of FHIST.TXT
// stays near its start.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

using UniformStream = KyboSession;

// The mean of the named column over the zone's points.
double column_mean(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  int column = -1, k = 0;
  for (size_t at = line.find('"'); at != std::string::npos; at = line.find('"', line.find('"', at + 1) + 1), ++k)
    if (line.substr(at + 1, line.find('"', at + 1) - at - 1) == name) column = k;
  EXPECT_GE(column, 0) << name;
  std::getline(in, line);  // the zone line
  double sum = 0;
  int points = 0;
  while (std::getline(in, line)) {
    std::istringstream values(line);
    double v = 0;
    for (int j = 0; j <= column; ++j) values >> v;
    if (!values.fail()) sum += v, ++points;
  }
  EXPECT_GT(points, 100);
  return sum / points;
}

// About 24,000 molecules in 1,369 sampling cells; every output interval averages about fifty
// samples, so each cell's mean rests on some 850 molecule samples and the mean over the cells on
// more than a million: the standard error of the mean density is about 0.1 %, of the velocity
// 0.02 %, of the temperature 0.1 %, far inside the 2 %, 1 % and 2 % bounds (the bounds leave room
// for the correlation of successive samples). The molecule number is Poisson-like about its
// start: 4 sigma is 4 sqrt(24,000) = 620.
TEST_F(UniformStream, StaysUniformThroughSeveralOutputIntervals) {
  std::filesystem::copy_file(std::filesystem::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat", "KYBOD.DAT");
  const int steps = kSanitizedBuild ? 1200 : 2500;
  ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kTecplotOn + "dialog 199\nclose " +
                         std::to_string(steps) + "\n",
                     1280, false),
            0);
  const std::string flow = file("KYBFF.DAT");
  ASSERT_FALSE(flow.empty());
  EXPECT_NEAR(column_mean(flow, "ND") / 1.0e20, 1.0, 0.02);
  EXPECT_NEAR(column_mean(flow, "U") / 1000.0, 1.0, 0.01);
  EXPECT_NEAR(column_mean(flow, "V"), 0.0, 10.0);
  EXPECT_NEAR(column_mean(flow, "TTR") / 300.0, 1.0, 0.02);

  const std::vector<std::string> history = text_lines(file("FHIST.TXT"));
  ASSERT_GE(history.size(), 3u) << "at least two output intervals";
  const double start = std::stod(history[1].substr(23, 9));
  for (size_t k = 2; k < history.size(); ++k)
    EXPECT_NEAR(std::stod(history[k].substr(23, 9)), start, 4.0 * std::sqrt(start)) << history[k];
}

}  // namespace
