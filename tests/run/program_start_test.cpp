// The start of KYBO: the process-wide words, the main window, the options loop with its help
// dialogs, and the history and diagnostic files.
#include <gtest/gtest.h>

#include "tests/run/kybo_session.hpp"

namespace {

using StartTest = KyboSession;

// Choosing to continue a run ends the program with its message, since no restart file set can
// be read yet.
const char* const kContinue = "dialog 116\nmessage 1\n";

struct ScreenCase {
  int width;
  int dialog_x, dialog_y, width_class, window_height;
};

TEST_F(StartTest, ScreenWidthSetsDialogPositionDisplayClassAndWindowHeight) {
  // 1100 pixels is the narrowest wide screen.
  const ScreenCase cases[] = {{1099, 5, 25, 1024, 718}, {1100, 100, 100, 1280, 715}};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.width);
    run_kybo(kContinue, c.width);
    EXPECT_EQ(DISPLAY_STATE.DIALOG_X, c.dialog_x);
    EXPECT_EQ(DISPLAY_STATE.DIALOG_Y, c.dialog_y);
    EXPECT_EQ(DISPLAY_STATE.DISPLAY_WIDTH_CLASS, c.width_class);
    const std::vector<std::string> open = calls_starting("open_main_window");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], "open_main_window 67 0 0 1020 " + std::to_string(c.window_height) +
                           " 0 \"  DSMC program KYBO for 2D plane and axially-symmetric flows: Version 3.8.04    \"");
  }
}

TEST_F(StartTest, ContinuingARunStopsWithItsMessageAndLeavesTheHistory) {
  for (const char* option : {"1069", "1090"}) {
    SCOPED_TRACE(option);
    write_file("FHIST.TXT", "history of the run to continue\r\n");
    const int status = run_kybo(std::string("dialog 116\nradio ") + option + "\nmessage 1\n");
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(kit::script_used_up()) << "the message box was not shown";
    EXPECT_TRUE(has_line_with(diag_lines(), kNoRestart));
    EXPECT_EQ(file("FHIST.TXT"), "history of the run to continue\r\n");
    // The words of the start and of the hand-over are set on this road too.
    EXPECT_EQ(DATA_SET.DATA_VERSION_MAJOR, 3);
    EXPECT_EQ(DATA_SET.DATA_VERSION_MINOR, 8);
    EXPECT_EQ(RUN_STATE.RESTART_MARKER_PAIR[0], 12345);
    EXPECT_EQ(RUN_STATE.RESTART_MARKER_PAIR[1], 67890);
    EXPECT_EQ(RUN_STATE.RESTART_MARKER_WORD, 2);
    EXPECT_EQ(MOLECULES.IPC_DIM, 1);
    EXPECT_EQ(RUN_STATE.INPUT_UNITS, 0) << "the units are set on a new run only";
  }
}

struct HelpLoop {
  const char* name;
  const char* script;  // ends at the options dialog again, where OK alone continues a run
};

// Each help dialog returns to the options dialog with the first option selected; its FAQ
// dialog follows only when its box is ticked. An unexpected dialog would stop the script.
const HelpLoop kHelpLoops[] = {
    {"DSMC help without FAQ", "dialog 116\nradio 1074\ndialog 152\ndialog 116\nmessage 1\n"},
    {"DSMC help with FAQ", "dialog 116\nradio 1074\ndialog 152\ncheck 1036 1\ndialog 153\ndialog 116\nmessage 1\n"},
    {"KYBO help without FAQ", "dialog 116\nradio 1075\ndialog 154\ndialog 116\nmessage 1\n"},
    {"KYBO help with FAQ", "dialog 116\nradio 1075\ndialog 154\ncheck 1036 1\ndialog 155\ndialog 116\nmessage 1\n"},
    {"help again and again",
     "dialog 116\nradio 1075\ndialog 154\ncheck 1036 1\ndialog 155\n"
     "dialog 116\nradio 1074\ndialog 152\n"
     "dialog 116\nradio 1074\ndialog 152\ncheck 1036 1\ndialog 153\n"
     "dialog 116\nmessage 1\n"},
};

TEST_F(StartTest, HelpLoopsReturnToTheOptionsWithTheFirstOption) {
  for (const HelpLoop& h : kHelpLoops) {
    SCOPED_TRACE(h.name);
    EXPECT_EQ(run_kybo(h.script), 1);
    EXPECT_TRUE(kit::script_used_up());
    const std::vector<std::string> log = diag_lines();
    EXPECT_TRUE(has_line_with(log, kNoRestart)) << "the last options dialog did not choose option 1";
    EXPECT_FALSE(exists("FHIST.TXT"));
  }
}

TEST_F(StartTest, NewRunChoicesRewriteTheHistoryWithItsHeaderAlone) {
  // Choice 3 runs a case; choice 4, with the editor's "New Run with Existing Data", reads the
  // data set already on disk.
  write_file("KYBOD.DAT", demo_file(3));
  for (const char* option : {"1091", "1073"}) {
    SCOPED_TRACE(option);
    write_file("FHIST.TXT", "an old history\r\nof several lines\r\n");
    std::string script = std::string("dialog 116\nradio ") + option + "\n";
    script += std::string(option) == "1091" ? "dialog 141\nradio 1023\n" : "dialog 102\nradio 1023\n";
    EXPECT_EQ(run_kybo(script + kCloseAtGeometry), 0);
    EXPECT_EQ(file("FHIST.TXT"), kHistoryHeader);
    EXPECT_EQ(RUN_STATE.INPUT_UNITS, 1);
    EXPECT_EQ(file("KYBOD.DAT"), demo_file(3));
    EXPECT_TRUE(has_line_with(diag_lines(), kDataRead));
  }
}

TEST_F(StartTest, NewDataWithoutADataSetFileStopsInTheReaderAfterTheHistoryHeader) {
  EXPECT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\n"), 1);
  EXPECT_EQ(file("FHIST.TXT"), kHistoryHeader);
  EXPECT_FALSE(has_line_with(diag_lines(), kSetupEnd));
}

TEST_F(StartTest, EveryStartRewritesTheDiagnosticLog) {
  ASSERT_EQ(run_kybo("dialog 116\nradio 1091\ndialog 141\n" + kCloseAtGeometry), 0);
  ASSERT_TRUE(has_line_with(diag_lines(), "RWF changed to"));

  // The second start reads the help first, then continues a run.
  EXPECT_EQ(run_kybo("dialog 116\nradio 1074\ndialog 152\ndialog 116\nmessage 1\n"), 1);
  const std::vector<std::string> log = diag_lines();
  EXPECT_TRUE(has_line_with(log, kNoRestart));
  EXPECT_FALSE(has_line_with(log, "RWF changed to"));
  EXPECT_FALSE(has_line_with(log, kSetupEnd));
}

}  // namespace
