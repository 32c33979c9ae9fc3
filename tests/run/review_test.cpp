// The review of a demonstration data set: a ticked review box shows the case in the editor's
// dialogs, display only, and the run then goes on exactly as without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/run/kybo_session.hpp"

namespace {

using ReviewTest = KyboSession;

const char* const kRadio[10] = {"", "1005", "1006", "1023", "1069", "1090", "1091", "1073", "1074", "1075"};

std::string choose(int k, bool review) {
  return std::string("dialog 116\nradio 1091\ndialog 141\nradio ") + kRadio[k] + "\n" +
         (review ? "check 1042 1\n" : "");
}

// Numbers of the modal dialogs shown after the demonstration dialog, comma-separated.
std::string shown_after_choice() {
  std::string out;
  bool after = false;
  for (const std::string& l : kit::transcript()) {
    if (l.rfind("dialog_show_modal ", 0) != 0) continue;
    const int number = std::stoi(l.substr(18));
    if (after) out += (out.empty() ? "" : ",") + std::to_string(number);
    if (number == 141) after = true;
  }
  return out;
}

std::string times(int n, const std::string& seq) {
  std::string out;
  for (int k = 0; k < n; ++k) out += seq;
  return out;
}

// Each case's dialogs, as its data set file dictates: the fixed head (192, 103, 101 for
// axially symmetric flow, 105, 139, 168), the species with their vibrational modes, the
// reactions and third-body probabilities, the stream 114, the surfaces with their segments and
// groups, the four sides 148, 177, the secondary stream 179, 166 and the custom parameters 176.
const std::string kSides = "148,148,148,148,177,";
const std::string kSequence[10] = {
    "",
    "192,103,101,105,139,168,169,169,114,107,108,110,109,112,175,104,150,185,104,134," + kSides + "166",
    "192,103,101,105,139,168,169,170,169,170,169,169,169,170," + times(23, "171,") + times(20, "172,") +
        "183,114,107,108,110,109,111,110,111,110,111,110,112,110,111,110,112,175,104,150,185,164,104,150,185,164,"
        "108,110,109,111,110,111,175,104," +
        kSides + "166",
    "192,103,105,139,168,169,114,107,108,110,109,111,110,111,110,111,175,104,113,185," + kSides + "179,166",
    "192,103,101,105,139,168,169,114,107,108,110,109,111,110,111,110,111,110,112,110,111,110,112,110,111,110,111,"
    "110,111,175,104,134," +
        times(3, "104,150,185,") + kSides + "166",
    "192,103,105,139,168,169,114,107,108,110,109,111,110,111,110,111,110,111,110,111,175," + times(32, "104,113,185,") +
        kSides + "166",
    "192,103,105,139,168,169,114,107,108,110,109,111,110,112,110,111,175,104,113,185," + kSides + "166,176",
    "192,103,101,105,139,168,169,169,114,107,108,110,109,111,110,111,110,112,175,104,150,185,108,110,109,112,175,104,"
    "150,185,108,110,109,111,175,104," +
        kSides + "166,176",
    "192,103,105,139,168,169,169,114,107,108,110,109,112,175,104,113,185," + kSides + "166",
    "192,103,105,139,168,169,114,107,108,110,109,112,175,104,113,185,108,110,109,111,175,104," + kSides + "166",
};

// With the review box ticked, every case shows its dialogs in order and then runs on exactly as
// without the review: the same data set, the same summary, the same log.
TEST_F(ReviewTest, EachCaseShowsItsDialogsThenRunsAsWithout) {
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    ASSERT_EQ(run_kybo(choose(k, false) + kCloseAtGeometry), 0);
    EXPECT_EQ(shown_after_choice(), "");
    const std::string summary = file("KYBOD.TXT"), log = file("DIAG.TXT");
    ASSERT_EQ(run_kybo(choose(k, true) + "auto\n" + kCloseAtGeometry), 0);
    EXPECT_EQ(shown_after_choice(), kSequence[k]);
    EXPECT_EQ(file("KYBOD.DAT"), demo_file(k));
    EXPECT_EQ(file("KYBOD.TXT"), summary);
    EXPECT_EQ(file("DIAG.TXT"), log);
  }
}

// Case 2 (axially symmetric, five species, reactions, a surface reaction, arcs), answered
// dialog by dialog: the titles, the arc's initial point and the shown values.
TEST_F(ReviewTest, CaseTwoShowsTheFileValuesAndTitles) {
  std::string script = choose(2, true);
  for (size_t a = 0, b; a < kSequence[2].size(); a = b + 1) {
    b = kSequence[2].find(',', a);
    if (b == std::string::npos) b = kSequence[2].size();
    script += "dialog " + kSequence[2].substr(a, b - a) + "\n";
  }
  ASSERT_EQ(run_kybo(script + kCloseAtGeometry), 0);
  EXPECT_TRUE(kit::script_used_up());
  const std::vector<std::string> t = kit::transcript();
  auto has = [&](const std::string& line) {
    for (const std::string& l : t)
      if (l == line) return true;
    return false;
  };
  auto text = [](int dialog, int field, const std::string& v) {
    return "dialog_put_string " + std::to_string(dialog) + " " + std::to_string(field) + " \"" + v + "\"";
  };
  const std::string interval_title = "  102 intervals on surface     1";
  const std::string arc_start = "x= 0.416892    ,y= 0.950000     metres";
  EXPECT_EQ(interval_title.size(), 32u);
  EXPECT_EQ(arc_start.size(), 38u);
  for (const std::string& line : {
           text(175, 1020, interval_title), text(112, 1024, arc_start),
           text(169, 1020, "  Definition of Species     5"), text(170, 1020, " Vib. mode    1 of Sp.     1"),
           text(172, 1020, " For species    5 in table     4"), text(104, 1020, "Interval Group    2 Surface    1"),
           text(185, 1020, "for all species"), std::string("dialog_put_radio 103 1006"),
           std::string("dialog_put_radio 139 1006"), std::string("dialog_field_state 114 1008 0"),
           std::string("dialog_field_state 114 1105 0"),
           std::string("dialog_field_state 114 1085 0"),  // species 6 of 5
       })
    EXPECT_TRUE(has(line)) << line;
  EXPECT_FALSE(has("dialog_field_state 114 1084 0"));  // species 5 of 5
  // Display only: nothing is read back from a dialog once the review has begun.
  bool reviewing = false;
  for (const std::string& l : t) {
    if (l == "dialog_load 192") reviewing = true;
    if (reviewing) {
      EXPECT_NE(l.rfind("dialog_get_", 0), 0u) << l;
    }
  }
  EXPECT_EQ(file("KYBOD.DAT"), demo_file(2));
}

}  // namespace
