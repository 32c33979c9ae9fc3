// The option "Set New or Modified Data" opens the data set editor before the data set is read.
#include <gtest/gtest.h>

#include "tests/run/kybo_session.hpp"

namespace {

using EditorOptionTest = KyboSession;

const std::string kNewOrModifiedData = "dialog 116\nradio 1073\n";

TEST_F(EditorOptionTest, NewRunWithExistingDataReadsTheDataSetAndTouchesNoWorkFile) {
  write_file("KYBOD.DAT", demo_file(3));
  write_file("KYBOD.SCR", "scratch\r\n");
  EXPECT_EQ(run_kybo(kNewOrModifiedData + "dialog 102\nradio 1023\n" + kCloseAtGeometry), 0);
  EXPECT_EQ(file("KYBOD.DAT"), demo_file(3));
  EXPECT_EQ(file("KYBOD.SCR"), "scratch\r\n");
  EXPECT_FALSE(exists("KYBOD.OLD"));
  EXPECT_TRUE(has_line_with(diag_lines(), kDataRead));
}

TEST_F(EditorOptionTest, ModifyWithoutADataSetFileEndsAtTheCopyError) {
  EXPECT_EQ(run_kybo(kNewOrModifiedData + "dialog 102\nradio 1006\nmessage 1\n"), 1);
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_EQ(calls_starting("message_box").size(), 1u);
  EXPECT_FALSE(has_line_with(diag_lines(), kDataRead));
}

TEST_F(EditorOptionTest, NewDataStopsWhereTheEditorEndsAndLeavesTheDataSetFile) {
  write_file("KYBOD.DAT", demo_file(3));
  EXPECT_EQ(run_kybo(kNewOrModifiedData + "dialog 102\ndialog 137\ndialog 192\ndialog 103\ndialog 105\n"
                                          "dialog 165\nradio 1069\ndialog 114\n"),
            1);
  EXPECT_EQ(file("KYBOD.DAT"), demo_file(3));
  EXPECT_TRUE(exists("KYBOD.SCR"));
  EXPECT_FALSE(has_line_with(diag_lines(), kDataRead));
  // The editor's dialogs stand at the dialog position of a wide screen.
  for (const std::string& l : calls_starting("dialog_show_modal 1")) {
    if (l.rfind("dialog_show_modal 116", 0) != 0) {
      EXPECT_NE(l.find(" 100 100 "), std::string::npos) << l;
    }
  }
}

// The dialogs' own values make a data set with no gas (diameter, mass, density and temperature
// all 0): it is refused when read, like any other, before a set-up could run on it.
TEST_F(EditorOptionTest, NewDataOfTheDialogsDefaultsIsRefusedWhenRead) {
  EXPECT_EQ(run_kybo(kNewOrModifiedData + "auto\n"), 1);
  EXPECT_TRUE(exists("KYBOD.DAT"));
  const std::vector<std::string> log = diag_lines();
  EXPECT_TRUE(has_line_with(log, "INVALID DATA IN KYBOD.DAT AT LINE")) << log.back();
  EXPECT_TRUE(has_line_with(log, "SPECIES_PROPS(1, 1) IS 0, IT MUST BE ABOVE 0")) << log.back();
  EXPECT_FALSE(exists("KYBOP.RES"));
}

}  // namespace
