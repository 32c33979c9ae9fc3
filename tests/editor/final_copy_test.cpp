// The typed copy of the scratch file into the data set file.
#include "editor/final_copy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/data/read_case.hpp"
#include "tests/editor/editor_session.hpp"

namespace {

using V = std::vector<Item>;

// Concatenates the parts in the order given, so a case reads in the same item order as its data
// set file.
V join(std::initializer_list<V> parts) {
  V out;
  for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The first two items, 3 and 8, match the version fresh() sets; its ten items put the next one,
// the species count of kArgon, at line index 10.
const V kPlaneHead = {I(3), I(8), I(20), I(0), R(-0.5f), R(0.5f), R(-0.5f), R(0.5f), R(1.0f), R(1.0f)};
// Holds one integer more than kPlaneHead, and other reals; only the case with pass_flow_type 1
// uses it.
const V kAxiWeightedHead = {I(3), I(8), I(20), I(1), I(1), R(-0.5f), R(0.5f), R(0.0f), R(0.5f), R(0.8f), R(2.0f)};
// One monatomic species.
const V kArgon = {I(1), I(0), I(0), I(0), R(4.17e-10f), R(273.0f), R(0.81f), R(1.0f), R(6.63e-26f), I(0)};
// Six reals, two more than kAxiStream.
const V kPlaneStream = {R(1.0e20f), R(300.0f), R(1000.0f), R(0.0f), R(0.0f), R(1.0f)};
const V kAxiStream = {R(1.0e20f), R(300.0f), R(1000.0f), R(1.0f)};
// A surface count of zero, so no summary items and no surface records follow it.
const V kNoSurfaces = {I(0)};
const V kStreamSides = {I(3), I(3), I(3), I(3)};
const V kHomogeneousSteadyStandard = {I(1), I(0), I(0), I(1), I(0)};

// The fields between what and items go into the editor state that the copy reads to write the
// summary items, which the scratch file does not hold.
struct CopyCase {
  const char* what;
  int32_t pass_flow_type;
  int32_t max_vib_modes;
  std::vector<int32_t> npoint;
  int32_t max_points, solid_groups, solid_intervals, entry_elements;
  V items;
};

// For one surface the summary is npoint(1), max_points, solid_groups, solid_intervals,
// entry_elements: the second case gives {8}, 8, 1, 7, 0, hence S(8) S(8) S(1) S(7) S(0). Cases
// without surfaces leave npoint empty and hold no S items.
const std::vector<CopyCase>& copy_cases() {
  static const std::vector<CopyCase> cases = {
      {"no surfaces: the side codes follow the stream fractions",
       0,
       0,
       {},
       1,
       0,
       0,
       0,
       join({kPlaneHead, kArgon, kPlaneStream, kNoSurfaces, kStreamSides, kHomogeneousSteadyStandard})},
      {"two straight segments of 3 and 4 intervals in one type-1 group: summary 8 8 1 7 0, one start point; "
       "a moving wall on the minimum-x side brings its speed",
       0,
       0,
       {8},
       8,
       1,
       7,
       0,
       join({kPlaneHead,
             kArgon,
             kPlaneStream,
             {I(1),          S(8),          S(8),    S(1),    S(7),          S(0),    I(2),    I(1),
              P(0.0f, 0.0f), P(0.1f, 0.0f), I(3),    I(1),    P(0.2f, 0.0f), I(4),    I(1),    I(7),
              I(1),          R(300.0f),     R(0.0f), R(0.0f), I(0),          R(1.0f), R(0.0f), R(0.0f)},
             {I(7), I(3), I(3), I(3), R(100.0f)},
             kHomogeneousSteadyStandard})},
      {"an arc first: its centre before its start point; a stream entry group",
       0,
       0,
       {5},
       5,
       0,
       0,
       4,
       join({kPlaneHead,
             kArgon,
             kPlaneStream,
             {I(1), S(5), S(5), S(0), S(0), S(4), I(1), I(-2), P(0.0f, 0.0f), P(-0.1f, 0.0f), P(0.1f, 0.0f), I(4), I(1),
              I(4), I(4)},
             kStreamSides,
             kHomogeneousSteadyStandard})},
      {"walls at 300 (no emissivity, CLL) and -300 (emissivity line)",
       0,
       0,
       {3},
       3,
       2,
       2,
       0,
       join({kPlaneHead,
             kArgon,
             kPlaneStream,
             {I(1),          S(3),    S(3),    S(2),    S(2),    S(0),      I(1),    I(1),       P(0.0f, 0.0f),
              P(0.2f, 0.0f), I(2),    I(2),    I(1),    I(1),    R(300.0f), R(0.0f), R(0.0f),    I(1),
              R(0.5f),       R(0.6f), R(1.0f), R(0.0f), R(0.0f), I(1),      I(1),    R(-300.0f), R(0.8f),
              R(0.0f),       R(0.0f), I(0),    R(1.0f), R(0.0f), R(0.0f)},
             kStreamSides,
             kHomogeneousSteadyStandard})},
      {"a specified entry group and a per-species wall with its outgas flux",
       0,
       0,
       {4},
       4,
       1,
       1,
       2,
       join({kPlaneHead,
             kArgon,
             kPlaneStream,
             {I(1),          S(4),    S(4),    S(1),    S(1),    S(2),      I(1),    I(1),      P(0.0f, 0.0f),
              P(0.3f, 0.0f), I(3),    I(2),    I(2),    I(3),    R(100.0f), R(0.0f), R(0.0f),   R(300.0f),
              R(1.0e19f),    R(1.0f), R(0.0f), R(1.0f), I(1),    I(1),      I(2),    R(300.0f), R(0.0f),
              R(0.0f),       I(0),    R(1.0f), R(0.0f), R(0.0f), R(0.001f)},
             kStreamSides,
             kHomogeneousSteadyStandard})},
      {"plane, steady, custom parameters: no weighting factor, time-average or delay-buffer line",
       0,
       0,
       {},
       1,
       0,
       0,
       0,
       join({kPlaneHead,
             kArgon,
             kPlaneStream,
             kNoSurfaces,
             kStreamSides,
             {I(1), I(0), I(0), I(1), I(1), R(1.0f), I(4), R(1.0f), I(5), I(2), R(1.0f), R(1.0f), I(0), I(2)}})},
      {"axially symmetric with weighting, unsteady, custom parameters: weighting factor first, delay buffer after "
       "the time-average fraction",
       1,
       0,
       {},
       1,
       0,
       0,
       0,
       join({kAxiWeightedHead,
             kArgon,
             kAxiStream,
             kNoSurfaces,
             kStreamSides,
             {I(1), I(0), I(0), I(0), I(1), R(10.0f), R(1.0f), I(4), R(1.0f), I(5), I(2), R(1.0f), R(1.0f), R(0.5f),
              R(1.5f), I(0), I(2)}})},
      {"a vibrating gas with a secondary stream: five reals before its fractions",
       0,
       1,
       {},
       1,
       0,
       0,
       0,
       join({kPlaneHead,
             {I(1), I(1), I(0), I(0), R(4.07e-10f), R(273.0f), R(0.77f), R(1.0f), R(5.312e-26f), I(2), I(1), R(5.0f),
              R(0.0f), R(0.0f), I(1), R(2256.0f), R(10.0f), R(500.0f)},
             {R(1.0e20f), R(300.0f), R(310.0f), R(1000.0f), R(0.0f), R(0.0f), R(1.0f)},
             kNoSurfaces,
             kStreamSides,
             {I(1), I(0), I(1), R(0.1f), R(2.0e20f), R(400.0f), R(50.0f), R(0.0f), R(1.0f), I(1), I(0)}})},
  };
  return cases;
}

// Puts a case's pass values into the global editor and gas state, so it runs after fresh() and
// before copy_scratch_to_data_set.
void set_pass(const CopyCase& c) {
  EditorState& e = EDITOR_STATE;
  e.PASS_FLOW_TYPE = c.pass_flow_type;
  GAS_SPECIES.MAX_VIB_MODES = c.max_vib_modes;
  // Cleared first so a case with no surfaces keeps no point counts from an earlier case.
  e.NPOINT.deallocate();
  if (!c.npoint.empty()) {
    e.NPOINT.allocate(static_cast<int32_t>(c.npoint.size()));
    // NPOINT is indexed from 1, hence k + 1.
    for (size_t k = 0; k < c.npoint.size(); ++k) e.NPOINT(static_cast<int32_t>(k + 1)) = c.npoint[k];
  }
  e.EDITOR_MAX_POINTS = c.max_points;
  e.EDITOR_SOLID_GROUPS = c.solid_groups;
  e.EDITOR_SOLID_INTERVALS = c.solid_intervals;
  e.EDITOR_ENTRY_ELEMENTS = c.entry_elements;
}

using FinalCopyTest = EditorSession;

// Each case starts from fresh() with a previous data set file in place. The copy has to replace
// that file with every item, summary included. It must also leave the scratch file as it was and
// leave no KYBOD.DAT.NEW behind.
TEST_F(FinalCopyTest, EachItemIsCopiedWithItsTypeAndTheSummaryIsInserted) {
  for (const CopyCase& c : copy_cases()) {
    SCOPED_TRACE(c.what);
    fresh();
    set_pass(c);
    write_file("KYBOD.SCR", scratch_of(c.items));
    write_file("KYBOD.DAT", "the previous data set\r\n");
    copy_scratch_to_data_set();
    EXPECT_EQ(text_lines(file("KYBOD.DAT")), text_lines(data_set_of(c.items)));
    EXPECT_EQ(file("KYBOD.SCR"), scratch_of(c.items));
    EXPECT_FALSE(exists("KYBOD.DAT.NEW"));
  }
}

TEST_F(FinalCopyTest, AScratchFileOutOfTheGrammarStopsAndLeavesTheDataSetFile) {
  // Case index 1, the two-segment surface case, gives the well-formed scratch that each bad case
  // spoils in one place.
  const CopyCase& base = copy_cases()[1];
  const std::string good = scratch_of(base.items);
  std::vector<std::string> lines = text_lines(good);
  struct Bad {
    const char* what;
    std::string scratch;
    const char* item;
  };
  std::vector<std::string> real_count = lines;
  real_count[10] = FreeFormatLine(1.0f).lines()[0];  // the species count as a real
  // Counted from the end, 7 wall items + 5 side items + 5 closing items = 17 lines follow the
  // group type, so it sits at size - 18 and becomes 5.
  std::vector<std::string> bad_group = lines;
  // The group type: seven wall items, the sides with the wall speed and five items follow it.
  bad_group[lines.size() - 18] = FreeFormatLine(int32_t{5}).lines()[0];
  // Joins all but the last drop lines with CRLF endings. Dropping one removes the final line, the
  // custom-parameter flag of kHomogeneousSteadyStandard.
  auto text = [](const std::vector<std::string>& ls, size_t drop) {
    std::string s;
    for (size_t k = 0; k + drop < ls.size(); ++k) s += ls[k] + "\r\n";
    return s;
  };
  // Each case names the item the log must report. The empty file fails on the very first item, the
  // version major.
  const Bad cases[] = {
      {"a real where the species count is due", text(real_count, 0), "NUMBER OF SPECIES"},
      {"the file ends before the custom-parameter flag", text(lines, 1), "CUSTOM PARAMETER FLAG"},
      {"a group type outside 1 to 4", text(bad_group, 0), "GROUP TYPE"},
      {"an empty file", "", "VERSION MAJOR"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.what);
    fresh();
    set_pass(base);
    write_file("KYBOD.SCR", b.scratch);
    write_file("KYBOD.DAT", "the previous data set\r\n");
    bool stopped = false;
    try {
      copy_scratch_to_data_set();
    } catch (const ProgramStop& stop) {
      // Only a stop with exit status 1 counts; any other status leaves stopped false and the check
      // fails.
      stopped = stop.exit_status() == 1;
    }
    EXPECT_TRUE(stopped);
    // A failed copy must leave the previous data set exactly as written and no KYBOD.DAT.NEW file.
    EXPECT_EQ(file("KYBOD.DAT"), "the previous data set\r\n");
    EXPECT_FALSE(exists("KYBOD.DAT.NEW"));
    EXPECT_TRUE(logged(b.item));
    EXPECT_TRUE(logged("KYBOD.SCR AT LINE"));
  }
}

// A data set of version 3.8 made into a scratch file (its surface summary dropped) copies to a
// file that the reader reads into the same records and summary.
TEST_F(FinalCopyTest, AScratchFileOfAReadableDataSetCopiesToTheSameCase) {
  // Split on newline with a trailing carriage return dropped, so lines[k] is line k + 1 of the
  // fixture.
  const std::string original = fixture("plane_reacting.dat");
  std::vector<std::string> lines;
  {
    size_t start = 0;
    for (size_t end; (end = original.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string l = original.substr(start, end - start);
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
  }
  // Two surfaces (line 89): their points, the largest, solid groups, solid intervals and entry
  // intervals stand on the six lines after it.
  ASSERT_EQ(lines[88], "2");
  EditorState& e = EDITOR_STATE;
  auto value = [&](size_t line) { return std::stoi(lines[line]); };
  std::string scratch;
  // Leaves out indices 89 to 94, the six summary lines after the surface count of 2, giving the
  // scratch form whose summary the copy must restore.
  for (size_t k = 0; k < lines.size(); ++k)
    if (k < 89 || k > 94) scratch += lines[k] + "\r\n";

  const ReadOutcome first = read_case(original);
  ASSERT_FALSE(first.stopped);
  // Moved aside because fresh() resets all records before the copy, and the second read is
  // compared against these.
  DataSet data = std::move(DATA_SET);
  GasSpecies gas = std::move(GAS_SPECIES);
  ReactionTables reactions = std::move(REACTION_TABLES);
  SurfaceData surfaces = std::move(SURFACE_DATA);

  fresh();
  e.PASS_FLOW_TYPE = 0;
  // Taken from index 11, the item after the species count; the vibrating-gas case has 1 in that
  // slot and max_vib_modes 1.
  GAS_SPECIES.MAX_VIB_MODES = value(11);
  e.NPOINT.allocate(2);
  e.NPOINT(1) = value(89);
  e.NPOINT(2) = value(90);
  e.EDITOR_MAX_POINTS = value(91);
  e.EDITOR_SOLID_GROUPS = value(92);
  e.EDITOR_SOLID_INTERVALS = value(93);
  e.EDITOR_ENTRY_ELEMENTS = value(94);
  write_file("KYBOD.SCR", scratch);
  copy_scratch_to_data_set();
  const std::string copied = file("KYBOD.DAT");

  // Reading the copied file must give the same summary and records equal to those read from the
  // fixture.
  const ReadOutcome second = read_case(copied);
  ASSERT_FALSE(second.stopped);
  EXPECT_EQ(second.summary, first.summary);
  EXPECT_TRUE(DATA_SET == data);
  EXPECT_TRUE(GAS_SPECIES == gas);
  EXPECT_TRUE(REACTION_TABLES == reactions);
  EXPECT_TRUE(SURFACE_DATA == surfaces);
}

}  // namespace
