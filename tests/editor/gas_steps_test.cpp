// The editor's gas (retained, custom, built-in) and main stream, read back from KYBOD.SCR after a
// pass stops at the steps that follow them.
#include "editor/gas_steps.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/demo_cases.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "tests/editor/editor_session.hpp"

namespace {

// The passes of these tests end after the stream.
class GasStepsTest : public EditorSession {
 protected:
  void SetUp() override {
    EditorSession::SetUp();
    later_pass_steps() = [](EditorPass& pass) {
      composition_step(pass);
      stream_step(pass);
      stop_program(StopKind::error, "the test ends the pass after the stream");
    };
  }
};

// New data, metric, plane flow: the dialogs before the gas and the lines they write.
const std::string kNewMetricPlane = "dialog 102\ndialog 137\ndialog 192\ndialog 103\ndialog 105\n";
const std::vector<Item> kNewRegion = {I(3), I(8), I(30), I(0), R(-0.5f), R(0.5f), R(-0.5f), R(0.5f), R(1.0f), R(1.0f)};
// A modify pass over a plane data set, through the region with its presets.
const std::string kModifyPlane = "dialog 102\nradio 1006\ndialog 192\ndialog 103\ndialog 105\n";
const std::vector<Item> kOldRegion = {I(3), I(8), I(40), I(0), R(-1.0f), R(1.0f), R(-1.0f), R(1.0f), R(1.0f), R(1.0f)};

std::vector<Item> operator+(std::vector<Item> a, const std::vector<Item>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The stream block of new metric data in plane flow: every field 0, except 1.0 for one species.
std::vector<Item> new_stream(int species, bool vibration) {
  std::vector<Item> s = {R(0.0f), R(0.0f)};
  if (vibration) s.push_back(R(0.0f));
  for (int k = 0; k < 3; ++k) s.push_back(R(0.0f));
  for (int i = 0; i < species; ++i) s.push_back(R(species == 1 ? 1.0f : 0.0f));
  return s;
}

// A previous gas of every kind of item: a rotating species with the polynomial model and two
// modes, a monatomic one, a dissociation with a third-body table, a surface reaction; then its
// stream (vibrational temperature, three velocities, two fractions).
const std::vector<Item> kOldGas = {I(2),      I(2),        I(1),         I(1),     I(1),     R(3.0e-10f), R(273.0f),
                                   R(0.75f),  R(1.0f),     R(4.0e-26f),  I(2),     I(1),     R(10.0f),    R(0.5f),
                                   R(0.01f),  I(2),        R(2000.0f),   R(50.0f), R(-1.0f), R(1000.0f),  R(20.0f),
                                   R(100.0f), R(4.0e-10f), R(300.0f),    R(0.8f),  R(1.2f),  R(5.0e-26f), I(0),
                                   I(1),      I(1),        I(2),         I(2),     I(1),     R(1.0f),     R(1.0e-19f),
                                   R(0.5f),   R(-1.0f),    R(-1.0e-19f), R(2.0f),  R(3.0f),  I(2),        I(0),
                                   I(1),      I(0),        I(0),         I(0),     I(0),     I(0),        R(5.0e-19f)};
const std::vector<Item> kOldStream = {R(1.0e20f), R(300.0f), R(250.0f), R(1000.0f),
                                      R(10.0f),   R(20.0f),  R(0.25f),  R(0.75f)};

std::string joined(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::string s;
  for (size_t k = from; k < to; ++k) s += lines[k] + "\r\n";
  return s;
}

TEST_F(GasStepsTest, EachBuiltInGasWritesItsBlockAsTheDemonstrationDataSetsHoldIt) {
  struct Case {
    const char* gas;
    int radio;
    size_t block_lines;
    int species;
    bool vibration;
    std::vector<int> demo_cases;  // sharing the block; case 2 adds one surface reaction
  };
  const Case cases[] = {
      {"Ideal Air", 1023, 20, 2, false, {1, 7, 8}},   {"Argon", 1069, 10, 1, false, {5, 6}},
      {"Hard Sphere Gas", 1090, 10, 1, false, {}},    {"Real Air with Reactions", 1091, 303, 5, true, {2}},
      {"Martian Atmosphere", 1073, 688, 9, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gas);
    EXPECT_EQ(run_editor(kNewMetricPlane + "dialog 165\nradio " + std::to_string(c.radio) + "\ndialog 114\n"), 1);
    const std::vector<std::string> scr = text_lines(file("KYBOD.SCR"));
    ASSERT_EQ(scr.size(), 10 + c.block_lines + new_stream(c.species, c.vibration).size());
    const std::string block = joined(scr, 10, 10 + c.block_lines);
    EXPECT_EQ(joined(scr, 10 + c.block_lines, scr.size()), scratch_of(new_stream(c.species, c.vibration)));
    for (int k : c.demo_cases) {
      SCOPED_TRACE(k);
      run_demo_case(k, 0);
      std::string expected = block;
      if (k == 2) {
        // The same gas with its surface reaction count 1 in place of 0 (the line after the table
        // count); the surface reaction itself follows the block.
        std::vector<std::string> lines = text_lines(block);
        lines[4] = FreeFormatLine(int32_t{1}).text().substr(0, 12);
        expected = joined(lines, 0, lines.size());
      }
      EXPECT_NE(("\r\n" + file("KYBOD.DAT")).find("\r\n" + expected), std::string::npos);
    }
  }
  // The reaction gases: the table count follows the reaction count.
  EXPECT_EQ(GAS_SPECIES.MAX_VIB_MODES, 4);
  EXPECT_EQ(GAS_SPECIES.SPECIES_VIB_MODES(8), 4);
  EXPECT_EQ(REACTION_TABLES.NUM_THIRD_BODY_TABLES, 0);
  EXPECT_EQ(EDITOR_STATE.REACTION_VALUES(3, 40), 0.0018265f);
  EXPECT_EQ(EDITOR_STATE.REACTION_VALUES(3, 41), 0.0018266f);
}

TEST_F(GasStepsTest, ABuiltInGasReplacesEveryExtentAndItemOfThePreviousGas) {
  // Martian Atmosphere over the previous gas (two species, two modes, one reaction, one surface
  // reaction): every array takes the built-in extents and the block is that of new data.
  EXPECT_EQ(run_editor(kNewMetricPlane + "dialog 165\nradio 1073\ndialog 114\n"), 1);
  const std::string martian = file("KYBOD.SCR");
  write_file("KYBOD.DAT", scratch_of(kOldRegion + kOldGas + kOldStream));
  EXPECT_EQ(run_editor(kModifyPlane + "dialog 165\nradio 1073\ndialog 114\n"), 1);
  EXPECT_EQ(count_boxes("End of File"), 0);
  const GasSpecies& g = GAS_SPECIES;
  EXPECT_EQ(g.SPECIES_PROPS.extent(2), 9);
  EXPECT_EQ(g.VIB_RELAX_COEF.extent(2), 4);
  EXPECT_EQ(g.VIB_RELAX_COEF.extent(3), 9);
  EXPECT_EQ(EDITOR_STATE.REACTION_CODES.extent(2), 59);
  EXPECT_EQ(REACTION_TABLES.SURF_REACTION_IN.extent(2), 0);
  EXPECT_EQ(EDITOR_STATE.VER11_REALS.extent(2), 9);
  const std::vector<std::string> now = text_lines(file("KYBOD.SCR")), before = text_lines(martian);
  ASSERT_EQ(now.size(), 10 + 688 + 5 + 1 + 9 + 0u);
  EXPECT_EQ(joined(now, 10, 698), joined(before, 10, 698));
}

TEST_F(GasStepsTest, ABuiltInGasInAReviewAfterACustomGasWithReactionsKeepsNoneOfThem) {
  // A complete first pass with a custom gas (two species, one exchange reaction, one surface
  // reaction), then a review that chooses Ideal Air.
  later_pass_steps() = [](EditorPass& pass) {
    composition_step(pass);
    stream_step(pass);
    for (int32_t v : {0, 3, 3, 3, 3, 1, 0, 0, 1, 0}) pass.scratch.append(v);  // no surfaces, the rest
  };
  EXPECT_EQ(run_editor(kNewMetricPlane +
                       "dialog 165\ndialog 168\nint 1015 2\nint 1001 1\nint 1062 1\ndialog 169\n"
                       "dialog 169\ndialog 171\nradio 1023\ndialog 183\nint 1015 1\ndialog 114\n"
                       "dialog 115\nradio 1006\n"
                       "dialog 192\ndialog 103\ndialog 105\ndialog 165\nradio 1023\ndialog 114\ndialog 115\n"),
            -1);
  EXPECT_TRUE(kit::script_used_up());
  const std::vector<std::string> dat = text_lines(file("KYBOD.DAT"));
  ASSERT_GE(dat.size(), 14u);
  EXPECT_EQ(joined(dat, 10, 14), scratch_of({I(2), I(0), I(0), I(0)}));
  // Released at the end of the pass.
  EXPECT_FALSE(GAS_SPECIES.SPECIES_PROPS.allocated());
  EXPECT_FALSE(EDITOR_STATE.REACTION_CODES.allocated());
}

TEST_F(GasStepsTest, ACustomGasWritesWhatItsDialogsTake) {
  struct Case {
    const char* what;
    std::string script;  // from dialog 168 to the last gas dialog
    std::vector<Item> gas;
    std::vector<std::string> dialogs;  // the gas dialogs shown, in order, after 168
  };
  const std::string rotating = "real 1007 4e-10\nreal 1009 273\nreal 1008 0.75\nreal 1010 5e-26\nint 1015 2\n";
  const std::vector<Item> rotating_props = {R(4.0e-10f), R(273.0f), R(0.75f), R(1.0f), R(5.0e-26f), I(2)};
  const Case cases[] = {
      {"a species without rotation writes its five values and 0, whatever its other fields hold",
       "dialog 168\ndialog 169\nradio 1006\nreal 1083 3\ntext 1001 x\nreal 1007 4e-10\n",
       {I(1), I(0), I(0), I(0), R(4.0e-10f), R(0.0f), R(0.0f), R(1.0f), R(0.0f), I(0)},
       {"169"}},
      {"the fixed-value model reads only 1083; no modes: no mode count is read",
       "dialog 168\ndialog 169\n" + rotating + "real 1083 5\nreal 1085 7\nreal 1003 9\ntext 1001 x\n",
       std::vector<Item>{I(1), I(0), I(0), I(0)} + rotating_props + std::vector<Item>{I(0), R(5.0f)},
       {"169"}},
      {"the polynomial model, one mode",
       "dialog 168\nint 1046 1\ndialog 169\n" + rotating +
           "radio 1006\nreal 1083 5\nreal 1085 7\nreal 1003 9\nint 1001 1\ndialog 170\nreal 1007 2000\n"
           "real 1008 50\nreal 1009 -1\n",
       std::vector<Item>{I(1), I(1), I(0), I(0)} + rotating_props +
           std::vector<Item>{I(1), R(5.0f), R(7.0f), R(9.0f), I(1), R(2000.0f), R(50.0f), R(-1.0f)},
       {"169", "170"}},
      {"a recombination stores -1 whatever 1001 holds; an exchange takes 1065 and 1066",
       "dialog 168\nint 1001 2\ndialog 169\ndialog 171\nradio 1006\nint 1001 5\nint 1063 1\nint 1064 -1\n"
       "dialog 171\nradio 1023\nint 1002 8\nint 1062 9\nint 1065 1\nint 1066 1\nreal 1007 2e-19\n",
       {I(1), I(0), I(2),  I(0), I(0),    R(0.0f),     R(0.0f), R(0.0f), R(1.0f), R(0.0f), I(0),
        I(0), I(0), I(-1), I(1), I(-1),   R(0.0f),     R(0.0f), R(0.0f), R(0.0f), R(0.0f), I(0),
        I(0), I(0), I(1),  I(1), R(0.0f), R(2.0e-19f), R(0.0f), R(0.0f), R(0.0f)},
       {"169", "171", "171"}},
      {"two reactions, one table, three species: 171, 171, then 172 for each species",
       "dialog 168\nint 1015 3\nint 1001 2\nint 1002 1\ndialog 169\ndialog 169\ndialog 169\n"
       "dialog 171\nradio 1005\nint 1001 2\ndialog 171\nradio 1005\ndialog 172\nreal 1007 1\ndialog 172\n"
       "dialog 172\nreal 1007 3\n",
       {I(3),    I(0),    I(2),    I(1),    I(0),    R(0.0f), R(0.0f), R(0.0f), R(1.0f), R(0.0f), I(0), R(0.0f),
        R(0.0f), R(0.0f), R(1.0f), R(0.0f), I(0),    R(0.0f), R(0.0f), R(0.0f), R(1.0f), R(0.0f), I(0), I(0),
        I(0),    I(2),    I(0),    I(0),    R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f), I(0),    I(0), I(0),
        I(0),    I(0),    R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(1.0f), R(0.0f), R(3.0f)},
       {"169", "169", "169", "171", "171", "172", "172", "172"}},
      {"no reactions, two surface reactions: 183 twice and no table count, whatever was entered",
       "dialog 168\nint 1002 4\nint 1062 2\ndialog 169\ndialog 183\nint 1015 1\nint 1001 1\nint 1065 1\n"
       "real 1010 2e-19\ndialog 183\n",
       {I(1), I(0), I(0), I(2), R(0.0f),     R(0.0f), R(0.0f), R(1.0f), R(0.0f), I(0), I(1), I(0), I(1), I(0),
        I(0), I(0), I(0), I(1), R(2.0e-19f), I(0),    I(0),    I(0),    I(0),    I(0), I(0), I(0), I(0), R(0.0f)},
       {"169", "183", "183"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_editor(kNewMetricPlane + "dialog 165\n" + c.script + "dialog 114\n"), 1);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(count_boxes("Data Error"), 0);
    const int species = c.gas[0].n;
    EXPECT_EQ(file("KYBOD.SCR"), scratch_of(kNewRegion + c.gas + new_stream(species, c.gas[1].n > 0)));
    std::vector<std::string> shown;
    for (const std::string& l : calls_starting("dialog_load 1"))
      if (l != "dialog_load 102" && l != "dialog_load 165" && l != "dialog_load 168" && l != "dialog_load 114" &&
          l != "dialog_load 192" && l != "dialog_load 103" && l != "dialog_load 105" && l != "dialog_load 137")
        shown.push_back(l.substr(12));
    EXPECT_EQ(shown, c.dialogs);
  }
}

TEST_F(GasStepsTest, TheCustomDialogsCarryTheirTitles) {
  EXPECT_EQ(run_editor(kNewMetricPlane +
                       "dialog 165\ndialog 168\nint 1046 1\nint 1001 1\nint 1002 1\nint 1062 1\n"
                       "dialog 169\nint 1015 2\nint 1001 1\ndialog 170\ndialog 171\nradio 1023\ndialog 172\n"
                       "dialog 183\ndialog 114\n"),
            1);
  const std::vector<std::string> titles = calls_starting("dialog_put_string");
  const std::vector<std::string> expected = {
      "dialog_put_string 169 1020 \"  Definition of Species     1\"",
      "dialog_put_string 170 1020 \" Vib. mode    1 of Sp.     1\"",
      "dialog_put_string 171 1020 \"  Reaction     1\"",
      "dialog_put_string 172 1020 \" For species    1 in table     1\"",
      "dialog_put_string 183 1020 \"  Reaction     1\"",
  };
  EXPECT_EQ(titles, expected);
}

TEST_F(GasStepsTest, BadEntriesInTheGasDialogsShowDataErrorAndTheDialogAgain) {
  struct Case {
    const char* what;
    std::string script;  // dialog 168 to the last gas dialog, each bad entry answered
    std::vector<Item> gas;
  };
  const std::vector<Item> one_monatomic = {R(0.0f), R(0.0f), R(0.0f), R(1.0f), R(0.0f), I(0)};
  const Case cases[] = {
      {"no species", "dialog 168\nint 1015 0\nmessage 1\ndialog 168\nint 1015 1\ndialog 169\n",
       std::vector<Item>{I(1), I(0), I(0), I(0)} + one_monatomic},
      {"101 species", "dialog 168\nint 1015 101\nmessage 1\ndialog 168\nint 1015 1\ndialog 169\n",
       std::vector<Item>{I(1), I(0), I(0), I(0)} + one_monatomic},
      {"a negative count", "dialog 168\nint 1062 -1\nmessage 1\ndialog 168\nint 1062 0\ndialog 169\n",
       std::vector<Item>{I(1), I(0), I(0), I(0)} + one_monatomic},
      {"a count that is not a number", "dialog 168\ntext 1001 two\nmessage 1\ndialog 168\nint 1001 0\ndialog 169\n",
       std::vector<Item>{I(1), I(0), I(0), I(0)} + one_monatomic},
      {"more modes than the gas allows, kept as typed when shown again",
       "dialog 168\nint 1046 1\ndialog 169\nint 1015 2\nint 1001 2\nmessage 1\ndialog 169\nint 1001 0\n",
       {I(1), I(1), I(0), I(0), R(0.0f), R(0.0f), R(0.0f), R(1.0f), R(0.0f), I(2), I(0), R(0.0f), I(0)}},
      {"a reaction without a type, shown again with what was typed",
       "dialog 168\nint 1001 1\ndialog 169\ndialog 171\nint 1015 1\nmessage 1\ndialog 171\nradio 1005\n",
       std::vector<Item>{I(1), I(0), I(1), I(0), I(0)} + one_monatomic +
           std::vector<Item>{I(1), I(0), I(0), I(0), I(0), R(0.0f), R(0.0f), R(0.0f), R(0.0f), R(0.0f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_editor(kNewMetricPlane + "dialog 165\n" + c.script + "dialog 114\n"), 1);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(count_boxes("Data Error"), 1);
    EXPECT_EQ(file("KYBOD.SCR"), scratch_of(kNewRegion + c.gas + new_stream(1, c.gas[1].n > 0)));
  }
}

TEST_F(GasStepsTest, NewDataOpensOnCustomCompositionWithRetainDisabled) {
  // A user cannot choose it: the script's choice is refused.
  EXPECT_EQ(run_editor(kNewMetricPlane + "dialog 165\nradio 1005\n"), 1);
  EXPECT_TRUE(logged("disabled"));
  EXPECT_EQ(calls_starting("dialog_put_radio 165"), std::vector<std::string>{"dialog_put_radio 165 1006"});
  EXPECT_EQ(calls_starting("dialog_field_state 165"), std::vector<std::string>{"dialog_field_state 165 1005 0"});
}

TEST_F(GasStepsTest, RetainReproducesThePreviousGasAndStreamItemForItem) {
  // Also with 13 species: the thirteenth fraction, which no field shows, stays as it was.
  std::vector<Item> thirteen = {I(13), I(0), I(0), I(0)};
  std::vector<Item> thirteen_stream = {R(1.0e20f), R(300.0f), R(1000.0f), R(0.0f), R(0.0f)};
  for (int i = 1; i <= 13; ++i) {
    thirteen = thirteen + std::vector<Item>{R(4.0e-10f), R(273.0f), R(0.8f), R(1.0f), R(float(i) * 1.0e-26f), I(0)};
    thirteen_stream.push_back(R(float(i) / 64.0f));  // exact in the dialog's six digits
  }
  const std::vector<Item> gases[] = {kOldRegion + kOldGas + kOldStream, kOldRegion + thirteen + thirteen_stream};
  for (const std::vector<Item>& old : gases) {
    write_file("KYBOD.DAT", scratch_of(old));
    EXPECT_EQ(run_editor(kModifyPlane + "dialog 165\nradio 1005\ndialog 114\n"), 1);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(count_boxes("End of File"), 0);
    EXPECT_EQ(file("KYBOD.SCR"), scratch_of(old));
  }
  EXPECT_TRUE(logged("FRACTION OF SPECIES          13"));
  // New data: the thirteenth fraction is 0.
  std::string script = kNewMetricPlane + "dialog 165\ndialog 168\nint 1015 13\n";
  for (int i = 0; i < 13; ++i) script += "dialog 169\n";
  EXPECT_EQ(run_editor(script + "dialog 114\nreal 1095 0.5\n"), 1);
  const std::vector<std::string> scr = text_lines(file("KYBOD.SCR"));
  ASSERT_EQ(scr.size(), 10 + 4 + 13 * 6 + 5 + 13u);
  EXPECT_EQ(scr[scr.size() - 2], text_lines(scratch_of({R(0.5f)}))[0]);
  EXPECT_EQ(scr.back(), text_lines(scratch_of({R(0.0f)}))[0]);
}

TEST_F(GasStepsTest, ACustomGasInAModifyPassOffersThePreviousValuesWhereTheyExist) {
  // Three species where there were two; species 2, monatomic before, now rotates with a mode.
  write_file("KYBOD.DAT", scratch_of(kOldRegion + kOldGas + kOldStream));
  EXPECT_EQ(
      run_editor(kModifyPlane + "dialog 165\nradio 1006\ndialog 168\nint 1015 3\nint 1001 0\ndialog 169\ndialog 170\n"
                                "dialog 170\ndialog 169\nint 1015 2\nint 1001 1\ndialog 170\ndialog 169\ndialog 183\n"
                                "dialog 114\n"),
      1);
  EXPECT_TRUE(kit::script_used_up());
  // Every field the script leaves alone is written as the dialog offered it. The counts: species
  // and reactions entered, the previous modes and surface reactions.
  const std::vector<Item> counts = {I(3), I(2), I(0), I(1)};
  // Species 1 as it was, its two modes included.
  const std::vector<Item> species_1(kOldGas.begin() + 5, kOldGas.begin() + 22);
  // Species 2: its previous properties; rotating now, with the dialog's fixed model and
  // coefficient, and one mode with the dialog's zeros (it had no mode to offer).
  const std::vector<Item> species_2 = {R(4.0e-10f), R(300.0f), R(0.8f), R(1.2f), R(5.0e-26f), I(2),
                                       I(0),        R(0.0f),   I(1),    R(0.0f), R(0.0f),     R(0.0f)};
  // Species 3, new: the dialog's values.
  const std::vector<Item> species_3 = {R(0.0f), R(0.0f), R(0.0f), R(1.0f), R(0.0f), I(0)};
  // The previous surface reaction.
  const std::vector<Item> surface = std::vector<Item>(kOldGas.end() - 9, kOldGas.end());
  const std::vector<Item> gas = counts + species_1 + species_2 + species_3 + surface;
  const std::vector<std::string> scr = text_lines(file("KYBOD.SCR"));
  ASSERT_GE(scr.size(), 10 + gas.size());
  EXPECT_EQ(joined(scr, 10, 10 + gas.size()), scratch_of(gas));
}

TEST_F(GasStepsTest, AnEndOfThePreviousDataSetBeforeItsGasTurnsRetainIntoACustomGas) {
  write_file("KYBOD.DAT", scratch_of(kOldRegion));
  EXPECT_EQ(run_editor(kModifyPlane + "dialog 165\nradio 1005\nmessage 1\nmessage 1\nmessage 1\nmessage 1\n"
                                      "dialog 168\ndialog 169\nreal 1010 1e-26\ndialog 114\n"),
            1);
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_EQ(count_boxes("End of File"), 4);
  EXPECT_TRUE(calls_starting("dialog_put_int 168").empty());
  EXPECT_EQ(file("KYBOD.SCR"), scratch_of(kOldRegion +
                                          std::vector<Item>{I(1), I(0), I(0), I(0), R(0.0f), R(0.0f), R(0.0f), R(1.0f),
                                                            R(1.0e-26f), I(0)} +
                                          new_stream(1, false)));
}

TEST_F(GasStepsTest, TheStreamDialogFollowsTheUnitsTheFlowAndTheGas) {
  // One species (Argon): metric shows 1.0 in field 1 and disables fields 2 to 12 and their
  // labels; US shows 0.0000 there and disables no fraction field.
  EXPECT_EQ(run_editor(kNewMetricPlane + "dialog 165\nradio 1069\ndialog 114\n"), 1);
  EXPECT_EQ(text_lines(file("KYBOD.SCR")).back(), text_lines(scratch_of({R(1.0f)}))[0]);  // the fraction shown
  EXPECT_EQ(calls_starting("dialog_field_state 114").size(), 2u + 22u);  // vibration and label, 11 fields and labels
  EXPECT_EQ(calls_starting("dialog_field_state 114 1095 0").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_field_state 114 1078 0").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_field_state 114 1017 0").size(), 1u);

  fresh();
  RUN_STATE.INPUT_UNITS = 2;
  EXPECT_EQ(run_editor("dialog 102\ndialog 137\nradio 1006\ndialog 192\ndialog 103\nradio 1006\ndialog 101\n"
                       "dialog 149\ndialog 165\nradio 1069\ndialog 146\nreal 1009 80.6\nreal 1007 1\nreal 1010 1\n",
                       false),
            1);
  EXPECT_EQ(calls_starting("dialog_field_state 146"), std::vector<std::string>{"dialog_field_state 146 1008 0"});
  // Axially symmetric: the x velocity only, in m/s; 80.6 F is 300 K; the fraction as shown, 0.
  const std::vector<std::string> scr = text_lines(file("KYBOD.SCR"));
  ASSERT_EQ(scr.size(), 11 + 10 + 4u);
  EXPECT_EQ(joined(scr, 21, 25), scratch_of({R(1.0f / 0.02831685f), R(300.0f), R(0.3048f), R(0.0f)}));
}

TEST_F(GasStepsTest, AModifyPassReadsThePreviousStreamInItsOwnShape) {
  struct Case {
    const char* what;
    int units;
    std::string script;  // flow type, region, gas, stream
    std::vector<std::string> presets;
  };
  const Case cases[] = {
      {"US, plane: 300 K shows as 80.6 F, the velocities in ft/s",
       2,
       "dialog 103\ndialog 149\ndialog 165\nradio 1005\ndialog 146\n",
       {"dialog_put_real 146 1010 \"(G12.6)\" \"0.283168E+19\"", "dialog_put_real 146 1009 \"(G12.6)\" \"80.6000    \"",
        "dialog_put_real 146 1104 \"(G12.6)\" \"-9.39999    \"", "dialog_put_real 146 1007 \"(G12.6)\" \"3280.84    \"",
        "dialog_put_real 146 1008 \"(G12.6)\" \"32.8084    \"", "dialog_put_real 146 1105 \"(G12.6)\" \"65.6168    \"",
        "dialog_put_real 146 1077 \"(G12.6)\" \"0.250000    \"",
        "dialog_put_real 146 1078 \"(G12.6)\" \"0.750000    \""}},
      {"now axially symmetric and Argon: read in the previous shape, no y, z or vibration preset",
       1,
       "dialog 103\nradio 1006\ndialog 101\ndialog 105\ndialog 165\nradio 1069\ndialog 114\n",
       {"dialog_put_real 114 1010 \"(G12.6)\" \"0.100000E+21\"", "dialog_put_real 114 1009 \"(G12.6)\" \"300.000    \"",
        "dialog_put_real 114 1007 \"(G12.6)\" \"1000.00    \"", "dialog_put_real 114 1077 \"(G12.6)\" \"0.250000    \"",
        "dialog_put_real 114 1077 \"(G12.6)\" \"1.00000    \""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("KYBOD.DAT", scratch_of(kOldRegion + kOldGas + kOldStream + std::vector<Item>{I(7)}));
    fresh();
    RUN_STATE.INPUT_UNITS = c.units;
    // The previous data set then stands at its number of surfaces.
    later_pass_steps() = [](EditorPass& pass) {
      composition_step(pass);
      stream_step(pass);
      int32_t surfaces = 0;
      pass.old.read("NUMBER OF SURFACES", surfaces);
      EXPECT_EQ(surfaces, 7);
      stop_program(StopKind::error, "test ends the pass");
    };
    EXPECT_EQ(run_editor("dialog 102\nradio 1006\ndialog 192\n" + c.script, false), 1);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(count_boxes("End of File"), 0);
    std::vector<std::string> presets;
    for (const std::string& l : calls_starting("dialog_put_real 1"))
      if (l.rfind("dialog_put_real 114", 0) == 0 || l.rfind("dialog_put_real 146", 0) == 0) presets.push_back(l);
    EXPECT_EQ(presets, c.presets);
  }
}

}  // namespace
