/*
 * Tests the free-format reader. Each read call takes the next values for a named item, across line
 * breaks if needed, and drops the rest of the last line it used. A value that does not convert, or
 * is missing, logs the file, the item and the reason, then throws a ProgramStop of kind error. A
 * missing file throws from the constructor.
 */
#include "common/free_input.hpp"

#include <gtest/gtest.h>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(FreeFormatInput, PairsOnOneOrTwoLinesReadTheSame) {
  TempWorkDir dir;
  // The first pair sits on one line and the second is split over two; words follow the 7 and must
  // be skipped, and the 3 is read into a float.
  write_file("A.DAT", "1.5, 2.5\r\n1.5\r\n2.5\r\n  7  extra values 9 9\r\n3\r\n");
  FreeFormatInput in("A.DAT");
  float x1, y1, x2, y2, r;
  int32_t n;
  in.read("pair 1", x1, y1);
  in.read("pair 2", x2, y2);
  in.read("count", n);
  in.read("integer into a real", r);
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
  EXPECT_EQ(n, 7);  // the rest of its line is dropped
  EXPECT_EQ(r, 3.0f);
  EXPECT_TRUE(in.at_end());
  EXPECT_FALSE(in.try_read("past the end", n));
}

TEST(FreeFormatInput, FortranExponentsAndBlankLines) {
  TempWorkDir dir;
  write_file("B.DAT", "\n1.0D-3 2E2\n");
  FreeFormatInput in("B.DAT");
  double a;
  float b;
  in.read("values", a, b);
  EXPECT_DOUBLE_EQ(a, 1.0e-3);
  EXPECT_EQ(b, 200.0f);
}

struct BadInput {
  const char* text;
  const char* expect_in_log;
};

TEST(FreeFormatInput, BadValuesStopNamingFileLineAndItem) {
  // Each text's second line, or its absence, is what the read of NUMBER OF THINGS must reject;
  // 99999999999 does not fit an int32_t.
  const BadInput cases[] = {
      {"1\n2.5\n", "LINE           2"},  // a real where an integer is wanted
      {"1\nabc\n", "DOES NOT CONVERT"}, {"1\n", "MISSING VALUE"},
      {"1\nnan\n", "DOES NOT CONVERT"}, {"1\n99999999999\n", "DOES NOT CONVERT"},
  };
  for (const auto& c : cases) {
    TempWorkDir dir;
    write_file("C.DAT", c.text);
    diag_log().clear_recorded();
    FreeFormatInput in("C.DAT");
    int32_t a, b;
    in.read("first", a);
    try {
      in.read("NUMBER OF THINGS", b);
      FAIL() << "no stop for " << c.text;
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::error);
    }
    std::string line;  // the log line may wrap: read the whole write
    // Joins the recorded lines of one write, dropping the first character of each continuation
    // line.
    for (const std::string& l : diag_log().recorded()) line += line.empty() ? l : l.substr(1);
    EXPECT_NE(line.find("C.DAT"), std::string::npos) << line;
    EXPECT_NE(line.find("NUMBER OF THINGS"), std::string::npos) << line;
    EXPECT_NE(line.find(c.expect_in_log), std::string::npos) << line;
  }
}

TEST(FreeFormatInput, MissingFileStops) {
  TempWorkDir dir;
  diag_log().clear_recorded();
  EXPECT_THROW(FreeFormatInput("NONE.DAT"), ProgramStop);
  ASSERT_FALSE(diag_log().recorded().empty());
  EXPECT_NE(diag_log().recorded().back().find("NONE.DAT"), std::string::npos);
}

}  // namespace
