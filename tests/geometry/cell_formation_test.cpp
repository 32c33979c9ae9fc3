#include "geometry/cell_formation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/free_format.hpp"
#include "kit/session.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

using cell_grid::CutDivision;
using cell_grid::Line;
using cell_grid::Points;

// The centre of the box that formation added to a cell's rectangle, and its size.
struct Box {
  float x_lo, x_hi, y_lo, y_hi;
};
Box box_of(int n) { return {CELLS.CELL(4, n), CELLS.CELL(5, n), CELLS.CELL(6, n), CELLS.CELL(7, n)}; }

// Only element (row, col, erow, ecol) of the sampling map is to be assigned.
void only_element(int r, int c, int er, int ec) {
  cell_grid::fill_maps(-1);
  CELLS.NCFEL(r, c, er, ec) = 0;
}

std::vector<std::string> log_lines_with(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& l : diag_log().recorded())
    if (l.find(text) != std::string::npos) out.push_back(l);
  return out;
}

TEST(CellFormation, NearestVisibleNodeWithTiesBrokenBySearchOrder) {
  // 5 by 5 divisions of one element each; the element of division (3, 3), centre (2.5, 2.5) s,
  // is formed. MIN_DIVISION_SIZE is s.
  struct Case {
    const char* what;
    float s;
    Points nodes;
    int expected;
  };
  const Case cases[] = {
      {"the nearer of two in the own division", 1, {{2.5f, 2.0f}, {2.5f, 2.75f}}, 2},
      {"own division beats ring 1 at the same distance", 1, {{2.5f, 3.0f}, {2.5f, 2.0f}}, 2},
      {"ring 1 beats ring 2 at the same distance", 1, {{2.75f, 4.25f}, {3.75f, 3.75f}}, 2},
      {"an earlier ring-1 entry beats a later one", 1, {{3.5f, 2.5f}, {2.5f, 1.5f}}, 2},
      {"the lower number beats the higher in one division", 1, {{2.75f, 2.5f}, {2.25f, 2.5f}}, 1},
      // Ring 2 is searched only when the squared distance found exceeds MIN_DIVISION_SIZE
      // itself: 3.125 s^2 against s.
      {"a nearer ring-2 node when ring 2 is searched", 1, {{3.75f, 3.75f}, {2.5f, 4.0f}}, 2},
      {"a nearer ring-2 node when ring 2 is not searched", 0.25f, {{3.75f, 3.75f}, {2.5f, 4.0f}}, 1},
      {"a node beyond ring 2 is not searched", 1, {{2.5f, 0.5f}, {0.4f, 4.6f}}, 1},
  };
  for (const Case& c : cases) {
    cell_grid::make_grid(0, 5 * c.s, 0, 5 * c.s, 5, 5, 1);
    only_element(3, 3, 1, 1);
    Points nodes = c.nodes;
    for (auto& p : nodes) p.first *= c.s, p.second *= c.s;
    cell_grid::set_sampling_nodes(nodes);
    FORM_SAMPLING_CELLS();
    EXPECT_EQ(CELLS.NCFEL(3, 3, 1, 1), c.expected) << c.what;
  }
}

TEST(CellFormation, SolidWallsBetweenTheTestPointAndANodeHideIt) {
  // 3 by 3 divisions of 2 by 2 elements over 0..3; element (2, 2, 1, 1), centre (1.25, 1.25).
  struct Case {
    const char* what;
    std::vector<Line> lines;
    std::vector<CutDivision> cuts;
    Points nodes;
    int element_fraction;
    int expected;
  };
  const Points near_and_below = {{1.75f, 1.25f}, {1.25f, 0.25f}};
  const std::vector<CutDivision> centre_cut = {{2, 2, {1}}};
  const Case cases[] = {
      {"an entry interval does not block", {{1.5f, 1.1f, 1.5f, 1.9f, false}}, centre_cut, near_and_below, 10000, 1},
      {"a wall between", {{1.5f, 1.1f, 1.5f, 1.9f}}, centre_cut, near_and_below, 10000, 2},
      {"a partial element is never tested", {{1.5f, 1.1f, 1.5f, 1.9f}}, centre_cut, near_and_below, 8999, 1},
      {"a wall through the test point does not block",
       {{1.25f, 1.0f, 1.25f, 2.0f}},
       centre_cut,
       near_and_below,
       10000,
       1},
      {"a wall just beyond the node blocks",
       {{1.5f, 1.1f, 1.5f, 1.9f}},
       centre_cut,
       {{1.499f, 1.25f}, {1.25f, 0.25f}},
       10000,
       2},
      {"a wall 4 % beyond the node does not",
       {{1.5f, 1.1f, 1.5f, 1.9f}},
       centre_cut,
       {{1.49f, 1.25f}, {1.25f, 0.25f}},
       10000,
       1},
      // The path to a node of the diagonal neighbour (1, 1) crosses division (2, 1), which the
      // search table names; the wall is listed there only.
      {"a wall in a division between",
       {{0.9f, 1.0f, 0.9f, 1.5f}},
       {{2, 1, {1}}},
       {{0.25f, 0.75f}, {2.75f, 2.75f}},
       10000,
       2},
      {"a wall in a division not between",
       {{0.9f, 1.0f, 0.9f, 1.5f}},
       {{3, 1, {1}}},
       {{0.25f, 0.75f}, {2.75f, 2.75f}},
       10000,
       1},
  };
  for (const Case& c : cases) {
    cell_grid::make_grid(0, 3, 0, 3, 3, 3, 2);
    cell_grid::set_lines(c.lines);
    cell_grid::set_cut_divisions(c.cuts);
    only_element(2, 2, 1, 1);
    if (GEOMETRY.DIVISION_STATE(1, 2, 2) < 0) cell_grid::fraction(2, 2, 1, 1) = c.element_fraction;
    cell_grid::set_sampling_nodes(c.nodes);
    FORM_SAMPLING_CELLS();
    EXPECT_EQ(CELLS.NCFEL(2, 2, 1, 1), c.expected) << c.what;
    if (c.element_fraction < 10000) {
      EXPECT_FLOAT_EQ(CELLS.CELL(1, 1), c.element_fraction * GEOMETRY.ELEMENT_AREA / 10000.0f) << c.what;
    }
  }
}

TEST(CellFormation, BlockedFromTheCentreTheCornersAreTriedInOrder) {
  // One node at (2.5, 1.25) behind a wall x = 1.6 of division (2, 2) from the element (2, 2, 1, 1)
  // with centre (1.25, 1.25) and corners (1, 1), (1, 1.5), (1.5, 1.5), (1.5, 1). The paths to the
  // node meet the wall's line at y = 1.25 from the centre, 1.1 from the lower left corner, 1.4
  // from the upper left, 1.475 from the upper right and 1.025 from the lower right. The cell's
  // rectangle is the element-sized box around the point that found the node.
  struct Case {
    const char* what;
    float wall_y1, wall_y2;
    float x, y;
  };
  const Case cases[] = {
      {"seen from the centre", 1.3f, 1.9f, 1.25f, 1.25f},
      {"seen from the lower left corner", 1.15f, 1.3f, 1.0f, 1.0f},
      {"seen from the upper left corner", 1.05f, 1.35f, 1.0f, 1.5f},
      {"seen from the upper right corner", 1.05f, 1.45f, 1.5f, 1.5f},
      {"seen from the lower right corner", 1.05f, 1.9f, 1.5f, 1.0f},
      {"seen from nowhere: the lower right corner without a test", 1.0f, 1.9f, 1.5f, 1.0f},
  };
  for (const Case& c : cases) {
    cell_grid::make_grid(0, 3, 0, 3, 3, 3, 2);
    cell_grid::set_lines({{1.6f, c.wall_y1, 1.6f, c.wall_y2}});
    cell_grid::set_cut_divisions({{2, 2, {1}}});
    only_element(2, 2, 1, 1);
    cell_grid::set_sampling_nodes({{2.5f, 1.25f}});
    FORM_SAMPLING_CELLS();
    EXPECT_EQ(CELLS.NCFEL(2, 2, 1, 1), 1) << c.what;
    const Box b = box_of(1);
    EXPECT_FLOAT_EQ(b.x_lo, c.x - 0.25f) << c.what;
    EXPECT_FLOAT_EQ(b.x_hi, c.x + 0.25f) << c.what;
    EXPECT_FLOAT_EQ(b.y_lo, c.y - 0.25f) << c.what;
    EXPECT_FLOAT_EQ(b.y_hi, c.y + 0.25f) << c.what;
    EXPECT_FLOAT_EQ(CELLS.CELL(1, 1), 0.25f) << c.what;
    EXPECT_TRUE(log_lines_with("NO CELL").empty()) << c.what;
  }
}

TEST(CellFormation, TestPointOfANearlyEmptyElementMovesTowardsTheFlow) {
  // 3 by 3 divisions of 3 by 3 elements over 0..4.5 (elements 0.5 wide); division (2, 2) is cut,
  // its elements 5000 unless set, the other divisions outside the flow unless set. One node in
  // the middle of division (2, 2); the cell's rectangle is the box around the test point.
  struct Neighbour {
    int r, c, er, ec, fraction;
  };
  struct Case {
    const char* what;
    int er, ec, fraction;
    std::vector<Neighbour> set;      // flow fractions of neighbouring elements
    std::vector<CutDivision> extra;  // further cut divisions
    int in_flow_row, in_flow_col;    // a division in the flow, 0 for none
    float dx, dy;                    // expected move of the test point
  };
  const Case cases[] = {
      {"no neighbour in the flow", 1, 2, 50, {}, {}, 0, 0, 0, 0},
      {"three neighbours above",
       1,
       2,
       50,
       {{2, 2, 2, 1, 9900}, {2, 2, 2, 2, 9900}, {2, 2, 2, 3, 9900}},
       {},
       0,
       0,
       0,
       1.5f},
      {"a fraction of 100 does not move",
       1,
       2,
       100,
       {{2, 2, 2, 1, 9900}, {2, 2, 2, 2, 9900}, {2, 2, 2, 3, 9900}},
       {},
       0,
       0,
       0,
       0},
      {"a neighbour at 9800 does not count", 1, 2, 50, {{2, 2, 2, 2, 9800}}, {}, 0, 0, 0, 0},
      {"the division to the left in the flow", 2, 1, 50, {}, {}, 2, 1, -1.5f, 0},
      {"a cut division below", 1, 2, 50, {{1, 2, 3, 2, 9900}, {1, 2, 3, 3, 9900}}, {{1, 2, {}}}, 0, 0, 0.5f, -1.0f},
  };
  for (const Case& c : cases) {
    cell_grid::make_grid(0, 4.5f, 0, 4.5f, 3, 3, 3);
    for (int col = 1; col <= 3; ++col)
      for (int row = 1; row <= 3; ++row) GEOMETRY.DIVISION_STATE(1, row, col) = 0;
    if (c.in_flow_row) GEOMETRY.DIVISION_STATE(1, c.in_flow_row, c.in_flow_col) = 1;
    std::vector<CutDivision> cuts = c.extra;
    cuts.push_back({2, 2, {}});
    cell_grid::set_cut_divisions(cuts);
    GEOMETRY.ELEMENT_FLOW_FRACTION.fill(5000);
    for (const Neighbour& n : c.set) cell_grid::fraction(n.r, n.c, n.er, n.ec) = n.fraction;
    cell_grid::fraction(2, 2, c.er, c.ec) = c.fraction;
    only_element(2, 2, c.er, c.ec);
    cell_grid::set_sampling_nodes({{2.25f, 2.25f}});
    FORM_SAMPLING_CELLS();
    ASSERT_EQ(CELLS.NCFEL(2, 2, c.er, c.ec), 1) << c.what;
    const float xc = 1.5f + (c.ec - 0.5f) * 0.5f, yc = 1.5f + (c.er - 0.5f) * 0.5f;
    const Box b = box_of(1);
    EXPECT_FLOAT_EQ(0.5f * (b.x_lo + b.x_hi), xc + c.dx) << c.what;
    EXPECT_FLOAT_EQ(0.5f * (b.y_lo + b.y_hi), yc + c.dy) << c.what;
    EXPECT_FLOAT_EQ(b.x_hi - b.x_lo, 0.5f) << c.what;
  }
}

TEST(CellFormation, VolumesRectanglesAndTheFlowFractionOfCollisionCells) {
  // 2 divisions of 2 by 2 elements over x 0..2, y 0..1 (element area 0.25); division 2 is cut.
  // Node 3 sits on node 1 and so loses every element to it. Element (1, 1, 2, 2) keeps the cell
  // it holds; element (1, 2, 1, 1) lies outside the flow.
  cell_grid::make_grid(0, 2, 0, 1, 2, 1, 2);
  cell_grid::set_cut_divisions({{1, 2, {}}});
  cell_grid::fraction(1, 2, 1, 2) = 5000;
  cell_grid::fraction(1, 2, 2, 2) = 2500;
  const Points nodes = {{0.25f, 0.25f}, {1.75f, 0.75f}, {0.25f, 0.25f}};
  for (Array4<int32_t>* map : {&CELLS.NCFEL, &CELLS.NCCFEL}) {
    (*map)(1, 1, 2, 2) = 2;
    (*map)(1, 2, 1, 1) = -1;
  }
  cell_grid::set_sampling_nodes(nodes);
  cell_grid::set_collision_nodes(nodes);
  FORM_SAMPLING_CELLS();
  FORM_COLLISION_CELLS();

  const int expected_map[2][2][2] = {{{1, 1}, {1, 2}}, {{-1, 2}, {2, 2}}};  // [col][erow][ecol]
  for (int c = 1; c <= 2; ++c)
    for (int er = 1; er <= 2; ++er)
      for (int ec = 1; ec <= 2; ++ec) {
        EXPECT_EQ(CELLS.NCFEL(1, c, er, ec), expected_map[c - 1][er - 1][ec - 1]) << c << er << ec;
        EXPECT_EQ(CELLS.NCCFEL(1, c, er, ec), expected_map[c - 1][er - 1][ec - 1]) << c << er << ec;
      }
  struct Expected {
    float volume, x_lo, x_hi, y_lo, y_hi, rectangle_fraction;
  };
  const Expected expected[] = {
      {0.75f, 0, 1, 0, 1, 0.75f},
      {(5000 + 10000 + 2500) * 0.25f / 10000, 1, 2, 0, 1, 0.4375f},
      {0, 2, 0, 1, 0, 0},  // no element: volume 0 and the inverted rectangle
  };
  for (int n = 1; n <= 3; ++n) {
    const Expected& e = expected[n - 1];
    for (const Array2<float>* cell : {&CELLS.CELL, &CELLS.CCELL}) {
      EXPECT_FLOAT_EQ((*cell)(1, n), e.volume) << "cell " << n;
      EXPECT_FLOAT_EQ((*cell)(4, n), e.x_lo) << "cell " << n;
      EXPECT_FLOAT_EQ((*cell)(5, n), e.x_hi) << "cell " << n;
      EXPECT_FLOAT_EQ((*cell)(6, n), e.y_lo) << "cell " << n;
      EXPECT_FLOAT_EQ((*cell)(7, n), e.y_hi) << "cell " << n;
    }
    EXPECT_FLOAT_EQ(CELLS.CCELL(8, n), e.rectangle_fraction) << "cell " << n;
    // The nodes themselves are not touched.
    EXPECT_EQ(CELLS.CELL(2, n), nodes[n - 1].first);
    EXPECT_EQ(CELLS.CCELL(3, n), nodes[n - 1].second);
  }
}

TEST(CellFormation, VolumesAreSummedOverTheElementsRowByRow) {
  // 2 by 2 cut divisions of one element each (area 1) with flow fractions whose 4-byte sum
  // depends on its order; the one node takes every element. The volume is the sum in the order
  // of the elements row by row, (1, 1), (1, 2), (2, 1), (2, 2), for both networks.
  const int fractions[2][2] = {{10000, 10000}, {1, 10000}};  // [row][col]
  auto area = [&](int r, int c) { return static_cast<float>(fractions[r - 1][c - 1]) * 1.0f / 10000.0f; };
  float by_rows = 0.0f, by_columns = 0.0f;
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) by_rows += area(r, c);
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 2; ++r) by_columns += area(r, c);
  ASSERT_NE(by_rows, by_columns) << "the case must tell the two orders apart";

  cell_grid::make_grid(0, 2, 0, 2, 2, 2, 1);
  cell_grid::set_cut_divisions({{1, 1, {}}, {1, 2, {}}, {2, 1, {}}, {2, 2, {}}});
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) cell_grid::fraction(r, c, 1, 1) = fractions[r - 1][c - 1];
  cell_grid::set_sampling_nodes({{1.0f, 1.0f}});
  cell_grid::set_collision_nodes({{1.0f, 1.0f}});
  FORM_SAMPLING_CELLS();
  FORM_COLLISION_CELLS();
  EXPECT_EQ(CELLS.CELL(1, 1), by_rows);
  EXPECT_EQ(CELLS.CCELL(1, 1), by_rows);
  EXPECT_EQ(CELLS.CCELL(8, 1),
            by_rows / ((CELLS.CCELL(5, 1) - CELLS.CCELL(4, 1)) * (CELLS.CCELL(7, 1) - CELLS.CCELL(6, 1))));
}

TEST(CellFormation, AxiallySymmetricVolumesGrowWithTheRadius) {
  // One division over x 0..2, y 0.5..2.5 of 2 by 2 elements: the left elements have their
  // centres at radii 1 and 2, each with its own node.
  cell_grid::make_grid(0, 2, 0.5f, 2.5f, 1, 1, 2);
  DATA_SET.FLOW_GEOMETRY = 1;
  cell_grid::fill_maps(-1);
  CELLS.NCFEL(1, 1, 1, 1) = CELLS.NCFEL(1, 1, 2, 1) = 0;
  cell_grid::set_sampling_nodes({{0.5f, 1.0f}, {0.5f, 2.0f}});
  FORM_SAMPLING_CELLS();
  EXPECT_EQ(CELLS.CELL(1, 1), 1.0f * 6.2831855f * 1.0f);  // area 1 times 2 pi r
  EXPECT_EQ(CELLS.CELL(1, 2), 2.0f * CELLS.CELL(1, 1));
}

TEST(CellFormation, ElementWithoutANodeAroundTakesTheNearestNodeOfAll) {
  // 6 by 2 divisions, 2 wide, of one element each, lengths scaled by 2. The elements of divisions
  // (2, 1) and (1, 2) find no node in the divisions up to column 4.
  cell_grid::make_grid(0, 12, 0, 4, 6, 2, 1);
  DATA_SET.SCALE_FACTOR = 2;
  only_element(2, 1, 1, 1);
  CELLS.NCFEL(1, 2, 1, 1) = 0;
  cell_grid::set_sampling_nodes({{11, 0.1f}, {11, 3.9f}});
  FORM_SAMPLING_CELLS();
  EXPECT_EQ(CELLS.NCFEL(2, 1, 1, 1), 2);
  EXPECT_EQ(CELLS.NCFEL(1, 2, 1, 1), 1);
  // In the order of the elements row by row; the point of the last trial is the lower right
  // corner, the node's position is in metres.
  const FreeFormatLine expected[] = {
      FreeFormatLine("NO CELL FOR ELEMENT AT", 2.0f, 0.0f),
      FreeFormatLine(" IN DIV ", 1, 2, " EL", 1, 1),
      FreeFormatLine("Set to nearest cell", 1, " at", 5.5f, 0.1f / 2),
      FreeFormatLine("NO CELL FOR ELEMENT AT", 1.0f, 1.0f),
      FreeFormatLine(" IN DIV ", 2, 1, " EL", 1, 1),
      FreeFormatLine("Set to nearest cell", 2, " at", 5.5f, 3.9f / 2),
  };
  std::vector<std::string> want;
  for (const FreeFormatLine& l : expected) want.push_back(l.lines()[0]);
  EXPECT_EQ(diag_log().recorded(), want);
  // The box around the element centre.
  const Box b = box_of(2);
  EXPECT_EQ(b.x_lo, 0.0f);
  EXPECT_EQ(b.x_hi, 2.0f);
  EXPECT_EQ(b.y_lo, 2.0f);
  EXPECT_EQ(b.y_hi, 4.0f);

  // A node further than the diagonal of the flow rectangle is still the nearest node of all.
  cell_grid::make_grid(0, 12, 0, 2, 6, 1, 1);
  only_element(1, 1, 1, 1);
  cell_grid::set_sampling_nodes({{100, 1}});
  FORM_SAMPLING_CELLS();
  EXPECT_EQ(CELLS.NCFEL(1, 1, 1, 1), 1);
  EXPECT_EQ(diag_log().recorded().back(), FreeFormatLine("Set to nearest cell", 1, " at", 100.0f, 1.0f).lines()[0]);

  // A node that is not a number is at no distance at all: no cell can be found.
  cell_grid::make_grid(0, 12, 0, 2, 6, 1, 1);
  only_element(1, 1, 1, 1);
  cell_grid::set_sampling_nodes({{std::nanf(""), 1}});
  cell_grid::stop_reason([] { FORM_SAMPLING_CELLS(); });
  EXPECT_EQ(diag_log().recorded().back(), " NO CELL NODE AT A MEASURABLE DISTANCE, THE CELLS CANNOT BE FORMED");
}

TEST(CellFormation, NoNodesAtAllStops) {
  cell_grid::make_grid(0, 1, 0, 1, 1, 1, 2);
  cell_grid::set_sampling_nodes({});
  cell_grid::set_collision_nodes({});
  std::string reason = cell_grid::stop_reason([] { FORM_SAMPLING_CELLS(); });
  EXPECT_EQ(diag_log().recorded().back(), " NO SAMPLING CELL NODES, THE SAMPLING CELLS CANNOT BE FORMED");
  reason = cell_grid::stop_reason([] { FORM_COLLISION_CELLS(); });
  EXPECT_EQ(diag_log().recorded().back(), " NO COLLISION CELL NODES, THE COLLISION CELLS CANNOT BE FORMED");
  EXPECT_EQ(CELLS.NCFEL(1, 1, 1, 1), 0);
}

// The nodes the cell structure set-up places in a division wholly in the flow (10 by 10
// elements): the sampling node at element (6, 1), the collision nodes at (2, 4), (4, 10),
// (7, 6) and (10, 2).
Points set_up_nodes(int nx, int ny, const std::vector<std::pair<int, int>>& elements) {
  const Geometry& g = GEOMETRY;
  Points nodes;
  for (int r = 1; r <= ny; ++r)
    for (int c = 1; c <= nx; ++c)
      for (const auto& [er, ec] : elements)
        nodes.push_back({(c - 1) * g.DIVISION_WIDTH + (ec - 0.5f) * g.ELEMENT_WIDTH,
                         (r - 1) * g.DIVISION_HEIGHT + (er - 0.5f) * g.ELEMENT_HEIGHT});
  return nodes;
}

TEST(CellFormation, EveryElementOfAnOpenFlowJoinsItsNearestNode) {
  const int nx = 5, ny = 3;
  cell_grid::make_grid(0, 5, 0, 3, nx, ny, 10);
  const Points sampling = set_up_nodes(nx, ny, {{6, 1}});
  const Points collision = set_up_nodes(nx, ny, {{2, 4}, {4, 10}, {7, 6}, {10, 2}});
  cell_grid::set_sampling_nodes(sampling);
  cell_grid::set_collision_nodes(collision);
  CELLS.NROW = 11, CELLS.NCOL = 12, CELLS.NROWE = 13, CELLS.NCOLE = 14;
  FORM_SAMPLING_CELLS();
  FORM_COLLISION_CELLS();
  EXPECT_EQ(CELLS.NROW, 11);
  EXPECT_EQ(CELLS.NCOLE, 14);

  struct Net {
    const Array4<int32_t>& map;
    const Array2<float>& cell;
    const Points& nodes;
  };
  for (const Net& net : {Net{CELLS.NCFEL, CELLS.CELL, sampling}, Net{CELLS.NCCFEL, CELLS.CCELL, collision}}) {
    double volume = 0;
    for (size_t n = 1; n <= net.nodes.size(); ++n) volume += net.cell(1, n);
    EXPECT_NEAR(volume, 15.0, 1e-4);
    for (int r = 1; r <= ny; ++r)
      for (int c = 1; c <= nx; ++c)
        for (int er = 1; er <= 10; ++er)
          for (int ec = 1; ec <= 10; ++ec) {
            const float x = (c - 1) + (ec - 0.5f) * 0.1f, y = (r - 1) + (er - 0.5f) * 0.1f;
            const int n = net.map(r, c, er, ec);
            ASSERT_GE(n, 1);
            float best = 1e30f;
            for (const auto& [nx_, ny_] : net.nodes) best = std::min(best, std::hypot(nx_ - x, ny_ - y));
            const auto& [px, py] = net.nodes[n - 1];
            EXPECT_LE(std::hypot(px - x, py - y), best + 1e-5f) << r << " " << c << " " << er << " " << ec;
            EXPECT_LE(net.cell(4, n), x - 0.05f + 1e-6f);
            EXPECT_GE(net.cell(5, n), x + 0.05f - 1e-6f);
            EXPECT_LE(net.cell(6, n), y - 0.05f + 1e-6f);
            EXPECT_GE(net.cell(7, n), y + 0.05f - 1e-6f);
          }
  }
}

TEST(CellFormation, ProgressDialogCountsTheDivisions) {
  cell_grid::make_grid(0, 2, 0, 1, 2, 1, 1);
  cell_grid::set_collision_nodes({{0.5f, 0.5f}});
  kit::clear_transcript();
  FORM_COLLISION_CELLS();
  const std::vector<std::string> expected = {
      "dialog_load 187",
      "dialog_select 187",
      "dialog_show_modeless 187 2 40 0",
      "dialog_progress_range 187 1159 0 2",
      "dialog_put_progress 187 1159 0",
      "dialog_put_string 187 1020 \"Combining Elements to Form Collision Cells\"",
      "dialog_put_progress 187 1159 1",
      "dialog_put_progress 187 1159 2",
      "dialog_select 187",
      "dialog_unload 187",
  };
  EXPECT_EQ(kit::transcript(), expected);

  // 256 by 256 divisions: the range 65536 is reduced to 65536 / 1.2 = 54613, the step with it.
  cell_grid::make_grid(0, 256, 0, 256, 256, 256, 1);
  cell_grid::fill_maps(-1);
  cell_grid::set_sampling_nodes({{0.5f, 0.5f}});
  kit::clear_transcript();
  FORM_SAMPLING_CELLS();
  const std::vector<std::string>& t = kit::transcript();
  ASSERT_EQ(t.size(), 6u + 65536u + 2u);
  EXPECT_EQ(t[3], "dialog_progress_range 187 1159 0 54613");
  int last = 0;
  for (size_t i = 6; i < 6 + 65536; ++i) {
    const int v = std::stoi(t[i].substr(t[i].rfind(' ') + 1));
    EXPECT_GE(v, last);
    last = v;
  }
  // The running sum of 4-byte steps falls a little short of the range by the end.
  EXPECT_LE(last, 54613);
  EXPECT_GE(last, 54613 * 99 / 100);
}

TEST(CellFormation, CheckCellsReportsEveryKindOfMismatch) {
  // One division of 2 by 2 elements over 0..2, scale 2; sampling cells 1 and 2, collision cell 1
  // recorded as lying in sampling cell 2.
  cell_grid::make_grid(0, 2, 0, 2, 1, 1, 2);
  DATA_SET.SCALE_FACTOR = 2;
  cell_grid::set_sampling_nodes({{0.5f, 0.5f}, {1.5f, 1.5f}});
  cell_grid::set_collision_nodes({{1.0f, 1.0f}});
  Cells& c = CELLS;
  c.ICCELL(4, 1) = 2;
  const int s[2][2] = {{0, -1}, {1, 1}}, k[2][2] = {{1, 1}, {-1, 1}};  // [erow][ecol]
  for (int er = 1; er <= 2; ++er)
    for (int ec = 1; ec <= 2; ++ec)
      c.NCFEL(1, 1, er, ec) = s[er - 1][ec - 1], c.NCCFEL(1, 1, er, ec) = k[er - 1][ec - 1];
  CHECK_CELLS();
  const FreeFormatLine expected[] = {
      FreeFormatLine("Check cells and elements"),
      FreeFormatLine(1, 1, 1, 1, "Not assigned to sampling cell"),
      FreeFormatLine(1, 1, 1, 2, "Not in flow for sampling, but in collision cell", 1),
      FreeFormatLine(1, 1, 2, 1, "Not in flow for collisions, but in sampling cell", 1),
      FreeFormatLine("Element NROW,NCOL,NROWE,NCOLE", 1, 1, 2, 2),
      FreeFormatLine("Is located at                    ", 0.75f, 0.75f),
      FreeFormatLine("Is in collision cell", 1, " at", 0.5f, 0.5f),
      FreeFormatLine("Is in sampling cell", 1, "   at", 0.25f, 0.25f),
      FreeFormatLine("But ICCELL(4 =", 2, " at", 0.75f, 0.75f),
  };
  std::vector<std::string> want;
  for (const FreeFormatLine& l : expected)
    for (const std::string& line : l.lines()) want.push_back(line);
  EXPECT_EQ(diag_log().recorded(), want);
  EXPECT_EQ(c.NROW, 2);
  EXPECT_EQ(c.NCOL, 2);
  EXPECT_EQ(c.NROWE, 3);
  EXPECT_EQ(c.NCOLE, 3);

  // A collision cell whose centre found no sampling cell has no position to show.
  c.ICCELL(4, 1) = -1;
  diag_log().clear_recorded();
  CHECK_CELLS();
  EXPECT_EQ(diag_log().recorded().back(), FreeFormatLine("But ICCELL(4 =", -1).lines()[0]);
}

}  // namespace
