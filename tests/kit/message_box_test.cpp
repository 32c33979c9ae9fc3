/*
 * Checks the kit's message box against the headless script. Each box takes one script statement,
 * or under auto or with no script its default button, and the transcript records the box's
 * arguments and answer. A used-up script or a button the box lacks stops the program, with the
 * box's title in both the reason and the log. In console mode the box prints its title and text to
 * standard output and the script is not read.
 */
#include "kit/message_box.hpp"

#include "tests/kit/kit_fixture.hpp"

namespace {

using MessageBoxTest = KitTest;

TEST_F(MessageBoxTest, ScriptAnswersAndTranscriptRecordsTheBox) {
  kit::load_script_text("message 2\nmessage 1\n");
  EXPECT_EQ(kit::message_box(kit::kYesNo, kit::kQuestionIcon, 1, "Go on?", "Question"), 2);
  EXPECT_EQ(
      kit::message_box(kit::kOk, kit::kStopIcon, 0, "Surface   2 is neither open or closed!", "Geometry Error in Data"),
      1);
  const std::vector<std::string>& t = kit::transcript();
  ASSERT_EQ(t.size(), 3u);
  // The first transcript entry comes from loading the script. Each box line then gives the
  // buttons, icon and default button as numbers, then the title before the text, and ends with the
  // answer after the arrow.
  EXPECT_EQ(t[1], "message_box 2 4 1 \"Question\" \"Go on?\" -> 2");
  EXPECT_EQ(t[2], "message_box 0 1 0 \"Geometry Error in Data\" \"Surface   2 is neither open or closed!\" -> 1");
  EXPECT_TRUE(kit::script_used_up());
}

TEST_F(MessageBoxTest, AutoAndNoScriptTakeTheDefaultButton) {
  // No script at all behaves as auto.
  EXPECT_EQ(kit::message_box(kit::kYesNoCancel, kit::kNoIcon, 3, "t", "T"), 3);
  EXPECT_EQ(kit::message_box(kit::kOkCancel, kit::kNoIcon, 0, "t", "T"), 1);  // 0 is the first
  EXPECT_EQ(kit::message_box(kit::kOk, kit::kNoIcon, 5, "t", "T"), 1);        // beyond the buttons
  // Once a script is loaded, the explicit 'message 1' answers the first box. The 'auto' that
  // follows answers the next box with its default, 2.
  kit::load_script_text("message 1\nauto\n");
  EXPECT_EQ(kit::message_box(kit::kYesNo, kit::kNoIcon, 2, "t", "T"), 1);
  EXPECT_EQ(kit::message_box(kit::kYesNo, kit::kNoIcon, 2, "t", "T"), 2);
}

TEST_F(MessageBoxTest, UsedUpScriptOrMissingButtonStopsNamingTheBox) {
  kit::load_script_text("message 1\n");
  kit::message_box(kit::kOk, kit::kInfoIcon, 0, "Sampling should be reset again later", "Molecules Duplicated");
  // The only statement was used by the box above, so this box finds the script used up and stops.
  std::string reason = stop_reason([] { kit::message_box(kit::kOk, kit::kStopIcon, 0, "x", "Copy Error"); });
  EXPECT_NE(reason.find("\"Copy Error\""), std::string::npos) << reason;
  EXPECT_NE(reason.find("used up"), std::string::npos) << reason;
  ASSERT_FALSE(diag_log().recorded().empty());
  EXPECT_NE(diag_log().recorded().back().find("Copy Error"), std::string::npos);
  // The box that stopped is still transcribed, with 'stop' in place of an answer.
  EXPECT_EQ(kit::transcript().back(), "message_box 0 1 0 \"Copy Error\" \"x\" -> stop");

  // Asking a two-button box for button 3 also stops.
  kit::load_script_text("message 3\n");
  reason = stop_reason([] { kit::message_box(kit::kYesNo, kit::kNoIcon, 0, "x", "Two Buttons"); });
  EXPECT_NE(reason.find("has no button 3"), std::string::npos) << reason;
}

TEST_F(MessageBoxTest, ConsoleModeWritesTitleAndTextLines) {
  kit::set_console_mode(true);
  // In windowed mode an empty loaded script would stop any box. Here the box returns 1 with no
  // stop, which shows that the console path never reads the script.
  kit::load_script_text("");  // a console run never asks the script
  testing::internal::CaptureStdout();
  int b = kit::message_box(kit::kOk, kit::kStopIcon, 0, "No Existing Data File    2", "Copy Error");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Copy Error\nNo Existing Data File    2\n");
  EXPECT_EQ(b, 1);
}

}  // namespace
