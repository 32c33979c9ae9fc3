// Data the case cannot hold: every refusal is a log line naming the item and where it stands,
// then the end of the program; nothing is written outside an array.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/data/case_text.hpp"
#include "tests/data/read_case.hpp"

namespace {

// One data set the reader must refuse, given as changes to the base case together with the
// fragment of the refusal message that the log must contain.
struct Bad {
  // Each edit is applied to the text produced by the edit before it. An empty replacement removes
  // the labelled line. A replacement of several lines can add items that a changed flag or count
  // now calls for.
  std::vector<std::pair<const char*, const char*>> edits;  // label, replacement lines
  // The fragment is matched as a substring, so a short one such as "MAX_VIB_MODES IS -1" matches
  // whatever longer message follows it.
  const char* logged;                                      // part of the last log line
};

const std::string kOneReaction = "1 reactions\n1 tables";

// Several entries change more than one label because the refused item is only read when other
// items call for it. STREAM_VIB_TEMPERATURE is only read when MAX_VIB_MODES is above 0. RWF and
// DELAY_BUFFER_FACTOR are only read with geometry 1 and weighting 1. TIME_AVERAGE_FRACTION is only
// read when the flow is not steady. The custom replacements feed the items in reading order up to
// the refused one, and the file then ends. The refusal must come before that ending shows.
const Bad kBad[] = {
    {{{"megabytes", "-1 megabytes"}}, "MEGABYTES_TARGET IS -1, IT MUST BE AT LEAST 1"},
    {{{"megabytes", "0 megabytes"}}, "MEGABYTES_TARGET IS 0, IT MUST BE AT LEAST 1"},
    {{{"geometry", "2 geometry"}}, "FLOW_GEOMETRY IS 2, IT MUST BE ONE OF 0, 1"},
    {{{"xmax", "-20 xmax"}}, "X_MAX MUST EXCEED X_MIN"},
    {{{"ymin", "20 ymin"}}, "Y_MAX MUST EXCEED Y_MIN"},
    {{{"fraction", "0 fraction"}}, "FLOW_FRACTION MUST BE ABOVE 0"},
    {{{"fraction", "1e-30 fraction"}}, "THE NUMBERS OF DIVISIONS"},
    {{{"species", "0 species"}}, "NUM_SPECIES IS 0, IT MUST BE AT LEAST 1"},
    {{{"species", "2000000000 species"}}, "PROGRAM COULD NOT ALLOCATE NUMBER OF SPECIES"},
    {{{"vib_modes", "-1 vib_modes"}}, "MAX_VIB_MODES IS -1"},
    {{{"rot", "-2 rot"}}, "SPECIES_ROT(1, 1) IS -2"},
    {{{"vss", "nan vss"}}, "VALUE 'nan' DOES NOT CONVERT FOR SPECIES_PROPS(4, 1)"},
    {{{"mass", "1e39 mass"}}, "DOES NOT CONVERT FOR SPECIES_PROPS(5, 1)"},
    {{{"vib_modes", "1 vib_modes"}, {"rot", "2 rot\n0\n5.0\n3 modes"}},
     "SPECIES_VIB_MODES(1) IS 3, IT MUST LIE IN 0 TO"},
    // Gas reactions: species, reaction codes and third-body tables in range.
    {{{"reactions", "1 reactions\n1 tables"}, {"fnd", "1\n4\n0\n1\n1\n0\n0\n0\n0\n0\n1.0E20 fnd"}},
     "REACTION_SPECIES_2(1) IS 4, NOT A SPECIES CODE 1 TO 1"},
    {{{"reactions", "1 reactions\n1 tables"}, {"fnd", "1\n1\n-2\n1\n1\n0\n0\n0\n0\n0\n1.0E20 fnd"}},
     "REACTION_CODE_A(1) IS -2, IT MUST BE AT LEAST -1"},
    {{{"reactions", "1 reactions\n1 tables"}, {"fnd", "1\n1\n-1\n1\n-3\n0\n0\n0\n0\n0\n1.0E20 fnd"}},
     "REACTION_CODE_C(1) IS -3, NOT MINUS A THIRD-BODY TABLE 1 TO 1"},
    {{{"reactions", "1 reactions\n1 tables"}, {"fnd", "1\n1\n-1\n1\n0\n0\n0\n0\n0\n0\n1.0E20 fnd"}},
     "REACTION_CODE_C(1) IS 0, NOT MINUS A THIRD-BODY TABLE"},
    {{{"reactions", "1 reactions\n-1 tables"}}, "NUM_THIRD_BODY_TABLES IS -1"},
    {{{"surface_reactions", "1 surface_reactions"}, {"fnd", "1\n0\n1\n5\n0\n0\n0\n0\n0.0\n1.0E20 fnd"}},
     "SURF_REACTION_OUT(2, 1) IS 5, NOT A SPECIES CODE"},
    {{{"surface_reactions", "1 surface_reactions"}, {"fnd", "0\n0\n1\n0\n0\n0\n0\n0\n0.0\n1.0E20 fnd"}},
     "SURF_REACTION_IN(1, 1) IS 0, NOT A SPECIES CODE"},
    // Surfaces: counts, totals, segments and groups.
    {{{"surfaces", "-1 surfaces"}}, "NUM_SURFACES IS -1"},
    {{{"points", "1 points"}}, "SURFACE_POINT_COUNT(1) IS 1, IT MUST BE AT LEAST 2"},
    {{{"max_points", "2 max_points"}}, "MAX_SURFACE_POINTS IS 2, A SURFACE HAS 3 POINTS"},
    {{{"solid_intervals", "3 solid_intervals"}}, "NUM_SOLID_INTERVALS IS 3, THE SURFACES HAVE ONLY 2 LINE INTERVALS"},
    {{{"entry_elements", "5 entry_elements"}}, "NUM_ENTRY_ELEMENTS IS 5, THE SURFACES HAVE ONLY 2"},
    {{{"solid_groups", "2 solid_groups"}}, "NUM_SOLID_GROUPS IS 2, THE SURFACES HAVE 1 SOLID GROUPS"},
    {{{"solid_groups", "0 solid_groups"}}, "SURFACE 1 GROUP 1: MORE SOLID GROUPS THAN NUM_SOLID_GROUPS 0"},
    {{{"solid_intervals", "1 solid_intervals"}, {"entry_elements", "1 entry_elements"}},
     "SURFACE 1 GROUP 1: MORE SOLID INTERVALS THAN NUM_SOLID_INTERVALS 1"},
    {{{"solid_intervals", "0 solid_intervals"},
      {"solid_groups", "0 solid_groups"},
      {"entry_elements", "2 entry_elements"},
      {"group_type", "1 group_type"}},
     "MORE SOLID GROUPS THAN NUM_SOLID_GROUPS 0"},
    {{{"solid_intervals", "0 solid_intervals"},
      {"solid_groups", "0 solid_groups"},
      {"entry_elements", "1 entry_elements"},
      {"group_type", "4 group_type"}},
     "SURFACE 1 GROUP 1: MORE ENTRY ELEMENTS THAN NUM_ENTRY_ELEMENTS 1"},
    {{{"segments", "0 segments"}}, "SEGMENT_COUNT OF SURFACE 1 IS 0, IT MUST BE AT LEAST 1"},
    {{{"type", "3 type"}}, "SEGMENT_TYPE OF SURFACE 1 SEGMENT 1 IS 3, IT MUST BE ONE OF 1, 2, -2"},
    {{{"intervals", "0 intervals"}}, "SEGMENT_INTERVALS OF SURFACE 1 SEGMENT 1 IS 0"},
    {{{"intervals", "1 intervals"}}, "THE SEGMENTS OF SURFACE 1 GIVE 2 POINTS, SURFACE_POINT_COUNT IS 3"},
    {{{"intervals", "3 intervals"}}, "THE SEGMENTS OF SURFACE 1 GIVE MORE THAN ITS 3 POINTS"},
    {{{"end", "0.0, 0.0 end"}}, "SURFACE 1 SEGMENT 1: POINTS 1 AND 2 COINCIDE, AN INTERVAL OF ZERO LENGTH"},
    // A clockwise full circle does not turn at all: every point is its start.
    {{{"type", "2 type\n0.5, 0.0 centre"}, {"end", "0.0, 0.0 end"}}, "COINCIDE, AN INTERVAL OF ZERO LENGTH"},
    // An arc that starts on its centre has no circle.
    {{{"type", "-2 type\n0.0, 0.0 centre"}}, " ends are not on circle centered at"},
    {{{"xmin", "0 xmin"}, {"xmax", "1 xmax"}, {"start", "3e38, 0 start"}},
     "SEGMENT_START OF SURFACE 1 SEGMENT 1 TIMES THE SCALE FACTOR IS BEYOND THE RANGE OF A REAL"},
    {{{"groups", "-1 groups"}}, "GROUP_COUNT OF SURFACE 1 IS -1"},
    {{{"group_intervals", "0 group_intervals"}}, "GROUP_INTERVALS OF SURFACE 1 GROUP 1 IS 0"},
    {{{"group_type", "0 group_type"}}, "GROUP_TYPE OF SURFACE 1 GROUP 1 IS 0"},
    // Accommodation coefficients lie in 0 to 1 (the re-emission takes square roots of them and of
    // their complements).
    {{{"rot_accom", "1.5 rot_accom"}},
     "ROTATIONAL ENERGY ACCOMMODATION OF SURFACE 1 GROUP 1 IS 1.500000, AN ACCOMMODATION COEFFICIENT MUST LIE IN 0 TO "
     "1"},
    {{{"model", "1 model\n-0.2 normal\n0.5 parallel"}},
     "NORMAL ENERGY ACCOMMODATION OF SURFACE 1 GROUP 1 IS -0.200000, AN ACCOMMODATION COEFFICIENT MUST LIE"},
    {{{"model", "1 model\n0.5 normal\n1.2 parallel"}},
     "PARALLEL MOMENTUM ACCOMMODATION OF SURFACE 1 GROUP 1 IS 1.200000, AN ACCOMMODATION COEFFICIENT MUST LIE"},
    {{{"vib_modes", "1 vib_modes"},
      {"rot", "2 rot\n0\n5.0\n1 modes\n3371.0 theta\n50.0 c1\n0.0 c2"},
      {"temperature", "300.0 temperature\n300.0 vib_temperature"},
      {"rot_accom", "1.0 rot_accom\n2.0 vib_accom"}},
     "VIBRATIONAL ENERGY ACCOMMODATION OF SURFACE 1 GROUP 1 IS 2.000000, AN ACCOMMODATION COEFFICIENT MUST LIE"},
    // Sides, states and parameters.
    {{{"side_3", "9 side_3"}}, "SIDE_CODE(3) IS 9, IT MUST BE ONE OF 1, 2, 3, 4, 5, 6, 7, 8"},
    {{{"initial_state", "0 initial_state"}}, "INITIAL_STATE IS 0"},
    {{{"file_flag", "2 file_flag"}}, "FILE_MOLECULES_FLAG IS 2"},
    {{{"secondary", "2 secondary"}}, "SECONDARY_STREAM IS 2"},
    {{{"custom", "2 custom"}}, "CUSTOM_PARAMETERS IS 2, IT MUST BE ONE OF 0, 1"},
    {{{"custom", "1 custom\n1e30 division_factor"}},
     "DIVISION_FACTOR MAKES THE NUMBERS OF DIVISIONS BEYOND AN INTEGER"},
    {{{"custom", "1 custom\n1 df\n0 elements"}}, "ELEMENTS_PER_DIVISION_X IS 0, IT MUST BE AT LEAST 1"},
    {{{"custom", "1 custom\n1 df\n10 epd\n1 mf\n0 moves"}}, "MOVES_PER_COLLISION_TIME IS 0"},
    {{{"custom", "1 custom\n1 df\n10 epd\n1 mf\n5 mpct\n-1 moves"}}, "MOVES_PER_TRANSIT_TIME IS -1"},
    {{{"custom", "1 custom\n1 df\n10 epd\n1 mf\n5 mpct\n2 mptt\n1 sif\n1 oif\n3 ci"}}, "CONTINUOUS_INDEXING IS 3"},
    {{{"custom", "1 custom\n1 df\n10 epd\n1 mf\n5 mpct\n2 mptt\n1 sif\n1 oif\n0 ci\n3 nno"}},
     "NEAREST_NEIGHBOR_OPTION IS 3"},
    // Radial weighting with a negative reference factor: the weight would reach 0 in the flow.
    {{{"geometry", "1 geometry\n1 weighting"},
      {"ymin", "0 ymin"},
      {"vy", ""},  // no radial or normal-to-plane stream velocity in axially symmetric flow
      {"vz", ""},
      {"side_3", "1 side_3"},
      {"custom", "1 custom\n-1.0 rwf"}},
     "RWF IS -1.000000, IT MUST NOT BE NEGATIVE"},
    // Values no case can mean: temperatures, masses and diameters above 0, densities not
    // negative, fractions and emissivities in 0 to 1, no speed above that of light.
    {{{"diameter", "0 diameter"}}, "SPECIES_PROPS(1, 1) IS 0, IT MUST BE ABOVE 0"},
    {{{"ref_temp", "-273 ref_temp"}}, "SPECIES_PROPS(2, 1) IS -273, IT MUST BE ABOVE 0"},
    {{{"power_law", "-1e8 power_law"}}, "SPECIES_PROPS(3, 1) IS -1E+08, THE VISCOSITY POWER LAW MUST LIE IN 0 TO 2"},
    {{{"power_law", "2.5 power_law"}}, "SPECIES_PROPS(3, 1) IS 2.5, THE VISCOSITY POWER LAW"},
    {{{"vss", "0 vss"}}, "SPECIES_PROPS(4, 1) IS 0, IT MUST BE ABOVE 0"},
    {{{"mass", "2147483647 mass"}},
     "SPECIES_PROPS(5, 1) IS 2.147484E+09, A MOLECULAR MASS MUST LIE IN 9.1E-31 TO 1E-15"},
    {{{"mass", "1e-45 mass"}}, "SPECIES_PROPS(5, 1) IS 1.401298E-45, A MOLECULAR MASS"},
    {{{"mass", "0 mass"}}, "SPECIES_PROPS(5, 1) IS 0, A MOLECULAR MASS"},
    {{{"vib_modes", "1 vib_modes"}, {"rot", "2 rot\n0\n5.0\n1 modes\n0.0 theta"}},
     "VIB_CHAR_TEMP(1, 1) IS 0, IT MUST BE ABOVE 0"},
    {{{"vib_modes", "1 vib_modes"},
      {"rot", "2 rot\n0\n5.0\n1 modes\n3371.0 theta\n50.0 c1\n0.0 c2"},
      {"temperature", "300.0 temperature\n-1 vib_temperature"}},
     "STREAM_VIB_TEMPERATURE IS -1, IT MUST BE ABOVE 0"},
    // A gamma function of the degrees of freedom and the temperature exponent enters the rate.
    {{{"reactions", "1 reactions\n1 tables"}, {"fnd", "1\n1\n-1\n1\n-1\n1e38\n0\n0\n0\n0\n1.0\n1.0E20 fnd"}},
     "REACTION_INTERNAL_DOF(1) IS 1E+38, THE DEGREES OF FREEDOM MUST LIE IN 0 TO 20"},
    {{{"reactions", "1 reactions\n1 tables"}, {"fnd", "1\n1\n-1\n1\n-1\n-1\n0\n0\n0\n0\n1.0\n1.0E20 fnd"}},
     "REACTION_INTERNAL_DOF(1) IS -1, THE DEGREES OF FREEDOM"},
    {{{"reactions", "1 reactions\n1 tables"}, {"fnd", "1\n1\n-1\n1\n-1\n1\n0\n0\n40\n0\n1.0\n1.0E20 fnd"}},
     "REACTION_TEMPERATURE_EXPONENT(1) IS 40, THE TEMPERATURE EXPONENT MUST LIE IN -10 TO 10"},
    {{{"fnd", "-1 fnd"}}, "FND IS -1, IT MUST NOT BE NEGATIVE"},
    {{{"temperature", "-1 temperature"}}, "STREAM_TEMPERATURE IS -1, IT MUST BE ABOVE 0"},
    {{{"vx", "2147483647 vx"}}, "STREAM_VELOCITY_X IS 2.147484E+09, NO SPEED EXCEEDS THAT OF LIGHT, 2.997925E+08 M/S"},
    {{{"vy", "-3e8 vy"}}, "STREAM_VELOCITY_Y IS -3E+08, NO SPEED EXCEEDS THAT OF LIGHT"},
    {{{"vz", "1e38 vz"}}, "STREAM_VELOCITY_Z IS 1E+38, NO SPEED"},
    {{{"stream_fraction", "-1 stream_fraction"}}, "STREAM_FRACTION(1) IS -1, A FRACTION MUST LIE IN 0 TO 1"},
    {{{"stream_fraction", "1e38 stream_fraction"}}, "STREAM_FRACTION(1) IS 1E+38, A FRACTION MUST LIE IN 0 TO 1"},
    {{{"surface_reactions", "1 surface_reactions"},
      {"fnd", "1\n0\n1\n0\n0\n0\n0\n0\n0.0\n1.0E20 fnd"},
      {"adsorbed", "0.0 adsorbed\n1.5 probability"}},
     "SURF_REACTION_PROB(1) OF SURFACE 1 GROUP 1 IS 1.5, A FRACTION MUST LIE IN 0 TO 1"},
    {{{"wall_temperature", "-300.0 wall_temperature\n-1 emissivity"}},
     "EMISSIVITY OF SURFACE 1 GROUP 1 IS -1, A FRACTION MUST LIE IN 0 TO 1"},
    {{{"in_plane", "4e8 in_plane"}}, "IN-PLANE VELOCITY OF SURFACE 1 GROUP 1 IS 4E+08, NO SPEED EXCEEDS"},
    {{{"normal", "-4e8 normal"}}, "NORMAL-TO-PLANE VELOCITY OF SURFACE 1 GROUP 1 IS -4E+08, NO SPEED EXCEEDS"},
    {{{"specular", "-1 specular"}}, "FRACTION OF SPECULAR REFLECTION OF SURFACE 1 GROUP 1 IS -1, A FRACTION MUST LIE"},
    {{{"adsorbed", "1e38 adsorbed"}}, "FRACTION ADSORBED OF SURFACE 1 GROUP 1 IS 1E+38, A FRACTION MUST LIE"},
    // An entry line's own gas; the refused item comes before the group's remaining lines.
    {{{"solid_intervals", "0 solid_intervals"},
      {"solid_groups", "0 solid_groups"},
      {"entry_elements", "2 entry_elements"},
      {"group_type", "3 group_type\n5e8 u"}},
     "ENTRY U OF SURFACE 1 GROUP 1 IS 5E+08, NO SPEED EXCEEDS"},
    {{{"solid_intervals", "0 solid_intervals"},
      {"solid_groups", "0 solid_groups"},
      {"entry_elements", "2 entry_elements"},
      {"group_type", "3 group_type\n0 u\n0 v\n0 w\n0 t"}},
     "ENTRY TEMPERATURE OF SURFACE 1 GROUP 1 IS 0, IT MUST BE ABOVE 0"},
    {{{"solid_intervals", "0 solid_intervals"},
      {"solid_groups", "0 solid_groups"},
      {"entry_elements", "2 entry_elements"},
      {"group_type", "3 group_type\n0 u\n0 v\n0 w\n300 t\n-1e20 n"}},
     "ENTRY NUMBER DENSITY OF SURFACE 1 GROUP 1 IS -1E+20, IT MUST NOT BE NEGATIVE"},
    {{{"solid_intervals", "0 solid_intervals"},
      {"solid_groups", "0 solid_groups"},
      {"entry_elements", "2 entry_elements"},
      {"group_type", "3 group_type\n0 u\n0 v\n0 w\n300 t\n1e20 n\n2 f"}},
     "ENTRY SPECIES FRACTION(1) OF SURFACE 1 GROUP 1 IS 2, A FRACTION MUST LIE"},
    {{{"side_1", "7 side_1"}, {"side_4", "3 side_4\n3.5e8 wall_speed"}},
     "MOVING_WALL_SPEED IS 3.5E+08, NO SPEED EXCEEDS"},
    {{{"secondary", "1 secondary\n0.0 x\n-1 density"}}, "SECONDARY_DENSITY IS -1, IT MUST NOT BE NEGATIVE"},
    {{{"secondary", "1 secondary\n0.0 x\n1e20 density\n-1 temperature"}}, "SECONDARY_TEMPERATURE IS -1"},
    {{{"secondary", "1 secondary\n0.0 x\n1e20 density\n300 temperature\n1e38 u"}},
     "SECONDARY_VELOCITY_X IS 1E+38, NO SPEED"},
    {{{"secondary", "1 secondary\n0.0 x\n1e20 density\n300 temperature\n0 u\n0 v\n-1 fraction"}},
     "SECONDARY_FRACTION(1) IS -1, A FRACTION"},
    {{{"custom", "1 custom\n-1 df"}}, "DIVISION_FACTOR IS -1, IT MUST BE ABOVE 0"},
    {{{"custom", "1 custom\n1 df\n10 epd\n-1e38 mf"}}, "MOLECULE_FACTOR IS -1E+38, IT MUST BE ABOVE 0"},
    {{{"custom", "1 custom\n1 df\n10 epd\n1 mf\n5 mpct\n2 mptt\n-1e38 sif"}},
     "SAMPLING_INTERVAL_FACTOR IS -1E+38, IT MUST BE ABOVE 0"},
    {{{"custom", "1 custom\n1 df\n10 epd\n1 mf\n5 mpct\n2 mptt\n1 sif\n0 oif"}},
     "OUTPUT_INTERVAL_FACTOR IS 0, IT MUST BE ABOVE 0"},
    {{{"steady", "0 steady"}, {"custom", "1 custom\n1 df\n10 epd\n1 mf\n5 mpct\n2 mptt\n1 sif\n1 oif\n0 taf"}},
     "TIME_AVERAGE_FRACTION IS 0, IT MUST LIE ABOVE 0 AND AT MOST 1"},
    {{{"geometry", "1 geometry\n1 weighting"},
      {"ymin", "0 ymin"},
      {"vy", ""},
      {"vz", ""},
      {"side_3", "1 side_3"},
      {"custom", "1 custom\n1.0 rwf\n1 df\n10 epd\n1 mf\n5 mpct\n2 mptt\n1 sif\n1 oif\n-1 dbf"}},
     "DELAY_BUFFER_FACTOR IS -1, IT MUST NOT BE NEGATIVE"},
    // The file ends early.
    {{{"custom", ""}}, "MISSING VALUE FOR CUSTOM_PARAMETERS"},
};

// Every entry of kBad runs in one test. A failing entry does not hide the rest unless the
// assertion on an empty log fires.
TEST(BadInput, IsRefusedWithALogLineNamingTheItem) {
  for (const Bad& b : kBad) {
    // Each entry starts again from a fresh copy of the base case, so edits never carry over from
    // one entry to the next.
    std::string text = kBaseCase;
    // with() throws std::logic_error when no line carries the label. A mistyped label therefore
    // fails the test instead of silently reading the unchanged base case. Labels are the word
    // after the last blank, so inserted lines such as "0" or "5.0" carry no label.
    for (const auto& [label, lines] : b.edits) text = with(text, label, lines);
    const ReadOutcome out = read_case(text);
    // The trace names the expected fragment, so a failure reports which entry of the loop produced
    // it.
    SCOPED_TRACE(b.logged);
    // EXPECT rather than ASSERT, so the log is still searched when the reader failed to stop and
    // both problems show up together.
    EXPECT_TRUE(out.stopped);
    // ASSERT_FALSE returns from the whole test body on failure, so an empty log skips every later
    // entry as well as the search below.
    ASSERT_FALSE(out.log.empty());
    // On a miss, the whole log text is printed, which shows what the reader did refuse, if
    // anything.
    EXPECT_NE(out.log_text().find(b.logged), std::string::npos) << out.log_text();
  }
}

// The limits of the values refused above are themselves values a case may mean, and so are a
// negative wall temperature (an insulated wall) and a stream of zero density (a vacuum).
TEST(BadInput, ValuesAtTheEdgesOfTheirRangesAreKept) {
  // Each element is the list of edits for one case that must be accepted. The case is valid only
  // if the reader does not stop. The power-law limits 0 and 2 border the refused -1e8 and 2.5. The
  // masses 9.11E-31 and 1E-15 lie within the logged range of 9.1E-31 to 1E-15. The speed 2.99E8
  // lies below 2.997925E+08. A wall temperature of -300 or 0 brings an emissivity line, because
  // the grammar reads one after any wall temperature below 1.0E-5. TIME_AVERAGE_FRACTION of 1 is
  // the upper end it may reach once steady is 0.
  const std::vector<std::pair<const char*, const char*>> kept[] = {
      {{"fnd", "0 fnd"}},
      {{"power_law", "0 power_law"}},
      {{"power_law", "2 power_law"}},
      {{"mass", "9.11E-31 mass"}},
      {{"mass", "1E-15 mass"}},
      {{"vx", "2.99E8 vx"}, {"vy", "-2.99E8 vy"}},
      {{"stream_fraction", "0 stream_fraction"}},
      {{"wall_temperature", "-300.0 wall_temperature\n1.0 emissivity"}, {"specular", "1 specular"}},
      {{"wall_temperature", "0 wall_temperature\n0 emissivity"}, {"adsorbed", "1 adsorbed"}},
      {{"steady", "0 steady"},
       {"custom", "1 custom\n1 df\n10 epd\n1 mf\n5 mpct\n2 mptt\n1 sif\n1 oif\n1 taf\n0 ci\n0 nno"}},
  };
  // Unlike kBad, these entries carry no expected message. The first edit's replacement text labels
  // the trace instead.
  for (const auto& edits : kept) {
    std::string text = kBaseCase;
    // The edits are applied in order to a fresh copy, exactly as in the refusal test, so a missing
    // label throws here too.
    for (const auto& [label, lines] : edits) text = with(text, label, lines);
    const ReadOutcome out = read_case(text);
    SCOPED_TRACE(edits.front().second);
    // When a kept value is wrongly refused, the log is streamed into the failure so the refusing
    // message can be read.
    EXPECT_FALSE(out.stopped) << out.log_text();
  }
}

// A side code of 9 is refused after its sentence has started. The summary then ends with side 3's
// sentence stopped at "is", with no description, yet still closed by CR LF.
TEST(BadInput, AnUnknownSideCodeStillHasItsSentenceWithoutADescription) {
  const ReadOutcome out = read_case(with(kBaseCase, "side_3", "9 side_3"));
  ASSERT_TRUE(out.stopped);
  const std::string tail = " The side at the minimum y coord is\r\n";
  // The expected tail includes the CR LF line end the summary writes, so an unterminated last
  // sentence would not match.
  EXPECT_EQ(out.summary.substr(out.summary.size() - tail.size()), tail);
}

// The summary is written item by item, so a refused item still has its sentence: the summary
// ends with it.
TEST(BadInput, TheSummaryEndsWithTheSentenceOfTheRefusedItem) {
  // Pairs a refusal with the exact lines that must close the summary at the moment the reader
  // stops.
  const struct {
    Bad bad;
    // One or more whole summary lines, each ending in CR LF. Together they must be the very end of
    // the summary. For the reaction whose REACTION_CODE_C is -3, the tail's last line shows the
    // third-body table as 3, the item with its sign turned.
    const char* tail;
  } cases[] = {
      {{{{"reactions", "1 reactions\n1 tables"}, {"fnd", "1\n1\n-1\n1\n-3\n0\n0\n0\n0\n0\n1.0E20 fnd"}},
        "REACTION_CODE_C(1) IS -3"},
       " The post-recombination species code           1\r\n"
       " The code of the third-body table is           3\r\n"},
      {{{{"reactions", "1 reactions\n1 tables"}, {"fnd", "1\n1\n-2\n1\n1\n0\n0\n0\n0\n0\n1.0E20 fnd"}},
        "REACTION_CODE_A(1) IS -2"},
       " The reaction is a recombination\r\n"},
      {{{{"max_points", "2 max_points"}}, "MAX_SURFACE_POINTS IS 2"},
       " The maximum number of points on any surface is           2\r\n"},
      {{{{"solid_groups", "0 solid_groups"}}, "MORE SOLID GROUPS THAN NUM_SOLID_GROUPS 0"},
       " Group           1  is a solid surface containing           2  intervals\r\n"
       " The gas-surface interaction is species independent\r\n"},
      {{{{"secondary", "2 secondary"}}, "SECONDARY_STREAM IS 2"},
       " A flow separation boundary divides the stream and secondary stream at\r\n"},
  };
  // Each case first meets the same refusal check as kBad, then the summary check, so a tail can
  // only match for the intended refusal.
  for (const auto& c : cases) {
    std::string text = kBaseCase;
    // Edits are applied in order. In the reaction cases, the "reactions" edit adds the "1 tables"
    // line and the "fnd" edit supplies the reaction's lines before the density.
    for (const auto& [label, lines] : c.bad.edits) text = with(text, label, lines);
    const ReadOutcome out = read_case(text);
    SCOPED_TRACE(c.bad.logged);
    // ASSERT here, because the summary check below means nothing for a case the reader accepted.
    ASSERT_TRUE(out.stopped);
    // Confirms the stop came from the expected item before the summary tail is judged.
    EXPECT_NE(out.log_text().find(c.bad.logged), std::string::npos) << out.log_text();
    const std::string tail = c.tail;
    // Guards the subtraction below. With a summary shorter than the tail, size() - tail.size()
    // would wrap around as an unsigned value.
    ASSERT_GE(out.summary.size(), tail.size());
    // A tail of two lines, as in the solid-group case, requires both the group's sentence and the
    // interaction sentence to be the last lines written.
    EXPECT_EQ(out.summary.substr(out.summary.size() - tail.size()), tail);
  }
}

// READ_DATA reads KYBOD.DAT from the working directory, as the demonstration read test shows. Here
// the fresh directory holds no such file.
TEST(BadInput, AMissingFileEndsTheProgram) {
  TempWorkDir dir;
  reset_process_state();
  // The end of the program arrives as a ProgramStop exception, which lets the test observe it
  // instead of the process ending.
  EXPECT_THROW(READ_DATA(), ProgramStop);
  // The stop must leave at least one diagnostic behind, just as every refusal above leaves a log
  // line.
  EXPECT_FALSE(diag_log().recorded().empty());
}

}  // namespace
