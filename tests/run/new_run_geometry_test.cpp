// A new run of each demonstration case through the whole geometry set-up: the check files, both
// cell networks with their maps, the log lines of the cell set-up in order, and the end of what
// the program builds so far.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/free_format.hpp"
#include "data/data_set.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

using NewRunGeometryTest = KyboSession;

const char* const kRadio[10] = {"", "1005", "1006", "1023", "1069", "1090", "1091", "1073", "1074", "1075"};

// The value that a log line holds after its text.
float value_after(const std::vector<std::string>& log, const std::string& text) {
  for (const std::string& l : log)
    if (l.rfind(" " + text, 0) == 0) return std::stof(l.substr(text.size() + 1));
  ADD_FAILURE() << "no line " << text;
  return 0.0f;
}

int32_t le32(const std::string& bytes, size_t at) {
  int32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// Element maps once both networks are formed: every element of the flow has a cell in both maps,
// and an element lies outside the flow in one map exactly when it does in the other.
void expect_complete_maps() {
  const Cells& c = CELLS;
  ASSERT_EQ(c.NCFEL.size(), c.NCCFEL.size());
  size_t unassigned = 0, differing = 0;
  for (size_t k = 0; k < c.NCFEL.size(); ++k) {
    const int32_t s = c.NCFEL.flat(k), q = c.NCCFEL.flat(k);
    if (s == 0 || q == 0) ++unassigned;
    if ((s < 0) != (q < 0)) ++differing;
    if (s > c.NCELLS || q > c.NCCELLS) ++differing;
  }
  EXPECT_EQ(unassigned, 0u);
  EXPECT_EQ(differing, 0u);
  int32_t without_sampling_cell = 0;
  for (int32_t n = 1; n <= c.COLLISION_CELL_CAPACITY; ++n)
    if (c.ICCELL(4, n) < 1 || c.ICCELL(4, n) > c.NCELLS) ++without_sampling_cell;
  EXPECT_EQ(without_sampling_cell, 0);
}

TEST_F(NewRunGeometryTest, EachDemonstrationCaseGoesThroughTheCellSetUp) {
  for (int k = 1; k <= 9; ++k) {
    // Under the sanitizers the element stage of the cases with many cut divisions takes half a
    // minute or more each; those cases run in the Release tests only.
    if (kSanitizedBuild && k >= 2 && k <= 7 && k != 6) continue;
    SCOPED_TRACE("case " + std::to_string(k));
    const std::string script =
        std::string("dialog 116\nradio 1091\ndialog 141\nradio ") + kRadio[k] + "\ndialog 198\n" + kCloseAtLoop;
    ASSERT_EQ(run_kybo(script, 1280, false), 0);
    EXPECT_TRUE(kit::script_used_up());

    const Cells& c = CELLS;
    const Geometry& g = GEOMETRY;
    EXPECT_EQ(c.SAMPLING_CELL_CAPACITY, c.NCELLS);
    EXPECT_EQ(c.COLLISION_CELL_CAPACITY, c.NCCELLS);
    EXPECT_GT(c.NCCELLS, c.NCELLS);
    expect_complete_maps();

    for (const char* name : {"DINT.TXT", "DIVS.TXT", "BOUND.TXT"}) EXPECT_FALSE(file(name).empty()) << name;
    const std::vector<std::string> nodes = text_lines(file("NODES.TXT"));
    ASSERT_EQ(nodes.size(), static_cast<size_t>(c.NCELLS) + 1);
    EXPECT_EQ(nodes[0], " DIVISION NODES FROM           0");
    const std::string bmp = file("DECELLS.BMP");
    ASSERT_GT(bmp.size(), 26u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(le32(bmp, 18), g.NUM_ELEMENT_COLUMNS);
    EXPECT_EQ(le32(bmp, 22), g.NUM_ELEMENT_ROWS);

    // The lines of the cell set-up, in this order, and then the end of the set-up.
    const std::vector<std::string> log = diag_lines();
    const std::string expected[] = {
        " BOUND LINES",
        FreeFormatLine(" TOTAL NUMBER OF SAMPLING CELLS L,NCELLS", c.NCELLS, c.NCELLS).lines()[0],
        FreeFormatLine(" TOTAL NUMBER OF COLLISION CELLS CELLS LC,NCCELLS", c.NCCELLS, c.NCCELLS).lines()[0],
        " Total flow volume from collision cells",
        " Total flow volume from sampling cells is",
        FreeFormatLine("MNM has been set to", 10000 * DATA_SET.MEGABYTES_TARGET).lines()[0],
        FreeFormatLine("FNUM has been set to", MOLECULES.FNUM, " FND is", DATA_SET.FND).lines()[0],
    };
    size_t at = 0;
    for (const std::string& e : expected) {
      while (at < log.size() && log[at].rfind(e, 0) != 0) ++at;
      EXPECT_LT(at, log.size()) << "missing or out of order: " << e;
    }
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(reached_the_loop(log));
    EXPECT_GE(MOLECULES.FNUM, 1.0f);

    // Both networks cover the same elements; in plane flow their volume is the area of the
    // elements (the area line also counts the slivers of elements that hold no cell).
    const float v_collision = value_after(log, "Total flow volume from collision cells");
    const float v_sampling = value_after(log, "Total flow volume from sampling cells is");
    EXPECT_NEAR(v_sampling, v_collision, 1e-4f * v_collision);
    if (DATA_SET.FLOW_GEOMETRY == 0) {
      EXPECT_NEAR(v_collision, value_after(log, "TOTAL AREA FROM ELEMENTS"), 1e-3f * v_collision);
    }
  }
}

// The data set of case 9 with a memory target of one megabyte: the same flow on a coarse grid.
std::string small_case_9() {
  std::string text = demo_file(9);
  size_t start = 0;
  for (int line = 1; line < 3; ++line) start = text.find("\r\n", start) + 2;
  return text.replace(start, text.find("\r\n", start) - start, "           1");
}

// Ticking STOP on the round-off notice over the sampling-cell map ends the program as the user's
// choice: the collision cells are never formed.
TEST_F(NewRunGeometryTest, StopOnTheRoundOffNoticeEndsTheProgram) {
  write_file("KYBOD.DAT", small_case_9());
  ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\ndialog 198\ncheck 1036 1\n", 1280, false), 0);
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_EQ(DATA_SET.MEGABYTES_TARGET, 1);
  const std::vector<std::string> log = diag_lines();
  EXPECT_TRUE(has_line_with(log, "TOTAL NUMBER OF COLLISION CELLS"));
  EXPECT_FALSE(has_line_with(log, "Total flow volume"));
  EXPECT_FALSE(has_line_with(log, kSetupEnd));
  EXPECT_TRUE(exists("NODES.TXT"));
  EXPECT_FALSE(exists("DECELLS.BMP"));
  EXPECT_GT(CELLS.NCELLS, 0);
  EXPECT_EQ(CELLS.NCCFEL(1, 1, 1, 1), 0);  // the collision cells were not formed
}

}  // namespace
