// The program's own data set editor ahead of a new run: the data set that a whole editor pass
// writes is read and the run starts with it.
#include <gtest/gtest.h>

#include <string>

#include "data/data_set.hpp"
#include "tests/run/kybo_session.hpp"

namespace {

using EditorRunTest = KyboSession;

TEST_F(EditorRunTest, ANewDataSetWithStandardOptionsRunsWithNearestNeighbourOption2) {
  // New data, metric, plane; Argon at 1.0E20 /m3, 300 K, 1000 m/s; no surfaces; sides stream,
  // vacuum, symmetry, symmetry; standard options.
  const std::string editor =
      "dialog 116\nradio 1073\ndialog 102\ndialog 137\ndialog 192\ndialog 103\ndialog 105\ndialog 165\n"
      "radio 1069\ndialog 114\nreal 1010 1.0E20\nreal 1009 300\nreal 1007 1000\ndialog 107\n"
      "dialog 148\nradio 1023\ndialog 148\nradio 1069\ndialog 148\ndialog 148\ndialog 177\ndialog 166\ndialog 115\n";
  EXPECT_EQ(run_kybo(editor + "dialog 198\n" + kCloseAtLoop, 1280, false), 0);
  EXPECT_TRUE(kit::script_used_up());
  const std::vector<std::string> log = diag_lines();
  EXPECT_TRUE(has_line_with(log, kDataRead));
  EXPECT_TRUE(reached_the_loop(log));
  EXPECT_EQ(DATA_SET.NEAREST_NEIGHBOR_OPTION, 2);
  EXPECT_EQ(DATA_SET.MOVES_PER_COLLISION_TIME, 5);
}

}  // namespace
