// The headless backend's script: the grammar that tests and tools rely on.
#include <cstdlib>

#include "kit/dialogs.hpp"
#include "kit/events.hpp"
#include "kit/message_box.hpp"
#include "tests/kit/kit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Registers the test dialogs after the base fixture has reset the kit and turned on transcript
// recording.
class ScriptTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    register_test_dialogs();
  }
  // Shows dialog 9001 modal the way the programs do and returns its button.
  static int show_choices() {
    kit::dialog_load(9001);
    kit::dialog_put_radio(1069);
    // Each script 'radio' statement overrides the preset radio 1069. The value returned is the
    // number of the button that closed the dialog.
    return kit::dialog_show_modal(2, 40, 1005);
  }
};

TEST_F(ScriptTest, ScriptedModalDialogSetsFieldsAndLeavesItsTranscript) {
  // A 'dialog 9001' line opens a block of field settings, applied when that modal dialog is next
  // shown. 'button 2' closes the dialog with Cancel. The text value keeps its doubled inner space.
  kit::load_script_text(
      "# options, then the demonstration case\n"
      "dialog 9001\n"
      "  radio 1091\n"
      "  check 1036 1\n"
      "  int 1015 12\n"
      "  real 1007 2.5E-3\n"
      "  text 1020 Old  Surface 3\n"
      "  track 1045 0\n"
      "  list 1027 1\n"
      "  button 2\n",
      "options.kit");
  // Clearing the transcript drops the script-load entry, so the expected list starts at
  // dialog_load.
  kit::clear_transcript();
  EXPECT_EQ(show_choices(), 2);
  // Radio positions count from the group's first button: 1069 is 1, 1090 is 2, 1091 is 3. The text
  // field between 1090 and 1091 does not end the group.
  EXPECT_EQ(kit::dialog_get_radio(1069), 3);
  EXPECT_EQ(kit::dialog_get_check(1036), 1);
  EXPECT_EQ(kit::dialog_get_int(1015), 12);
  // The script text '2.5E-3' is parsed as a real. The transcript's script_set line keeps that raw
  // text, while the getter's line prints 0.0025.
  EXPECT_FLOAT_EQ(kit::dialog_get_real(1007), 2.5e-3f);
  EXPECT_EQ(kit::dialog_get_string(1020), "Old  Surface 3");
  EXPECT_EQ(kit::dialog_get_track(1045), 0);
  EXPECT_EQ(kit::dialog_get_list(1027), 1);
  kit::dialog_unload();
  // The script_set entries come after put_radio and before show_modal, in script order. So the
  // settings are applied at show time, on top of the program's presets. A radio setting carries an
  // empty value.
  const std::vector<std::string> expected = {
      "dialog_load 9001",
      "dialog_put_radio 9001 1069",
      "script_set 9001 radio 1091 \"\"",
      "script_set 9001 check 1036 \"1\"",
      "script_set 9001 int 1015 \"12\"",
      "script_set 9001 real 1007 \"2.5E-3\"",
      "script_set 9001 text 1020 \"Old  Surface 3\"",
      "script_set 9001 track 1045 \"0\"",
      "script_set 9001 list 1027 \"1\"",
      "dialog_show_modal 9001 2 40 1005 -> 2",
      "dialog_get_radio 9001 1069 -> 3",
      "dialog_get_check 9001 1036 -> 1",
      "dialog_get_int 9001 1015 -> 12",
      "dialog_get_real 9001 1007 -> 0.0025",
      "dialog_get_string 9001 1020 -> \"Old  Surface 3\"",
      "dialog_get_track 9001 1045 -> 0",
      "dialog_get_list 9001 1027 -> 1",
      "dialog_unload 9001",
  };
  EXPECT_EQ(kit::transcript(), expected);
  EXPECT_TRUE(kit::script_used_up());
}

TEST_F(ScriptTest, UnexpectedOrUnansweredDialogStopsNamingIt) {
  struct Case {
    const char* script;
    const char* expected;
  } cases[] = {
      {"dialog 196\n",
       "Unexpected modal dialog 9001 \"Choices\": the kit script expects dialog 196 (kit script t line 1)"},
      {"message 1\n", "Unexpected modal dialog 9001 \"Choices\": the kit script expects a message box"},
      {"dialog 9001\ndialog 9001\n", ""},  // answered twice: no stop, checked below
      {"close 2\n", "Modal dialog 9001 \"Choices\" shown with the kit script t used up"},
      {"dialog 9001\nradio 4711\n", "t line 2: dialog 9001 has no field 4711"},
      {"dialog 9001\nreal 1008 3\n", "field 1008 of dialog 9001 cannot be changed: it is disabled"},
      {"dialog 9001\ncheck 1015 1\n", "field 1015 of dialog 9001 is of kind int, which 'check' cannot set"},
      {"dialog 9001\nbutton 7\n", "dialog 9001 \"Choices\" has no button 7"},
      {"dialog 9001\nlist 1027 4\n", "has no entry 4"},
  };
  // Each case resets the kit and names its script 't', which is how the reasons refer to it.
  for (const Case& c : cases) {
    kit::reset();
    kit::load_script_text(c.script, "t");
    // An empty expected text marks the script answered twice. Each 'dialog 9001' block has no
    // button statement, and each showing returns 1.
    if (*c.expected == 0) {
      EXPECT_EQ(show_choices(), 1);
      EXPECT_EQ(show_choices(), 1);
      continue;
    }
    std::string reason = stop_reason(show_choices);
    EXPECT_NE(reason.find(c.expected), std::string::npos) << reason;
    // The log line carries the same words (free-format lines continue past 80 columns).
    std::string logged;
    // Drops the first character of every recorded log line before joining, so the reason can be
    // found as one string.
    for (const std::string& line : diag_log().recorded()) logged += line.substr(1);
    EXPECT_NE(logged.find(reason), std::string::npos) << logged;
  }
}

TEST_F(ScriptTest, AutoClosesUnnamedDialogsButStillServesNamedOnes) {
  // 'auto' answers unnamed dialogs and boxes with their defaults. The named block after it still
  // waits for dialog 9001.
  kit::load_script_text("auto\ndialog 9001\nradio 1090\n");
  kit::dialog_load(188);  // a modeless dialog never takes a statement
  kit::dialog_show_modeless(2, 40, 0);
  kit::dialog_load(196);
  // Dialog 196 is not named in the script, so auto closes it with button 1.
  EXPECT_EQ(kit::dialog_show_modal(2, 40, 0), 1);
  EXPECT_EQ(kit::message_box(kit::kYesNo, kit::kNoIcon, 2, "t", "T"), 2);
  EXPECT_EQ(show_choices(), 1);
  // The named block set radio 1090, the second button of the group.
  EXPECT_EQ(kit::dialog_get_radio(1069), 2);
  EXPECT_EQ(show_choices(), 1);
  EXPECT_EQ(kit::dialog_get_radio(1069), 1);  // closed as it was
}

// A dialog that asks again until its input is valid and comes back unchanged after auto closed it
// refuses auto's answer: the program would show it for ever. Only identical showings in a row
// count; a time step (a look at the messages), another modal dialog or other fields between them
// start afresh, a warning message box does not.
TEST_F(ScriptTest, DialogThatRefusesTheAutoAnswerStopsNamingIt) {
  enum class Between { nothing, warning, look, other_dialog, other_fields };
  const struct {
    const char* what;
    const char* script;  // nullptr: no script at all
    Between between;
    bool stops;
  } rows[] = {
      {"shown again at once, the same fields", "auto\n", Between::nothing, true},
      {"a refusal warning between", "auto\n", Between::warning, true},
      {"no script (every dialog as after auto)", nullptr, Between::nothing, true},
      {"a time step between (the reference size)", "auto\n", Between::look, false},
      {"another modal dialog between", "auto\n", Between::other_dialog, false},
      {"other fields each time (one per species)", "auto\n", Between::other_fields, false},
  };
  // Keeps the environment from supplying a script, so the row without one really has none.
  unsetenv("KIT_SCRIPT");
  for (const auto& row : rows) {
    kit::reset();
    diag_log().clear_recorded();
    if (row.script) kit::load_script_text(row.script, "t");
    int shown = 0;
    // Each pass loads, shows and unloads 9001 and then does the row's in-between action. For the
    // other_fields row, field 1015 first gets the pass count, so no two showings are alike.
    const auto show_again = [&] {
      for (; shown < 3 * kit::kAutoRepeatLimit;) {
        kit::dialog_load(9001);
        if (row.between == Between::other_fields) kit::dialog_put_int(1015, shown);
        ++shown;
        kit::dialog_show_modal(2, 40, 1005);
        kit::dialog_unload();
        if (row.between == Between::warning)
          kit::message_box(kit::kOk, kit::kExclamationIcon, 0, "Not valid", "Data Error");
        kit::EventRecord r{};
        if (row.between == Between::look) kit::look_message(r);
        if (row.between == Between::other_dialog) {
          kit::dialog_load(196);
          kit::dialog_show_modal(2, 40, 0);
          kit::dialog_unload();
        }
      }
    };
    // Rows that do not stop run all three times the limit of showings.
    if (!row.stops) {
      show_again();
      EXPECT_EQ(shown, 3 * kit::kAutoRepeatLimit) << row.what;
      continue;
    }
    const std::string reason = stop_reason(show_again);
    // shown is incremented before each show, so when the stop comes on the first showing past the
    // limit it equals the limit plus one.
    EXPECT_EQ(shown, kit::kAutoRepeatLimit + 1) << row.what;
    // rfind with position 0 returns 0 only if the reason begins with this text.
    EXPECT_EQ(reason.rfind("Modal dialog 9001 \"Choices\" refuses ", 0), 0u) << row.what << ": " << reason;
    EXPECT_NE(reason.find(row.script ? "auto (kit script t line 1)" : "no kit script"), std::string::npos)
        << row.what << ": " << reason;
    std::string logged;
    for (const std::string& line : diag_log().recorded()) logged += line.substr(1);
    EXPECT_NE(logged.find(reason), std::string::npos) << logged;
  }
}

TEST_F(ScriptTest, CloseArrivesAtTheKthLookAndClickAtTheNext) {
  // 'close 3' answers the third look. The 'click' after the dialog block gives x 7500, y 6000 and
  // button 3, and counts its looks only after that dialog has been used.
  kit::load_script_text("close 3\ndialog 9001\nclick 7500 6000 3\n");
  kit::EventRecord r;
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
  // A look that finds nothing fills every word of the record with -1.
  for (int32_t w : r) EXPECT_EQ(w, -1);
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
  EXPECT_EQ(kit::look_message(r), kit::kCloseRequest);
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
  // The click counts its look from the moment the dialog before it has been used.
  show_choices();
  EXPECT_EQ(kit::look_message(r), kit::kMouseButtonDown);
  // For a mouse click, word 1 holds the button and words 5 and 6 hold the coordinates.
  EXPECT_EQ(r[1], 3);
  EXPECT_EQ(r[5], 7500);
  EXPECT_EQ(r[6], 6000);
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
  // The blocking wait has nothing to wait for without a screen.
  EXPECT_EQ(kit::wait_message(r), kit::kCloseRequest);
}

TEST_F(ScriptTest, ConsoleLooksFindNothing) {
  // The script's close is due at the first look, but in console mode looks never consult the
  // script, so nothing arrives.
  kit::load_script_text("close 1\n");
  kit::set_console_mode(true);
  kit::EventRecord r{};
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
  EXPECT_EQ(r[0], -1);
}

TEST_F(ScriptTest, BadScriptStopsNamingTheLine) {
  struct Case {
    const char* script;
    const char* expected;
  } cases[] = {
      {"radio 1005\n", "line 1: a field setting without a dialog statement before it"},
      {"dialog 9001\nmessage 1\nradio 1005\n", "line 3: a field setting without a dialog"},
      {"dialog\n", "line 1: wrong number of values"},
      {"dialog x\n", "not a valid number 'x'"},
      {"# fine\n\nclose 0\n", "line 3: not a valid number '0'"},
      {"dialog 1\ncheck 1036 2\n", "a check box is 0 or 1"},
      {"dialog 1\nreal 1007 1,5\n", "not a valid real '1,5'"},
      {"press 1\n", "unknown statement 'press'"},
      {"click 1 2 3 4\n", "wrong number of values"},
  };
  for (const Case& c : cases) {
    std::string reason = stop_reason([&] { kit::load_script_text(c.script, "bad.kit"); });
    EXPECT_NE(reason.find("Kit script bad.kit"), std::string::npos) << reason;
    EXPECT_NE(reason.find(c.expected), std::string::npos) << reason;
  }
}

TEST_F(ScriptTest, ScriptAndTranscriptFilesFromTheEnvironment) {
  // KIT_SCRIPT and KIT_TRANSCRIPT are read by kit::init. The kit::reset after they are unset
  // finishes the transcript file before it is read back.
  TempWorkDir dir;
  write_file("run.kit", "message 2\n");
  setenv("KIT_SCRIPT", "run.kit", 1);
  setenv("KIT_TRANSCRIPT", "kit.txt", 1);
  kit::reset();
  kit::init();
  EXPECT_EQ(kit::message_box(kit::kOkCancel, kit::kNoIcon, 1, "text", "Title"), 2);
  unsetenv("KIT_SCRIPT");
  unsetenv("KIT_TRANSCRIPT");
  kit::reset();
  EXPECT_EQ(read_file("kit.txt"), "init\nload_script_file \"run.kit\"\nmessage_box 1 0 1 \"Title\" \"text\" -> 2\n");
  // A script file that cannot be read stops init and names the file.
  setenv("KIT_SCRIPT", "missing.kit", 1);
  kit::reset();
  std::string reason = stop_reason([] { kit::init(); });
  unsetenv("KIT_SCRIPT");
  EXPECT_NE(reason.find("missing.kit could not be read"), std::string::npos) << reason;
}

}  // namespace

namespace {

TEST_F(ScriptTest, ModelessChangesAtShowOrAtTheKthLook) {
  // 'modeless 9001' applies its settings when that dialog is shown modeless. 'modeless 9001 2'
  // waits for the second look, and its 'button 2' becomes a dialog-button message. The final
  // 'dialog 9001' block answers a later modal show.
  kit::load_script_text("modeless 9001\nint 1015 7\nmodeless 9001 2\ncheck 1036 1\nbutton 2\ndialog 9001\nbutton 2\n");
  kit::dialog_load(9001);
  kit::dialog_put_int(1015, 3);  // the program's preset, then the show
  kit::dialog_show_modeless(10, 10, 0);
  // The script's 7 replaces the program's preset 3 at the show.
  EXPECT_EQ(kit::dialog_get_int(1015), 7);
  kit::EventRecord r{};
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
  EXPECT_EQ(kit::dialog_get_check(1036), 0);
  // Due at the second look: the change is made inside it, the press queues its own message.
  EXPECT_EQ(kit::look_message(r), kit::kDialogButton);
  // For a dialog-button message, word 0 is the dialog and word 1 is the button.
  EXPECT_EQ(r[0], 9001);
  EXPECT_EQ(r[1], 2);
  kit::dialog_select(9001);
  EXPECT_EQ(kit::dialog_get_check(1036), 1);
  EXPECT_FALSE(kit::script_used_up());  // the modal dialog statement after them is still to come
  // The remaining modal block answers with its button 2.
  EXPECT_EQ(kit::dialog_show_modal(0, 0, 0), 2);
}

TEST_F(ScriptTest, ModelessChangeThatCannotBeMadeStopsNamingTheLine) {
  const struct {
    const char* script;
    const char* expected;
  } cases[] = {
      {"modeless 9002 1\nint 1015 1\n", "line 1: dialog 9002 is not loaded"},
      {"modeless 9001 1\nint 1099 1\n", "line 2: dialog 9001 has no field 1099"},
      {"modeless 9001 1\ncheck 1015 1\n", "line 2: field 1015"},
      {"modeless 9001 1\nreal 1008 2\n", "line 2: field 1008 of dialog 9001 cannot be changed: it is disabled"},
  };
  // Each case loads 9001 before the script and leaves 9002 unloaded. A change due at the first
  // look then stops inside look_message, naming the script line.
  for (const auto& c : cases) {
    kit::reset();
    register_test_dialogs();
    kit::dialog_load(9001);
    kit::load_script_text(c.script);
    const std::string why = stop_reason([] {
      kit::EventRecord r{};
      kit::look_message(r);
    });
    EXPECT_NE(why.find(c.expected), std::string::npos) << why;
  }
}

}  // namespace
