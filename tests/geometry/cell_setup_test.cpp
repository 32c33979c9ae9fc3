#include "geometry/cell_setup.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/free_format.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/molecules.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "tests/geometry/case_builder.hpp"
#include "tests/geometry/cell_grid.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/text_lines.hpp"

namespace {

bool logged(const std::string& text) {
  for (const std::string& l : diag_log().recorded())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

class CellSetUp : public ::testing::Test {
 protected:
  // The case as the reader leaves it, with a memory target of 30 megabytes and a stream of
  // 1.0E20 molecules per cubic metre.
  void load(const TestCase& t) {
    load_case(t);
    MOLECULES.reset();
    reset_random();
    DataSet& d = DATA_SET;
    d.MEGABYTES_TARGET = 30;
    d.MOLECULE_FACTOR = 1.0f;
    d.DENSITY_RATIO_ESTIMATE = 1.0f;
    d.FND = 1.0e20f;
  }
  void build() {
    SET_SURFACES();
    SET_DIVISIONS();
    SET_GEOMETRY_CELLS();
  }

  TempWorkDir dir_;
};

// The element centre x of element column ec of division column c (and y likewise), computed as
// the set-up computes it.
float centre(float lo, int division, float division_size, int element, float element_size) {
  return lo + static_cast<float>(division - 1) * division_size + (static_cast<float>(element) - 0.5f) * element_size;
}

TEST_F(CellSetUp, NodesOfDivisionsWhollyInTheFlow) {
  load(TestCase{});  // 4 by 4 divisions of 10 by 10 elements over the unit square
  build();
  const Cells& c = CELLS;
  const Geometry& g = GEOMETRY;
  ASSERT_EQ(c.NCELLS, 16);
  ASSERT_EQ(c.NCCELLS, 64);
  EXPECT_EQ(c.SAMPLING_CELL_CAPACITY, 16);
  EXPECT_EQ(c.COLLISION_CELL_CAPACITY, 64);

  // One sampling node per division at its element (6, 1), listed rows upward; the element that
  // holds a node belongs to that node's cell.
  std::vector<std::string> nodes = {FreeFormatLine("DIVISION NODES FROM", int32_t{0}).lines()[0]};
  for (int r = 1; r <= 4; ++r)
    for (int col = 1; col <= 4; ++col) {
      const int32_t n = (r - 1) * 4 + col;
      nodes.push_back(FreeFormatLine("  POINT, X, Y", n, centre(0, col, g.DIVISION_WIDTH, 1, g.ELEMENT_WIDTH),
                                     centre(0, r, g.DIVISION_HEIGHT, 6, g.ELEMENT_HEIGHT))
                          .lines()[0]);
      EXPECT_EQ(c.NCFEL(r, col, 6, 1), n);
      // Four collision nodes at the elements (2, 4), (4, 10), (7, 6) and (10, 2).
      EXPECT_EQ(c.NCCFEL(r, col, 2, 4), 4 * n - 3);
      EXPECT_EQ(c.NCCFEL(r, col, 4, 10), 4 * n - 2);
      EXPECT_EQ(c.NCCFEL(r, col, 7, 6), 4 * n - 1);
      EXPECT_EQ(c.NCCFEL(r, col, 10, 2), 4 * n);
    }
  EXPECT_EQ(text_lines(read_file("NODES.TXT")), nodes);
  EXPECT_EQ(nodes[0], " DIVISION NODES FROM           0");
  EXPECT_EQ(nodes[1].substr(0, 15), "   POINT, X, Y ");

  // Each collision cell knows the sampling cell that holds its centre.
  for (int32_t n = 1; n <= c.NCCELLS; ++n) {
    int32_t s = 0;
    FIND_SAMPLING_CELL(s, c.CCELL(2, n), c.CCELL(3, n));
    EXPECT_EQ(c.ICCELL(4, n), s);
    EXPECT_GE(s, 1);
  }

  // The log lines of the set-up, in order.
  const std::vector<std::string> log = diag_log().recorded();
  const std::vector<std::string> tail = {
      " BOUND LINES",
      FreeFormatLine(" TOTAL NUMBER OF SAMPLING CELLS L,NCELLS", int32_t{16}, int32_t{16}).lines()[0],
      FreeFormatLine(" TOTAL NUMBER OF COLLISION CELLS CELLS LC,NCCELLS", int32_t{64}, int32_t{64}).lines()[0],
      " Total flow volume from collision cells",
      " Total flow volume from sampling cells is",
      FreeFormatLine("MNM has been set to", int32_t{300000}).lines()[0],
      FreeFormatLine("FNUM has been set to", MOLECULES.FNUM, " FND is", 1.0e20f).lines()[0],
  };
  ASSERT_GE(log.size(), tail.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    const std::string& line = log[log.size() - tail.size() + i];
    EXPECT_EQ(line.substr(0, tail[i].size()), tail[i]);
    // The unit square: each network's volume sums its cells' element areas.
    if (i == 3 || i == 4) {
      EXPECT_NEAR(std::stof(line.substr(tail[i].size())), 1.0f, 2e-6f) << line;
    }
  }
  EXPECT_EQ(tail[1], "  TOTAL NUMBER OF SAMPLING CELLS L,NCELLS          16          16");
  // The crossing work arrays of the division set-up are freed.
  EXPECT_FALSE(g.LEVC.allocated());
  EXPECT_FALSE(g.CROSSING_LIST.allocated());
  EXPECT_FALSE(g.CROSSING_KEY.allocated());
}

// A wall up x = 0.6 cuts division column 3 (x 0.5 .. 0.75): there element columns 5 to 9 lie
// wholly in the flow (10000), column 10 has 10001 or 10002 from the corner and side rule and
// columns 1 to 4 lie outside. Its 50 whole elements do not reach the sampling trip point (the
// 51st), and carry collision nodes at the 14th and 40th: elements (3, 8) and (8, 9).
TEST_F(CellSetUp, CutDivisionCountsOnlyElementsWhollyInTheFlow) {
  TestCase t;
  t.surfaces = {{{{0.6f, 0.0f}, {0.6f, 1.0f}}}};
  load(t);
  build();
  const Cells& c = CELLS;
  const Geometry& g = GEOMETRY;
  for (int r = 1; r <= 4; ++r) {
    ASSERT_LT(g.DIVISION_STATE(1, r, 3), 0);
    const int k = g.DIVISION_STATE(2, r, 3);
    ASSERT_EQ(g.ELEMENT_FLOW_FRACTION(k, 5, 9), 10000);
    ASSERT_NE(g.ELEMENT_FLOW_FRACTION(k, 5, 10), 10000);
  }
  ASSERT_EQ(c.NCELLS, 4);
  ASSERT_EQ(c.NCCELLS, 4 * 2 + 4 * 4);
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(c.NCFEL(r, 4, 6, 1), r);
    EXPECT_EQ(c.NCCFEL(r, 3, 3, 8), 6 * (r - 1) + 1);
    EXPECT_EQ(c.NCCFEL(r, 3, 8, 9), 6 * (r - 1) + 2);
    EXPECT_EQ(c.NCCFEL(r, 4, 2, 4), 6 * (r - 1) + 3);
  }
  EXPECT_NEAR(CELLS.CELL(1, 1) + CELLS.CELL(1, 2) + CELLS.CELL(1, 3) + CELLS.CELL(1, 4), 0.4f, 1e-4f);
}

// In axially symmetric flow the radial centre is the centroid of the annulus between the cell's
// radii, with the 4-byte factor 0.666667; a cell on the axis has it at 0.666667 r2. The x centre
// is the middle of the x range in both geometries.
TEST_F(CellSetUp, CellCentres) {
  for (int geometry : {0, 1}) {
    SCOPED_TRACE(geometry);
    TestCase t;
    t.flow_geometry = geometry;
    load(t);
    build();
    const Cells& c = CELLS;
    int on_axis = 0;
    for (const Array2<float>* cells : {&c.CELL, &c.CCELL})
      for (int n = 1; n <= static_cast<int>(cells->upper(2)); ++n) {
        const Array2<float>& a = *cells;
        const float r1 = a(6, n), r2 = a(7, n);
        EXPECT_EQ(a(2, n), (a(4, n) + a(5, n)) * 0.5f);
        if (geometry == 0) {
          EXPECT_EQ(a(3, n), (r1 + r2) * 0.5f);
        } else if (r1 == 0.0f) {
          EXPECT_FLOAT_EQ(a(3, n), 0.666667f * r2);
          ++on_axis;
        } else {
          EXPECT_FLOAT_EQ(a(3, n), 0.666667f * (r2 * r2 * r2 - r1 * r1 * r1) / (r2 * r2 - r1 * r1));
        }
      }
    if (geometry == 1) {
      EXPECT_GE(on_axis, 4);  // at least the sampling cells of the first row of divisions
      for (int n = 1; n <= 4; ++n) EXPECT_EQ(c.CELL(6, n), 0.0f);
    }
  }
}

struct MoleculeCase {
  const char* name;
  int flow_geometry, radial_weighting;
  int32_t megabytes, continuous;
  float molecule_factor, density_ratio, fnd;
  int32_t secondary;
  float separation, secondary_density, rwf;
  int32_t mnm, ir_length;
  double fnum;  // 0: from the cells (radial weighting)
};

// FNUM = S x DENSITY_RATIO_ESTIMATE / (6000 x MEGABYTES_TARGET x MOLECULE_FACTOR), S the real
// molecules of the flow: over the unit square (per unit depth) or, in axially symmetric flow,
// the cylinder of radius 1 and length 1 (volume pi); never below 1.
const MoleculeCase kMoleculeCases[] = {
    {"30 megabytes", 0, 0, 30, 0, 1.0f, 1.0f, 1.0e20f, 0, 0, 0, 0, 300000, 1, 1.0e20 / 180000.0},
    {"continuous indexing", 0, 0, 30, 1, 1.0f, 1.0f, 1.0e20f, 0, 0, 0, 0, 300000, 1800000, 1.0e20 / 180000.0},
    {"factors", 0, 0, 30, 0, 0.5f, 2.0f, 1.0e20f, 0, 0, 0, 0, 300000, 1, 4.0e20 / 180000.0},
    {"a flow too small", 0, 0, 30, 0, 1.0f, 1.0f, 2.0e5f, 0, 0, 0, 0, 300000, 1, 1.0},
    {"secondary stream beyond x", 0, 0, 30, 0, 1.0f, 1.0f, 1.0e20f, 1, -1.0f, 3.0e20f, 0, 300000, 1, 3.0e20 / 180000.0},
    {"primary stream below y", 0, 0, 30, 0, 1.0f, 1.0f, 1.0e20f, -1, 2.0f, 3.0e20f, 0, 300000, 1, 1.0e20 / 180000.0},
    {"any other secondary code", 0, 0, 30, 0, 1.0f, 1.0f, 1.0e20f, 2, 2.0f, 3.0e20f, 0, 300000, 1, 3.0e20 / 180000.0},
    {"axially symmetric", 1, 0, 30, 0, 1.0f, 1.0f, 1.0e20f, 0, 0, 0, 0, 300000, 1, 1.0e20 * M_PI / 180000.0},
    {"radial weighting", 1, 1, 30, 0, 1.0f, 1.0f, 1.0e20f, 0, 0, 0, 10.0f, 300000, 1, 0.0},
    {"largest target", 0, 0, 214748, 0, 1.0f, 1.0f, 1.0e20f, 0, 0, 0, 0, 2147480000, 1, 1.0e20 / 6000.0 / 214748.0},
    {"largest target with continuous indexing", 0, 0, 35791, 1, 1.0f, 1.0f, 1.0e20f, 0, 0, 0, 0, 357910000, 2147460000,
     1.0e20 / 6000.0 / 35791.0},
};

TEST_F(CellSetUp, MoleculeCapacityAndWeight) {
  for (const MoleculeCase& m : kMoleculeCases) {
    SCOPED_TRACE(m.name);
    TestCase t;
    t.flow_geometry = m.flow_geometry;
    t.radial_weighting = m.radial_weighting;
    load(t);
    DataSet& d = DATA_SET;
    d.MEGABYTES_TARGET = m.megabytes;
    d.CONTINUOUS_INDEXING = m.continuous;
    d.MOLECULE_FACTOR = m.molecule_factor;
    d.DENSITY_RATIO_ESTIMATE = m.density_ratio;
    d.FND = m.fnd;
    d.SECONDARY_STREAM = m.secondary;
    d.SEPARATION_COORD = m.separation;
    d.SECONDARY_DENSITY = m.secondary_density;
    d.RWF = m.rwf;
    build();
    EXPECT_EQ(MOLECULES.MNM, m.mnm);
    EXPECT_EQ(MOLECULES.IR_LENGTH, m.ir_length);
    double fnum = m.fnum;
    if (fnum == 0.0) {
      // Each sampling cell's molecules divided by its weight 1 + RWF y at its centre.
      double s = 0.0;
      for (int n = 1; n <= CELLS.NCELLS; ++n) s += 1.0e20 * CELLS.CELL(1, n) / (1.0 + 10.0 * CELLS.CELL(3, n));
      fnum = s / 180000.0;
      EXPECT_LT(fnum, 1.0e20 * M_PI / 180000.0 / 2.0);
    }
    EXPECT_NEAR(MOLECULES.FNUM, fnum, 1e-5 * fnum);
    EXPECT_TRUE(logged(FreeFormatLine("MNM has been set to", m.mnm).lines()[0]));
    EXPECT_EQ(diag_log().recorded().back(),
              FreeFormatLine("FNUM has been set to", MOLECULES.FNUM, " FND is", m.fnd).lines()[0]);
  }
}

struct Refusal {
  const char* name;
  int32_t megabytes, continuous;
  float molecule_factor, density_ratio;
  const char* first_line;
  const char* item;
};

// Targets whose molecule capacity or list length do not fit a 4-byte integer, and factors that
// leave FNUM without a positive value, stop the set-up before it starts, with a line naming the
// item.
const Refusal kRefusals[] = {
    {"MNM beyond a 4-byte integer", 214749, 0, 1.0f, 1.0f,
     " MEGABYTES_TARGET      214749  IS TOO LARGE FOR MNM = 10000 x MEGABYTES_TARGET", "MEGABYTES_TARGET"},
    {"6 MNM beyond a 4-byte integer", 35792, 1, 1.0f, 1.0f,
     " MEGABYTES_TARGET       35792  IS TOO LARGE FOR 6 x MNM WITH CONTINUOUS INDEXING", "MEGABYTES_TARGET"},
    {"no megabytes", 0, 0, 1.0f, 1.0f, " FNUM CANNOT BE SET", "MEGABYTES_TARGET           0"},
    {"no molecule factor", 30, 0, 0.0f, 1.0f, " FNUM CANNOT BE SET", "MOLECULE_FACTOR  0.0000000E+00"},
    {"negative density ratio", 30, 0, 1.0f, -2.0f, " FNUM CANNOT BE SET", "DENSITY_RATIO_ESTIMATE  -2.000000"},
    // Each of the two is refused on its own, also when their product is positive.
    {"negative target and factor", -5, 0, -1.0f, 1.0f, " FNUM CANNOT BE SET", "MEGABYTES_TARGET          -5"},
};

TEST_F(CellSetUp, RefusedMemoryTargets) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.name);
    load(TestCase{});
    DATA_SET.MEGABYTES_TARGET = r.megabytes;
    DATA_SET.CONTINUOUS_INDEXING = r.continuous;
    DATA_SET.MOLECULE_FACTOR = r.molecule_factor;
    DATA_SET.DENSITY_RATIO_ESTIMATE = r.density_ratio;
    SET_SURFACES();
    SET_DIVISIONS();
    diag_log().clear_recorded();
    try {
      SET_GEOMETRY_CELLS();
      ADD_FAILURE() << "not refused";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::error);
    }
    ASSERT_FALSE(diag_log().recorded().empty());
    EXPECT_EQ(diag_log().recorded()[0].rfind(r.first_line, 0), 0u) << diag_log().recorded()[0];
    EXPECT_TRUE(logged(r.item));
    EXPECT_FALSE(logged("SET ELEMENT AREAS"));  // refused before the set-up starts
    EXPECT_EQ(MOLECULES.MNM, 0);
  }
}

// With one element per division no division reaches the sampling trip point (its second
// element): there is no node to form the sampling cells around.
TEST_F(CellSetUp, NoSamplingNodeStops) {
  TestCase t;
  t.epd = 1;
  load(t);
  EXPECT_THROW(build(), ProgramStop);
  EXPECT_EQ(diag_log().recorded().back(), " NO SAMPLING CELL NODE: NO DIVISION HAS ENOUGH ELEMENTS WHOLLY IN THE FLOW");
  EXPECT_FALSE(CELLS.CELL.allocated());
}

// The set-up polls for a close request before the boundary points and after the volume of the
// collision cells; the element stage before it polls four times.
TEST_F(CellSetUp, CloseRequestsEndTheSetUp) {
  struct Poll {
    int look;
    const char* last_line;
  };
  for (const Poll& p : {Poll{5, "TOTAL AREA FROM ELEMENTS"}, Poll{6, "Total flow volume from collision cells"}}) {
    SCOPED_TRACE(p.look);
    load(TestCase{});
    SET_SURFACES();
    SET_DIVISIONS();
    kit::load_script_text("auto\nclose " + std::to_string(p.look) + "\n");
    try {
      SET_GEOMETRY_CELLS();
      ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::user);
    }
    EXPECT_EQ(DISPLAY_STATE.EVENT_TYPE, 9);
    EXPECT_NE(diag_log().recorded().back().find(p.last_line), std::string::npos) << diag_log().recorded().back();
  }
}

// The phases of the set-up as the window shows them: the element stage with its four polls, the
// node placement under progress dialog 188 again, the sampling cells formed and shown with the
// round-off notice, the collision cells formed and shown, their element image saved, and the
// last poll after the collision-cell volume.
TEST_F(CellSetUp, PhasesInOrder) {
  load(TestCase{});
  SET_SURFACES();
  SET_DIVISIONS();
  kit::set_transcript_recording(true);
  SET_GEOMETRY_CELLS();
  std::vector<std::string> phases;
  for (const std::string& l : kit::transcript())
    for (const char* kind : {"look_message", "dialog_load", "dialog_put_string", "open_child_window",
                             "dialog_show_modal", "wait_message", "save_image"})
      if (l.rfind(kind, 0) == 0) phases.push_back(l);
  const std::vector<std::string> expected = {
      "look_message -> -1 -1 -1 -1",
      "dialog_load 188",
      "dialog_put_string 188 1020 \"Setting the Geometry and Cell Structure\"",
      "look_message -> -1 -1 -1 -1",
      "look_message -> -1 -1 -1 -1",
      "look_message -> -1 -1 -1 -1",
      "look_message -> -1 -1 -1 -1",
      "dialog_load 188",
      "dialog_put_string 188 1020 \"Calculating Cell Locations and Volumes\"",
      "dialog_load 187",
      "dialog_put_string 187 1020 \"Combining Elements to Form Sampling Cells\"",
      "open_child_window 2 2 1020 715 1 \"Sampling Cells - Close Window to Continue\" -> 1",
      "dialog_load 198",
      "dialog_show_modal 198 0 0 0 -> 1",
      "wait_message -> 9",
      "dialog_load 187",
      "dialog_put_string 187 1020 \"Combining Elements to Form Collision Cells\"",
      "open_child_window 2 2 1020 715 1 \"Collision Cells - Close Window to Continue\" -> 2",
      "wait_message -> 9",
      "save_image \"DECELLS.BMP\" -> 1",
      "look_message -> -1 -1 -1 -1",
  };
  EXPECT_EQ(phases, expected);
  // Placement moves the bar once per division row: range 4, step 1.
  std::vector<std::string> bar;
  bool placing = false;
  for (const std::string& l : kit::transcript()) {
    if (l.find("Calculating Cell Locations") != std::string::npos) placing = true;
    if (placing && l.rfind("dialog_put_progress", 0) == 0) bar.push_back(l);
    if (placing && l.rfind("dialog_unload", 0) == 0) break;
  }
  EXPECT_EQ(bar, (std::vector<std::string>{"dialog_put_progress 188 1159 1", "dialog_put_progress 188 1159 2",
                                           "dialog_put_progress 188 1159 3", "dialog_put_progress 188 1159 4"}));
}

// The console program's set-up shows no progress and no cell maps: no random number is drawn
// and no DECELLS.BMP written, and the log is the same.
TEST_F(CellSetUp, ConsoleSetUpHasNoMaps) {
  load(TestCase{});
  build();
  const std::vector<std::string> window_log = diag_log().recorded();
  ASSERT_TRUE(std::filesystem::exists("DECELLS.BMP"));
  std::filesystem::remove("DECELLS.BMP");

  load(TestCase{});
  set_console_program(true);
  build();
  EXPECT_EQ(diag_log().recorded(), window_log);
  EXPECT_FALSE(std::filesystem::exists("DECELLS.BMP"));
  const float next = RF();
  reset_random();
  EXPECT_EQ(next, RF());
}

// The node arrays may hold more entries than the sampling-cell capacity (the collision-cell
// adaption grows the same arrays by its own capacity): only the first SAMPLING_CELL_CAPACITY
// entries are kept, and every entry beyond them is 0 afterwards.
TEST(ExtendXncl, GrowsByATenthAndAtLeastOne) {
  struct Growth {
    int32_t from, to;
    int32_t allocated;  // the extent of XNCL and YNCL before the call
  };
  for (const Growth& c : {Growth{20, 22, 20}, Growth{100, 110, 100}, Growth{9, 10, 9}, Growth{5, 6, 5}, Growth{0, 1, 0},
                          Growth{20, 22, 80}, Growth{5, 6, 40}}) {
    SCOPED_TRACE(testing::Message() << c.from << " of " << c.allocated);
    CELLS.reset();
    diag_log().clear_recorded();
    Cells& cells = CELLS;
    cells.SAMPLING_CELL_CAPACITY = c.from;
    cells.XNCL.allocate(c.allocated);
    cells.YNCL.allocate(c.allocated);
    for (int32_t n = 1; n <= c.allocated; ++n)
      cells.XNCL(n) = static_cast<float>(n), cells.YNCL(n) = -static_cast<float>(n);
    EXTEND_XNCL();
    EXPECT_EQ(cells.SAMPLING_CELL_CAPACITY, c.to);
    ASSERT_EQ(cells.XNCL.upper(), c.to);
    ASSERT_EQ(cells.YNCL.upper(), c.to);
    for (int32_t n = 1; n <= c.to; ++n) {
      EXPECT_EQ(cells.XNCL(n), n <= c.from ? static_cast<float>(n) : 0.0f);
      EXPECT_EQ(cells.YNCL(n), n <= c.from ? -static_cast<float>(n) : 0.0f);
    }
    EXPECT_EQ(diag_log().recorded(), FreeFormatLine("XNCL,YNCL extended to", c.to).lines());
  }
  CELLS.reset();
}

}  // namespace

// A collision cell whose centre and every point tried around it lie outside the flow takes the
// sampling cell whose centre is nearest, with a log line, never a cell number below 1.
TEST(SamplingCellsOfCollisionCells, ACentreFarFromAnyFlowTakesTheNearestCell) {
  cell_grid::make_grid(0.0f, 10.0f, 0.0f, 1.0f, 10, 1, 1);
  cell_grid::fill_maps(-1);
  Cells& c = CELLS;
  c.NCFEL(1, 10, 1, 1) = 1;  // only the last division is in the flow
  c.NCELLS = 2;
  c.CELL.allocate(7, 2);
  c.CELL(CELL_X, 1) = 9.5f, c.CELL(CELL_Y, 1) = 0.5f;
  c.CELL(CELL_X, 2) = 20.0f, c.CELL(CELL_Y, 2) = 0.5f;  // farther away
  c.COLLISION_CELL_CAPACITY = c.NCCELLS = 2;
  c.CCELL.allocate(11, 2);
  c.ICCELL.allocate(4, 2);
  c.CCELL(CELL_X, 1) = 0.5f, c.CCELL(CELL_Y, 1) = 0.5f;  // tries reach at most 3.5 element diagonals
  c.CCELL(CELL_X, 2) = 9.5f, c.CCELL(CELL_Y, 2) = 0.5f;
  diag_log().clear_recorded();
  find_sampling_cells_of_collision_cells();
  EXPECT_EQ(c.ICCELL(ICCELL_SAMPLING_CELL, 1), 1);
  EXPECT_EQ(c.ICCELL(ICCELL_SAMPLING_CELL, 2), 1);
  ASSERT_EQ(diag_log().recorded().size(), 1u);
  EXPECT_EQ(diag_log().recorded()[0], " COLLISION CELL           1  IN NO SAMPLING CELL, THE NEAREST IS           1");
  EXPECT_EQ(c.CCELL(CELL_X, 1), 0.5f);  // the centre is not left at the last point tried
}

// Cell centres on cells made by hand, among them the shapes the adaption of a continued run can
// leave: the midpoint in plane flow, the centroid of the annulus with the 4-byte factor 0.666667
// in axially symmetric flow (y 1 to 2: 0.666667 x 7 / 3), and the one radius of a cell without
// height in place of 0 / 0.
TEST(CellCentres, MidpointsCentroidsAndCellsWithoutHeight) {
  struct Row {
    const char* what;
    int32_t geometry;
    float x1, x2, y1, y2, x, y;
  } rows[] = {
      {"plane", 0, 0.0f, 2.0f, 1.0f, 3.0f, 1.0f, 2.0f},
      {"plane, negative y", 0, -3.0f, -1.0f, -2.0f, 1.0f, -2.0f, -0.5f},
      {"axially symmetric, y 1 to 2", 1, 0.0f, 1.0f, 1.0f, 2.0f, 0.5f, 0.666667f * 7.0f / 3.0f},
      {"axially symmetric, on the axis", 1, 0.0f, 1.0f, 0.0f, 3.0f, 0.5f, 0.666667f * 3.0f},
      {"axially symmetric, no height", 1, 0.0f, 1.0f, 2.0f, 2.0f, 0.5f, 2.0f},
      {"axially symmetric, no height on the axis", 1, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    DATA_SET.FLOW_GEOMETRY = r.geometry;
    Array2<float> cell;
    cell.allocate(7, 1);
    cell(CELL_X_MIN, 1) = r.x1, cell(CELL_X_MAX, 1) = r.x2, cell(CELL_Y_MIN, 1) = r.y1, cell(CELL_Y_MAX, 1) = r.y2;
    set_cell_centres(cell, 1);
    EXPECT_EQ(cell(CELL_X, 1), r.x);
    EXPECT_FLOAT_EQ(cell(CELL_Y, 1), r.y);
    EXPECT_TRUE(std::isfinite(cell(CELL_Y, 1)));
  }
  EXPECT_NEAR(0.666667f * 7.0f / 3.0f, 1.5555563f, 1e-6f);
  DATA_SET.reset();
}
