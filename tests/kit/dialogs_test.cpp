/*
 * Exercises the dialog layer. DialogsTest registers the test dialogs on top of the KitTest setup.
 * Each test then loads a dialog with dialog_load, which makes it the selected one, and puts and
 * gets field values by control number. A second group reads the program's dialog resources
 * directly through find_dialog_resource, and the last test feeds malformed definitions to
 * parse_dialog_resources. Misuse appears as a stop whose reason names the dialog, field, file or
 * line involved.
 */
#include "kit/dialogs.hpp"

#include "kit/resources.hpp"
#include "resources/dialog_names.hpp"
#include "tests/kit/kit_fixture.hpp"

namespace {

class DialogsTest : public KitTest {
 protected:
  // The base SetUp runs first, then registration adds dialog 9001, on which most tests below
  // depend.
  void SetUp() override {
    KitTest::SetUp();
    register_test_dialogs();
  }
};

TEST_F(DialogsTest, RadioGroupsGiveThePositionOfTheSelectedButton) {
  kit::dialog_load(9001);
  EXPECT_EQ(kit::dialog_get_radio(1069), 0);  // the data list leaves the group unselected
  EXPECT_EQ(kit::dialog_get_radio(1005), 1);  // "on" in the resource
  kit::dialog_put_radio(1091);                // beyond a label that stands inside the group
  // 1090 and 1091 are the second and third buttons of the group that 1069 belongs to. The position
  // is counted from 1, and 0 means no button is selected.
  EXPECT_EQ(kit::dialog_get_radio(1069), 3);
  kit::dialog_put_radio(1090);
  EXPECT_EQ(kit::dialog_get_radio(1069), 2);
  EXPECT_EQ(kit::dialog_get_radio(1091), 2);  // any button of the group answers
  EXPECT_EQ(kit::dialog_get_radio(1005), 1);  // the other group is untouched
  // Selecting 1006 moves the 1005 group to its second button while the 1069 group keeps 2.
  kit::dialog_put_radio(1006);
  EXPECT_EQ(kit::dialog_get_radio(1005), 2);
  EXPECT_EQ(kit::dialog_get_radio(1069), 2);
}

TEST_F(DialogsTest, FieldsHoldWhatWasPutAndLoadingStartsAfresh) {
  kit::dialog_load(9001);
  // These are the values the resource of 9001 defines, before anything is put.
  EXPECT_EQ(kit::dialog_get_int(1015), 30);
  EXPECT_FLOAT_EQ(kit::dialog_get_real(1007), -0.5f);
  EXPECT_EQ(kit::dialog_get_string(1020), "");
  EXPECT_EQ(kit::dialog_get_track(1045), 50);
  EXPECT_EQ(kit::dialog_get_list(1027), 2);
  kit::dialog_put_int(1015, -7);
  kit::dialog_put_check(1036, 1);
  kit::dialog_put_track(1045, 140);  // kept within the bar's range
  kit::dialog_put_list(1027, 3);
  kit::dialog_put_string(1020, "Reaction type    4 is 2O2->2O+O2");
  kit::dialog_put_int(1046, 4);  // a spin takes any value; the caller puts it back
  EXPECT_EQ(kit::dialog_get_int(1015), -7);
  EXPECT_EQ(kit::dialog_get_check(1036), 1);
  // The 140 put above reads back as 100, the bar's upper end.
  EXPECT_EQ(kit::dialog_get_track(1045), 100);
  EXPECT_EQ(kit::dialog_get_list(1027), 3);
  EXPECT_EQ(kit::dialog_get_string(1020), "Reaction type    4 is 2O2->2O+O2");
  EXPECT_EQ(kit::dialog_get_int(1046), 4);
  // Loading again discards every value put since and restores the resource's values: 30, and the
  // box unchecked.
  kit::dialog_load(9001);
  EXPECT_EQ(kit::dialog_get_int(1015), 30);
  EXPECT_EQ(kit::dialog_get_check(1036), 0);
}

TEST_F(DialogsTest, RealFieldShowsItsEditFormat) {
  struct Case {
    double value;
    const char* format;
    const char* shown;
  } cases[] = {
      {0.5, "(G12.6)", "0.500000    "},      // fixed form with four trailing blanks
      {-0.1524, "(G12.6)", "-.152400    "},  // no room for the leading zero
      {416.49, "(G8.2)", "0.42E+03"},       {1234567.4, "(F13.0)", "1234567."}, {12345.0, "(F5.1)", "*****"},
  };
  // Each put formats the value with the Fortran-style edit descriptor, and the string get returns
  // that text. G12.6 of 0.5 picks fixed form padded to 12, G8.2 of 416.49 switches to exponent
  // form, and F5.1 of 12345.0 needs more than 5 characters, so it fills with asterisks.
  kit::dialog_load(9001);
  for (const Case& c : cases) {
    kit::dialog_put_double(1007, c.value, c.format);
    EXPECT_EQ(kit::dialog_get_string(1007), c.shown) << c.format;
  }
  kit::dialog_put_real(1007, 0.25f, "(G12.6)");
  EXPECT_FLOAT_EQ(kit::dialog_get_real(1007), 0.25f);
  // The real put is recorded as the next-to-last transcript entry, with dialog, field, format and
  // the formatted text.
  EXPECT_EQ(kit::transcript()[kit::transcript().size() - 2], "dialog_put_real 9001 1007 \"(G12.6)\" \"0.250000    \"");
}

TEST_F(DialogsTest, ProgressBarKeepsWithinItsRange) {
  kit::dialog_load(188);
  // 70000 lies beyond the range 0 to 65530. The test checks only that this neither stops the
  // program nor disturbs the text field after it.
  kit::dialog_progress_range(1159, 0, 65530);
  kit::dialog_put_progress(1159, 70000);
  kit::dialog_put_string(1020, "Setting the Geometry and Cell Structure");
  EXPECT_EQ(kit::dialog_get_string(1020), "Setting the Geometry and Cell Structure");
}

TEST_F(DialogsTest, MisuseStopsNamingDialogAndField) {
  struct Case {
    void (*body)();
    const char* expected;
  } cases[] = {
      {[] { kit::dialog_load(4711); }, "dialog 4711 is not among"},
      {[] { kit::dialog_put_int(1015, 1); }, "no dialog selected"},
      {[] {
         kit::dialog_load(9001);
         kit::dialog_put_int(1234, 1);
       },
       "dialog 9001 has no field 1234"},
      {[] {
         kit::dialog_load(9001);
         kit::dialog_get_check(1069);
       },
       "field 1069 of dialog 9001 is of kind radio"},
      {[] {
         kit::dialog_load(9001);
         // A string put into an integer field is kept as it is, so the stop comes only at the
         // integer get.
         kit::dialog_put_string(1015, "abc");
         kit::dialog_get_int(1015);
       },
       "holds \"abc\", which is not an integer"},
      {[] {
         kit::dialog_load(9001);
         kit::dialog_unload();
         // Once unloaded, a dialog cannot be selected, even though it was loaded before.
         kit::dialog_select(9001);
       },
       "dialog 9001 is not loaded"},
  };
  for (const Case& c : cases) {
    // Each case starts from a reset kit, so no dialog stays selected from the case before; the "no
    // dialog selected" case depends on this.
    kit::reset();
    // Only a fragment of the reason is matched, so the surrounding wording may change without
    // breaking the case.
    std::string reason = stop_reason(c.body);
    EXPECT_NE(reason.find(c.expected), std::string::npos) << reason;
  }
}

TEST_F(DialogsTest, ConsoleModeDoesNothing) {
  kit::set_console_mode(true);
  kit::dialog_load(4711);  // not even a missing resource matters
  kit::dialog_put_int(1015, 3);
  // In console mode a modal dialog returns 1 at once, gets answer zero or empty, and no dialog
  // counts as selected.
  EXPECT_EQ(kit::dialog_show_modal(2, 40, 0), 1);
  EXPECT_EQ(kit::dialog_get_check(1036), 0);
  EXPECT_EQ(kit::dialog_get_string(1020), "");
  EXPECT_EQ(kit::dialog_selected(), 0);
}

TEST(DialogResources, TheProgramsDialogsHaveTheirFields) {
  struct Case {
    int dialog;
    int field;
    kit::ControlKind kind;
    const char* text;
  } cases[] = {
      {187, 1159, kit::ControlKind::progress, ""},
      {187, 1020, kit::ControlKind::text, ""},
      {188, 1159, kit::ControlKind::progress, ""},
      {188, 1020, kit::ControlKind::text, ""},
      {196, 1, kit::ControlKind::button, "OK"},
      {198, 1, kit::ControlKind::button, "OK"},
      {198, 1036, kit::ControlKind::check, "STOP"},
      {198, 1014, kit::ControlKind::text, "If the marking is incorrect. press"},
      {200, 1011, kit::ControlKind::text,
       "Setting the cell pairs for the calculation of the Chapman-Enskog parameter ."},
  };
  for (const Case& c : cases) {
    const kit::DialogResource* d = kit::find_dialog_resource(c.dialog);
    ASSERT_NE(d, nullptr) << c.dialog;
    const kit::ControlResource* found = nullptr;
    // If a number appeared twice the last match would win, but the parser stops on duplicate
    // control numbers, as the last test shows.
    for (const kit::ControlResource& k : d->controls)
      if (k.number == c.field) found = &k;
    ASSERT_NE(found, nullptr) << c.dialog << " " << c.field;
    EXPECT_EQ(found->kind, c.kind);
    EXPECT_EQ(found->text, c.text);
  }
  EXPECT_EQ(kit::find_dialog_resource(188)->caption, "Setting the Flowfield Geometry - Please Wait");
  EXPECT_EQ(kit::find_dialog_resource(196)->caption, "Geometry Error");
  EXPECT_EQ(kit::find_dialog_resource(198)->caption, "");
  EXPECT_EQ(kit::find_dialog_resource(198)->controls[0].colour, 0xFF0000);
  const std::string& notice = kit::find_dialog_resource(196)->controls[0].text;
  EXPECT_NE(notice.find("relarive to the surfaces.          Start again"), std::string::npos);
}

// The generated names stand for the numbers of the controls they name, in every dialog of a
// shared layout (the metres and the feet versions).
TEST(DialogResources, GeneratedNamesAreTheNamedControlsNumbers) {
  struct Case {
    int dialog;
    const char* space;
    const char* name;
    int number;
  } cases[] = {
      {113, "solid_wall", "temperature", dlg::solid_wall::temperature},
      {193, "solid_wall", "temperature", dlg::solid_wall::temperature},
      {194, "interaction", "outgas", dlg::interaction::outgas},
      {164, "reaction_probability", "reaction_18", dlg::reaction_probability::reaction_18},
      {120, "progress_log", "phase", dlg::progress_log::phase},
      {119, "point_values", "collision_time", dlg::point_values::collision_time},
      {206, "molecule_output_boundary", "records", dlg::molecule_output_boundary::records},
  };
  for (const Case& c : cases) {
    const kit::DialogResource* d = kit::find_dialog_resource(c.dialog);
    ASSERT_NE(d, nullptr) << c.dialog;
    // The dialog's name is the namespace under dlg that holds its controls' constants. 113 and 193
    // share solid_wall, so one constant must match the numbering of both.
    EXPECT_EQ(d->name, c.space) << c.dialog;
    const kit::ControlResource* found = nullptr;
    for (const kit::ControlResource& k : d->controls)
      if (k.name == c.name) found = &k;
    ASSERT_NE(found, nullptr) << c.dialog << " " << c.name;
    EXPECT_EQ(found->number, c.number) << c.dialog << " " << c.name;
  }
}

TEST(DialogResources, BadDefinitionsStopNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"text 1 0 0 1 1\n", "line 1: a statement before the first dialog"},
      {"dialog 5 10 10\nradio 1 0 0 1\n", "line 2: expected KIND NUMBER X Y W H"},
      {"dialog 5 10 10\nwidget 1 0 0 1 1\n", "unknown statement 'widget'"},
      {"dialog 5 10 10\ncheck 7 0 0 1 1 \"A\"\ncheck 7 0 0 1 1 \"B\"\n", "line 3: control 7 appears twice"},
      {"dialog 5 10 10\ntrack 7 0 0 1 1 range 9 1\n", "LO <= HI"},
      {"dialog 5 10 10 \"open\n", "closing quote"},
      {"dialog 5 0 10\n", "no positive size"},
      {"dialog 5 10 10\nitem \"x\"\n", "an item without a list"},
      {"dialog 5 10 10\nname Wall\n", "line 2: expected name NAME"},
      {"dialog 5 10 10\ntext -1 0 0 1 1 \"A\"\nname label\n", "line 3: a name for a label numbered -1"},
      {"dialog 5 10 10\nreal 7 0 0 1 1\nname t\nreal 8 0 0 1 1\nname t\n", "line 5: the name t appears twice"},
  };
  for (const Case& c : cases) {
    std::vector<kit::DialogResource> out;
    try {
      // Every text is invalid on one count. The parser must throw a ProgramStop whose reason names
      // the file passed in and the failing rule; accepting the text fails the test.
      kit::parse_dialog_resources(c.text, "bad.dlg", out);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ProgramStop& stop) {
      EXPECT_NE(stop.reason().find("bad.dlg"), std::string::npos) << stop.reason();
      EXPECT_NE(stop.reason().find(c.expected), std::string::npos) << stop.reason();
    }
  }
}

}  // namespace
