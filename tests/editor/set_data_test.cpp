// The editor's frame and its first steps: mode, units, work files, region, review.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/editor_session.hpp"

namespace {

using SetDataTest = EditorSession;

// Only another name for scratch_of, so expected files are built from the same items and line
// format the editor writes.
std::string lines_text(const std::vector<Item>& items) { return scratch_of(items); }

// The rest of a plane data set of one monatomic species, no surfaces, standard parameters,
// appended by the steps after the region in place of the steps still to come.
void rest_of_plane_case(EditorPass& pass) {
  // Counts first: one species and zeros for the modes, reactions and surface reactions, then the
  // species' five properties and a 0 for no rotation.
  for (int32_t v : {1, 0, 0, 0}) pass.scratch.append(v);
  for (float v : {4.17e-10f, 273.0f, 0.81f, 1.0f, 6.63e-26f}) pass.scratch.append(v);
  pass.scratch.append(int32_t{0});
  // The stream: density, temperature, three velocities and the one species' fraction of 1.0.
  for (float v : {1.0e20f, 300.0f, 1000.0f, 0.0f, 0.0f, 1.0f}) pass.scratch.append(v);
  // The leading 0 is the surface count, which is why a complete pass later leaves KYBOD.DAT equal
  // to KYBOD.SCR with nothing inserted.
  for (int32_t v : {0, 3, 3, 3, 3, 1, 0, 0, 1, 0}) pass.scratch.append(v);
}

// Choosing 1023 in dialog 102 ends the editor with -1 after that one dialog, and all three work
// files must keep their bytes.
TEST_F(SetDataTest, NewRunWithExistingDataShowsOnlyItsDialogAndTouchesNoFile) {
  write_file("KYBOD.DAT", "data\r\n");
  write_file("KYBOD.SCR", "scratch\r\n");
  write_file("KYBOD.OLD", "old\r\n");
  EXPECT_EQ(run_editor("dialog 102\nradio 1023\n"), -1);
  EXPECT_EQ(calls_starting("dialog_load"), std::vector<std::string>{"dialog_load 102"});
  EXPECT_EQ(calls_starting("dialog_show_modal"), std::vector<std::string>{"dialog_show_modal 102 100 100 1005 -> 1"});
  EXPECT_EQ(file("KYBOD.DAT"), "data\r\n");
  EXPECT_EQ(file("KYBOD.SCR"), "scratch\r\n");
  EXPECT_EQ(file("KYBOD.OLD"), "old\r\n");
}

// Modify with no KYBOD.DAT: the one Copy Error box is answered with 1, the run returns 1, and
// neither file is created.
TEST_F(SetDataTest, ModifyWithoutADataSetFileShowsCopyErrorAndStops) {
  EXPECT_EQ(run_editor("dialog 102\nradio 1006\nmessage 1\n"), 1);
  EXPECT_EQ(calls_starting("message_box"),
            std::vector<std::string>{"message_box 0 1 0 \"Copy Error\" \"No Existing Data File    2\" -> 1"});
  EXPECT_EQ(calls_starting("dialog_load"), std::vector<std::string>{"dialog_load 102"});
  EXPECT_FALSE(exists("KYBOD.SCR"));
  EXPECT_FALSE(exists("KYBOD.DAT"));
}

// The script starts at dialog 137 because each test puts dialog 102 in front of it.
struct FirstSteps {
  const char* what;
  const char* script;  // from dialog 137 on
  std::vector<Item> scratch;
};

TEST_F(SetDataTest, NewDataAppendsTheFirstStepsAndStopsBeforeTheGasLeavingTheDataSetFile) {
  // Plane writes ten items; axially symmetric adds a weighting item after the flow type and forces
  // minimum y to 0; the US case's -0.1524 is -0.5 ft, the dialog's own preset stored in metres.
  const FirstSteps cases[] = {
      {"metric plane",
       "dialog 137\ndialog 192\ndialog 103\ndialog 105\n",
       {I(3), I(8), I(30), I(0), R(-0.5f), R(0.5f), R(-0.5f), R(0.5f), R(1.0f), R(1.0f)}},
      {"metric axially symmetric with weighting: minimum y 0",
       "dialog 137\ndialog 192\nint 1015 200\ndialog 103\nradio 1006\ndialog 101\nradio 1006\ndialog 105\n",
       {I(3), I(8), I(200), I(1), I(1), R(-0.5f), R(0.5f), R(0.0f), R(0.5f), R(1.0f), R(1.0f)}},
      {"US axially symmetric: the dialog's own values in feet",
       "dialog 137\nradio 1006\ndialog 192\ndialog 103\nradio 1006\ndialog 101\ndialog 149\n",
       {I(3), I(8), I(30), I(1), I(0), R(-0.1524f), R(0.1524f), R(-0.1524f), R(0.1524f), R(1.0f), R(1.0f)}},
      {"a field that is not a number: Data Error, the dialog again with what was typed",
       "dialog 137\ndialog 192\ndialog 103\ndialog 105\ntext 1007 abc\nreal 1010 2.0\nmessage 1\ndialog 105\n"
       "real 1007 -1.0\n",
       {I(3), I(8), I(30), I(0), R(-1.0f), R(0.5f), R(-0.5f), R(2.0f), R(1.0f), R(1.0f)}},
  };
  for (const FirstSteps& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("KYBOD.DAT", "data\r\n");
    // The later steps stop the pass right after the region, so the scratch file holds only the
    // first steps and the data set file is never replaced.
    later_pass_steps() = [](EditorPass&) { stop_program(StopKind::error, "the test ends the pass here"); };
    EXPECT_EQ(run_editor(std::string("dialog 102\n") + c.script), 1);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(file("KYBOD.SCR"), lines_text(c.scratch));
    EXPECT_EQ(file("KYBOD.DAT"), "data\r\n");
    EXPECT_FALSE(exists("KYBOD.OLD"));
    // Every modal dialog is shown at position 100 100.
    for (const std::string& l : calls_starting("dialog_show_modal"))
      EXPECT_NE(l.find(" 100 100 "), std::string::npos) << l;
  }
  // The Data Error names the field.
  EXPECT_EQ(count_boxes("Data Error"), 1);
}

// An empty data set meets its end on each of four reads; after the four boxes the pass goes on as
// new data, mode 1, with the new-data presets such as count 30, and the empty file stays empty.
TEST_F(SetDataTest, AnEmptyPreviousDataSetGivesFourEndOfFileBoxesThenNewData) {
  write_file("KYBOD.DAT", "");
  EXPECT_EQ(run_editor("dialog 102\nradio 1006\nmessage 1\nmessage 1\nmessage 1\nmessage 1\n"
                       "dialog 192\ndialog 103\ndialog 105\n"),
            1);
  EXPECT_EQ(count_boxes("End of File"), 4);
  EXPECT_EQ(EDITOR_STATE.EDIT_MODE, 1);
  EXPECT_EQ(file("KYBOD.SCR"),
            lines_text({I(3), I(8), I(30), I(0), R(-0.5f), R(0.5f), R(-0.5f), R(0.5f), R(1.0f), R(1.0f)}));
  EXPECT_EQ(file("KYBOD.DAT"), "");
}

// The data set stops after minimum and maximum x, so the minimum and maximum y reads and the two
// reads after them each give one End of File box.
TEST_F(SetDataTest, APreviousDataSetEndingInsideTheRegionShowsOneBoxPerRemainingRead) {
  // Version 3.8, plane: minimum and maximum x, then the end; four reads remain.
  write_file("KYBOD.DAT", lines_text({I(3), I(8), I(50), I(0), R(-1.0f), R(2.0f)}));
  EXPECT_EQ(run_editor("dialog 102\nradio 1006\ndialog 192\ndialog 103\nmessage 1\nmessage 1\nmessage 1\nmessage 1\n"
                       "dialog 105\n"),
            1);
  EXPECT_EQ(count_boxes("End of File"), 4);
  // The items whose read met the end keep what they held: zero in a fresh program.
  EXPECT_EQ(file("KYBOD.SCR"),
            lines_text({I(3), I(8), I(50), I(0), R(-1.0f), R(2.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f)}));
}

// Each case's previous data set ends with a 7 after the region, so reading exactly its own items
// leaves the reader at that 7.
TEST_F(SetDataTest, ModifyReadsThePreviousDataSetInItsOwnGrammar) {
  struct Case {
    const char* what;
    std::vector<Item> old;
    const char* script;
    std::vector<Item> scratch;
  };
  const Case cases[] = {
      {"previous axially symmetric with weighting, now plane: the weighting is read and dropped",
       {I(3), I(8), I(40), I(1), I(1), R(-1.0f), R(1.0f), R(0.0f), R(0.25f), R(0.75f), R(3.0f), I(7)},
       "dialog 192\ndialog 103\nradio 1005\ndialog 105\n",
       {I(3), I(8), I(40), I(0), R(-1.0f), R(1.0f), R(0.0f), R(0.25f), R(0.75f), R(3.0f)}},
      {"previous plane, now axially symmetric: nothing read for the weighting, none offered",
       {I(3), I(8), I(40), I(0), R(-1.0f), R(1.0f), R(0.0f), R(2.0f), R(0.5f), R(4.0f), I(7)},
       "dialog 192\ndialog 103\nradio 1006\ndialog 101\ndialog 105\n",
       {I(3), I(8), I(40), I(1), I(0), R(-1.0f), R(1.0f), R(0.0f), R(2.0f), R(0.5f), R(4.0f)}},
      {"version 3.1: no density ratio, 1.0 offered",
       {I(3), I(1), I(40), I(0), R(-1.0f), R(1.0f), R(-2.0f), R(2.0f), R(0.5f), I(7)},
       "dialog 192\ndialog 103\ndialog 105\n",
       {I(3), I(8), I(40), I(0), R(-1.0f), R(1.0f), R(-2.0f), R(2.0f), R(0.5f), R(1.0f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("KYBOD.DAT", scratch_of(c.old));
    // The previous data set then stands at its species count, 7 in both.
    later_pass_steps() = [](EditorPass& pass) {
      int32_t species = 0;
      pass.old.read("NUMBER OF SPECIES", species);
      EXPECT_EQ(species, 7);
      stop_program(StopKind::error, "test ends the pass");
    };
    // KYBOD.OLD must hold the previous data set unchanged, while the scratch file is written in
    // the current grammar.
    EXPECT_EQ(run_editor(std::string("dialog 102\nradio 1006\n") + c.script), 1);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(count_boxes("End of File"), 0);
    EXPECT_EQ(file("KYBOD.SCR"), scratch_of(c.scratch));
    EXPECT_EQ(file("KYBOD.OLD"), scratch_of(c.old));
  }
}

// The previous region is 0.3048 to 0.6096 m in x and -0.3048 to 0 m in y, with 0.5 and 2.0 after
// it.
TEST_F(SetDataTest, InUsUnitsTheRegionIsPresetInFeetAndStoredInMetres) {
  write_file("KYBOD.DAT", scratch_of({I(3), I(8), I(40), I(0), R(0.3048f), R(0.6096f), R(-0.3048f), R(0.0f), R(0.5f),
                                      R(2.0f), I(7)}));
  fresh();
  RUN_STATE.INPUT_UNITS = 2;
  later_pass_steps() = [](EditorPass&) { stop_program(StopKind::error, "test ends the pass"); };
  EXPECT_EQ(run_editor("dialog 102\nradio 1006\ndialog 192\ndialog 103\ndialog 149\nreal 1010 1.0\n", false), 1);
  // The x limits show in feet, 0.3048 m as 1 and 0.6096 m as 2, while the 0.5 after the region is
  // not converted.
  EXPECT_EQ(calls_starting("dialog_put_real 149 1007 \"(G12.6)\" \"1.00000").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_put_real 149 1008 \"(G12.6)\" \"2.00000").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_put_real 149 1077 \"(G12.6)\" \"0.500000").size(), 1u);
  // Field 1010 typed as 1.0 ft becomes maximum y 0.3048 m; the untouched fields keep their metre
  // values.
  EXPECT_EQ(file("KYBOD.SCR"),
            scratch_of({I(3), I(8), I(40), I(0), R(0.3048f), R(0.6096f), R(-0.3048f), R(0.3048f), R(0.5f), R(2.0f)}));
}

TEST_F(SetDataTest, ACompletePassWritesTheDataSetAndAReviewRunsAModifyPass) {
  write_file("KYBOD.DAT", "data\r\n");
  later_pass_steps() = rest_of_plane_case;
  // The first pass sets count 60 and maximum x 3.0 and completes with dialog 115, where radio 1006
  // starts a review as a modify pass that completes too, so the run returns -1.
  EXPECT_EQ(run_editor("dialog 102\ndialog 137\ndialog 192\nint 1015 60\ndialog 103\ndialog 105\nreal 1008 3.0\n"
                       "dialog 115\nradio 1006\n"
                       "dialog 192\ndialog 103\ndialog 105\ndialog 115\n"),
            -1);
  EXPECT_TRUE(kit::script_used_up());
  // After the review, KYBOD.OLD holds the first pass's data set, and the review wrote the same
  // items again.
  const std::string first = file("KYBOD.OLD");  // the data set of the first pass
  EXPECT_EQ(file("KYBOD.DAT"), first);
  EXPECT_EQ(file("KYBOD.DAT"), file("KYBOD.SCR"));  // no surfaces: nothing inserted
  const std::vector<std::string> dat = text_lines(first);
  ASSERT_GE(dat.size(), 10u);
  // Integers take a twelve-character field and reals a fifteen-character one, as 60 and 3.0 show.
  EXPECT_EQ(dat[2], "          60");
  EXPECT_EQ(dat[5], "   3.000000    ");
  // The review preset every dialog from the first pass; 102 and 137 were not shown again.
  EXPECT_EQ(calls_starting("dialog_load 102").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_load 137").size(), 1u);
  // 60 is put into dialog 192 only in the review, since the first pass showed its preset.
  EXPECT_EQ(calls_starting("dialog_put_int 192 1015 60").size(), 1u);
  EXPECT_FALSE(calls_starting("set_colour 223").empty());
  EXPECT_FALSE(calls_starting("clear_window").empty());
  EXPECT_EQ(EDITOR_STATE.EDIT_MODE, 2);
}

TEST_F(SetDataTest, ANewDataPassMakesNoPreviousDataSetFile) {
  write_file("KYBOD.DAT", "data\r\n");
  later_pass_steps() = rest_of_plane_case;
  // Without a review the data set file is replaced and no previous data set file is made.
  EXPECT_EQ(run_editor("dialog 102\ndialog 137\ndialog 192\ndialog 103\ndialog 105\ndialog 115\n"), -1);
  EXPECT_FALSE(exists("KYBOD.OLD"));
  EXPECT_NE(file("KYBOD.DAT"), "data\r\n");
}

TEST_F(SetDataTest, APassStoppedAtAnyDialogLeavesTheDataSetFile) {
  const std::vector<Item> old = {I(3), I(8), I(40), I(0), R(-1.0f), R(1.0f), R(-2.0f), R(2.0f), R(0.5f), R(1.0f)};
  const std::string steps[] = {"dialog 102\nradio 1006\n", "dialog 192\n", "dialog 103\n", "dialog 105\n"};
  // With 0 to 3 steps the script ends before the region is done, so the run returns 1; with 0 the
  // script is empty. Each time KYBOD.DAT must be unchanged.
  for (size_t used = 0; used < 4; ++used) {
    SCOPED_TRACE(used);
    write_file("KYBOD.DAT", scratch_of(old));
    later_pass_steps() = rest_of_plane_case;
    std::string script;
    for (size_t k = 0; k < used; ++k) script += steps[k];
    EXPECT_EQ(run_editor(script), 1);
    EXPECT_EQ(file("KYBOD.DAT"), scratch_of(old));
  }
}

}  // namespace
