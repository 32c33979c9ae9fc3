// The review of a data set, called directly on small data sets: what each dialog shows for the
// edge cases of the file, and that nothing of the case records changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/records.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "data/review_data_menus.hpp"
#include "kit/session.hpp"
#include "tests/data/case_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// The base case's solid group as a specified-entry group: five entry values and a fraction.
std::string entry_group(const std::string& text, const std::string& times) {
  // Group type 3 turns the base case's solid group into a specified-entry group. The
  // wall-temperature line gives way to the five entry values and the fraction, and the solid-only
  // items are given empty text so that only entry data remains.
  std::string t = with(text, "group_type", "3 group_type");
  // The start and stop times and the state go after the fraction only when the caller passes them.
  // Version 3.1 files hold none of them, so the 3.1 case passes an empty text and the 3.6 case
  // passes all three lines.
  t = with(t, "wall_temperature", "100.0 ex\n200.0 ey\n300.0 ez\n400.0 et\n5.0E20 en\n1.0 ef" + times);
  for (const char* label : {"in_plane", "normal", "model", "rot_accom", "specular", "adsorbed"}) t = with(t, label, "");
  return t;
}

// Nine custom-parameter values. Each caller appends what its version adds after them: the obsolete
// integer for version 3.1, or a nearest-neighbour option.
const std::string kCustom = "1 custom\n2.0 div\n4 epd\n1.5 mf\n3 mpc\n9 mpt\n2.0 sif\n5.0 oif\n1 ci";

// One review scenario: the data set to read, and the transcript lines that must appear and must
// not appear after the review.
struct Edge {
  const char* name;
  std::string file;
  std::vector<std::string> shown;      // transcript lines (or their starts) that must appear
  std::vector<std::string> not_shown;  // and starts of lines that must not
};

// The closing quote is left off, so has_start matches the line by its start, whatever follows the
// shown digits.
std::string real(int dialog, int field, const std::string& text) {
  return "dialog_put_real " + std::to_string(dialog) + " " + std::to_string(field) + " \"(G12.6)\" \"" + text;
}
std::string off(int dialog, int field) {
  return "dialog_field_state " + std::to_string(dialog) + " " + std::to_string(field) + " 0";
}
std::string radio(int dialog, int field) {
  return "dialog_put_radio " + std::to_string(dialog) + " " + std::to_string(field);
}

// Each case is the base case with labelled lines replaced. The axially symmetric text sets
// geometry 1 with 0 for rw, drops the y and z velocities and sets side 3 to code 1.
std::vector<Edge> edges() {
  const std::string axi =
      with(with(with(with(kBaseCase, "geometry", "1 geometry\n0 rw"), "vy", ""), "vz", ""), "side_3", "1 side_3");
  std::vector<Edge> e;
  e.push_back({"plane flow: no 101, both velocities of 114",
               kBaseCase,
               {real(114, 1008, "0.00000"), real(114, 1105, "0.00000"), radio(103, 1005)},
               {"dialog_load 101", off(114, 1008), off(114, 1105)}});
  e.push_back({"axially symmetric: 101, the velocities of 114 disabled",
               axi,
               {"dialog_load 101", radio(101, 1005), off(114, 1008), off(114, 1105), off(114, 1012), off(114, 1058),
                "dialog_load 150"},
               {"dialog_put_real 114 1008", "dialog_put_real 114 1105", "dialog_load 113"}});
  // A version 3.1 file holds neither the density ratio nor the file-molecule flag, so both lines
  // are dropped along with the minor number change.
  const std::string v31 = with(with(with(kBaseCase, "minor", "1 minor"), "density_ratio", ""), "file_flag", "");
  e.push_back(
      {"version 3.1: ratio 1.0, no file-molecule box, entry times left",
       entry_group(v31, ""),
       {real(105, 1078, "1.00000"), "dialog_load 173", real(173, 1010, "0.500000E+21")},
       {"dialog_put_check 177", "dialog_put_real 173 1105", "dialog_put_real 173 1028", "dialog_put_radio 173"}});
  // The obsolete integer 7 must be read for version 3.1. If it were not, the value would be taken
  // as a nearest-neighbour option, and the review would not show option 0.
  e.push_back({"version 3.1 custom: obsolete integer read, nearest-neighbour option 0",
               with(v31, "custom", kCustom + "\n7 obsolete"),
               {radio(176, 1090), radio(176, 1006), "dialog_put_int 176 1002 9", off(176, 1007), off(176, 1082)},
               {radio(176, 1073)}});
  // Version 3.6 holds the entry times and the state, so they are shown. Its file has no
  // file-molecule flag, so check box 177 must stay absent.
  e.push_back(
      {"version 3.6 entry: times and the stopped state shown",
       entry_group(with(with(kBaseCase, "minor", "6 minor"), "file_flag", ""), "\n0.1 start\n0.2 stop\n1 state"),
       {real(173, 1105, "0.100000"), real(173, 1028, "0.200000"), radio(173, 1006)},
       {"dialog_put_check 177"}});
  // With one species, the 0.25 in the file does not reach dialog 114; it shows 1.0 with the
  // species fields disabled.
  e.push_back({"single species: fraction 1.0 whatever the file holds",
               with(kBaseCase, "stream_fraction", "0.25 stream_fraction"),
               {real(114, 1077, "1.00000"), off(114, 1078), off(114, 1017), off(114, 1095), off(114, 1094),
                "dialog_put_string 185 1020 \"for the single species\"", off(185, 1077), off(185, 1085)},
               {off(114, 1077)}});
  e.push_back({"species without rotation: 0 modes, no 170",
               with(with(with(kBaseCase, "vib_modes", "1 vib_modes"), "temperature", "300.0 temperature\n300.0 tv"),
                    "rot_accom", "1.0 rot_accom\n1.0 vib_accom"),
               {"dialog_put_int 169 1001 0", real(114, 1104, "300.000")},
               {"dialog_load 170", off(114, 1104), off(185, 1077)}});
  // The sign of Tw chooses the radio button. Zero and negative values select 1006 and show the
  // emissivity, with a negative Tw shown by its size (-300 as 300). A positive Tw selects 1005,
  // and the file then has no emissivity line.
  e.push_back({"Tw 0: adiabatic, emissivity shown",
               with(kBaseCase, "wall_temperature", "0.0 tw\n0.8 emissivity"),
               {radio(113, 1006), real(113, 1007, "0.00000"), real(113, 1161, "0.800000")},
               {radio(113, 1005)}});
  e.push_back({"Tw -300: 300 shown, with the emissivity",
               with(kBaseCase, "wall_temperature", "-300.0 tw\n0.7 emissivity"),
               {radio(113, 1006), real(113, 1007, "300.000"), real(113, 1161, "0.700000")},
               {}});
  e.push_back({"Tw 300: uniform temperature, no emissivity",
               kBaseCase,
               {radio(113, 1005), real(113, 1007, "300.000")},
               {"dialog_put_real 113 1161", radio(113, 1006)}});
  e.push_back({"custom option 2 selects 1073",
               with(kBaseCase, "custom", kCustom + "\n2 nn"),
               {radio(166, 1069), radio(176, 1073), "dialog_put_int 176 1015 4", real(176, 1010, "1.50000")},
               {radio(176, 1090)}});
  return e;
}

// rfind with position 0 only matches at the first character, so this is a prefix test.
bool has_start(const std::vector<std::string>& t, const std::string& start) {
  return std::any_of(t.begin(), t.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST(Review, EdgeCasesOfTheFileShowAsTheyShould) {
  for (const Edge& c : edges()) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh directory and reset records, so no case sees the file or the values
    // of the one before.
    TempWorkDir dir;
    reset_all_records();
    kit::set_transcript_recording(true);
    kit::load_script_text("auto\n", "review");
    write_file("KYBOD.DAT", c.file);
    // Snapshot taken before the review; the comparison after it shows that the review leaves every
    // record's state as it found it.
    const std::vector<std::string> stale = records_not_fresh();
    try {
      REVIEW_DATA_MENUS();
    } catch (const ProgramStop& s) {
      ADD_FAILURE() << s.reason();
    }
    const std::vector<std::string>& t = kit::transcript();
    for (const std::string& s : c.shown) EXPECT_TRUE(has_start(t, s)) << s;
    for (const std::string& s : c.not_shown) EXPECT_FALSE(has_start(t, s)) << s;
    // The review must not rewrite the data set; it is compared byte for byte.
    EXPECT_EQ(read_file("KYBOD.DAT"), c.file);
    EXPECT_EQ(records_not_fresh(), stale);
    kit::reset();
  }
}

}  // namespace
