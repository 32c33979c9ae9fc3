// The choice of a demonstration case, and the new run that reads the data set it writes.
#include <gtest/gtest.h>

#include "tests/run/kybo_session.hpp"

namespace {

using DemoChoiceTest = KyboSession;

const char* const kRadio[10] = {"", "1005", "1006", "1023", "1069", "1090", "1091", "1073", "1074", "1075"};

TEST_F(DemoChoiceTest, EachCaseWritesItsDataSetAndTheNewRunReadsIt) {
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    write_file("KYBOD.DAT", "a data set of an earlier run\r\n");
    write_file("KYBOD.SCR", "the editor's scratch file\r\n");
    const int status =
        run_kybo(std::string("dialog 116\nradio 1091\ndialog 141\nradio ") + kRadio[k] + "\n" + kCloseAtGeometry);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(file("KYBOD.DAT"), demo_file(k));
    EXPECT_EQ(file("KYBOD.SCR"), "the editor's scratch file\r\n");
    EXPECT_TRUE(file("KYBOD.TXT").rfind(" Data summary for program KYBO\r\n", 0) == 0);
    const std::vector<std::string> log = diag_lines();
    // Cases 1, 2 and 7 are axially symmetric with radial weighting.
    EXPECT_EQ(has_line_with(log, "RWF changed to"), k == 1 || k == 2 || k == 7);
    EXPECT_TRUE(has_line_with(log, kDataRead));
    EXPECT_FALSE(has_line_with(log, kSetupEnd));
    EXPECT_EQ(MOLECULES.IPC_DIM, 1);
    EXPECT_EQ(RUN_STATE.INPUT_UNITS, 1);
  }
}

struct ChoiceCase {
  const char* name;
  const char* script;  // from dialog 141 on
  int case_run;
};

// Notes instead of a case: the chosen row's "About" box only, any number of times, and the
// dialog comes back with the same row and every box clear. Had a box stayed ticked, the script
// would meet an unexpected notes dialog.
const ChoiceCase kChoices[] = {
    {"first showing selects row 1", "dialog 141\n", 1},
    {"About on another row is ignored", "dialog 141\nradio 1023\ncheck 1036 1\n", 3},
    {"About and review on the chosen row show the notes only",
     "dialog 141\nradio 1069\ncheck 1039 1\ncheck 1042 1\ndialog 160\ndialog 141\n", 4},
    {"notes shown twice, then the case",
     "dialog 141\nradio 1075\ncheck 1047 1\ndialog 207\n"
     "dialog 141\ncheck 1047 1\ndialog 207\ndialog 141\n",
     9},
    {"notes of one row, then another case",
     "dialog 141\nradio 1090\ncheck 1040 1\ndialog 161\n"
     "dialog 141\nradio 1074\n",
     8},
    {"every notes dialog",
     "dialog 141\ncheck 1036 1\ndialog 142\ndialog 141\nradio 1006\ncheck 1037 1\ndialog 157\n"
     "dialog 141\nradio 1023\ncheck 1038 1\ndialog 158\ndialog 141\nradio 1091\ncheck 1041 1\ndialog 162\n"
     "dialog 141\nradio 1073\ncheck 1043 1\ndialog 163\ndialog 141\nradio 1074\ncheck 1044 1\ndialog 197\n"
     "dialog 141\nradio 1005\n",
     1},
    {"a ticked review box runs the case", "dialog 141\nradio 1006\ncheck 1042 1\nauto\n", 2},
};

TEST_F(DemoChoiceTest, AboutBoxesShowNotesAndTheDialogReturnsWithTheSameRow) {
  for (const ChoiceCase& c : kChoices) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run_kybo(std::string("dialog 116\nradio 1091\n") + c.script + kCloseAtGeometry), 0);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(file("KYBOD.DAT"), demo_file(c.case_run));
  }
}

TEST_F(DemoChoiceTest, AfterTheNotesTheReviewTickIsGone) {
  // The review box ticked together with "About" must be ticked again after the notes.
  ASSERT_EQ(run_kybo("dialog 116\nradio 1091\ndialog 141\nradio 1069\ncheck 1039 1\ncheck 1042 1\ndialog 160\n"
                     "dialog 141\n" +
                     kCloseAtGeometry),
            0);
  const std::vector<std::string> reviews = calls_starting("dialog_get_check 141 1042");
  ASSERT_EQ(reviews.size(), 2u);
  EXPECT_EQ(reviews[0], "dialog_get_check 141 1042 -> 1");
  EXPECT_EQ(reviews[1], "dialog_get_check 141 1042 -> 0");
  const std::vector<std::string> rows = calls_starting("dialog_put_radio 141");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], "dialog_put_radio 141 1069");
}

}  // namespace
