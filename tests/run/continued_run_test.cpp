// Continued runs of the plane uniform stream (examples/uniform_stream.dat: argon at 1E20 m^-3,
// 300 K, 1000 m/s in a 40 m square with stream sides, about 24,000 molecules): a new run goes
// through two output intervals and is closed, then KYBO starts again in the same directory and
// continues it, with the run options or with adapted cells.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "core/molecule_record.hpp"
#include "core/veldis.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "kit/dialogs.hpp"
#include "run/quality_advice.hpp"
#include "run/restart_reader.hpp"
#include "run/restart_writer.hpp"
#include "run/run_options.hpp"
#include "tests/run/kybo_session.hpp"

namespace {

// The number that follows `name` on the first line of the log that starts with it.
double value_after(const std::vector<std::string>& log, const std::string& name, size_t from = 0) {
  for (size_t i = from; i < log.size(); ++i)
    if (log[i].rfind(" " + name, 0) == 0) return std::stod(log[i].substr(name.size() + 1));
  ADD_FAILURE() << name;
  return 0.0;
}

size_t count_with(const std::vector<std::string>& lines, const std::string& text) {
  size_t k = 0;
  for (const std::string& l : lines) k += l.find(text) != std::string::npos;
  return k;
}

// The molecule number of a line of FHIST.TXT.
int32_t history_nm(const std::string& line) { return std::stoi(line.substr(23, 9)); }

class ContinuedRun : public KyboSession {
 protected:
  // What the new run left: its last restart set was written at its last output interval.
  struct Earlier {
    double last_output_time = 0.0;  // flow time of the step of the last output interval, s
    double dtm = 0.0;               // time step after it, s
    int32_t nm = 0;                 // molecules then
    float fnum = 0.0f;
    int32_t adaptions = 0;
    std::string history;
    std::vector<std::string> flow_lines;
  };

  Earlier start_new_run() {
    std::filesystem::copy_file(std::filesystem::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat", "KYBOD.DAT");
    EXPECT_EQ(
        run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kTecplotOn + "dialog 199\nclose 1200\n",
                 1280, false),
        0);
    EXPECT_EQ(RUN_STATE.OUTPUT_INTERVAL_COUNT, 2);
    Earlier e;
    const std::vector<std::string> log = diag_lines();
    size_t output = 0;
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i].find("Generating files for output interval") != std::string::npos) output = i;
    for (size_t i = output; i-- > 0;)
      if (log[i].rfind(" TIME", 0) == 0) {
        e.last_output_time = std::stod(log[i].substr(5));
        break;
      }
    e.dtm = RUN_STATE.DTM / DATA_SET.SCALE_FACTOR;
    e.history = file("FHIST.TXT");
    e.nm = history_nm(text_lines(e.history).back());
    e.fnum = MOLECULES.FNUM;
    e.adaptions = CELLS.ADAPTION_COUNT;
    e.flow_lines = text_lines(file("KYBFF.DAT"));
    return e;
  }

  // The restart set read in-process, as a new start of the program would find it, with the
  // kit answering from `script`.
  void restore(const std::string& script) {
    reset_process_state();
    kit::load_script_text(script, "continued run script");
    ASSERT_TRUE(diag_log().open("DIAG.TXT"));
    READ_RESTART();
  }

  // Runs `body`; true when it ended in a stop of the program.
  static bool stops(void (*body)()) {
    try {
      body();
    } catch (const ProgramStop&) {
      return true;
    }
    return false;
  }
};

// Choice 1 with the options as offered: the run goes on from the last set, a step of the
// restored time step after the last output interval, appends to the history and writes the
// flowfield file as before; the set it writes is read by the next start.
TEST_F(ContinuedRun, ContinuesFromTheLastSetAndWritesTheNextOne) {
  const Earlier e = start_new_run();

  ASSERT_EQ(run_kybo("dialog 116\nradio 1069\ndialog 167\n" + kTecplotOn + "close 1200\n", 1280, false), 0);
  const std::vector<std::string> log = diag_lines();
  EXPECT_TRUE(has_line_with(log, FreeFormatLine("NM at restart", e.nm).lines()[0])) << e.nm;
  EXPECT_NEAR(value_after(log, "TIME"), e.last_output_time + e.dtm, 1e-9 * e.last_output_time);
  EXPECT_EQ(RUN_STATE.IDTM, 50);
  EXPECT_EQ(RUN_STATE.NONEQ_PARAMETER, 1);

  // The history grows by one line per output interval of this run, after the earlier lines.
  const std::string history = file("FHIST.TXT");
  EXPECT_EQ(history.rfind(e.history, 0), 0u);
  const size_t outputs = count_with(log, "Generating files for output interval");
  EXPECT_EQ(outputs, 2u);
  EXPECT_EQ(text_lines(history).size(), text_lines(e.history).size() + outputs);
  // The flowfield file has the same variables and zone.
  const std::vector<std::string> flow = text_lines(file("KYBFF.DAT"));
  ASSERT_EQ(flow.size(), e.flow_lines.size());
  EXPECT_EQ(flow[0], e.flow_lines[0]);
  EXPECT_EQ(flow[1], e.flow_lines[1]);

  // The next start reads the set that this run wrote last.
  ASSERT_EQ(run_kybo("dialog 116\nradio 1069\ndialog 167\nclose 1\n", 1280, false), 0);
  EXPECT_TRUE(
      has_line_with(diag_lines(), FreeFormatLine("NM at restart", history_nm(text_lines(history).back())).lines()[0]));
}

// Choice 1 with every option: a new sample, density and molecule number doubled (FNUM stays),
// a molecule output file of every leaving molecule, velocity sampling (dialog 203 comes back for
// a point beyond the flow and for a sample size of 0), the entry boundaries adapted and the
// Chapman-Enskog measure.
TEST_F(ContinuedRun, EveryRunOption) {
  const Earlier e = start_new_run();
  const std::string script =
      "dialog 116\nradio 1069\n"
      "dialog 167\nradio 1006\nreal 1007 2\nreal 1008 2\ncheck 1037 1\ncheck 1038 1\ncheck 1036 1\nradio 1073\n"
      "dialog 205\nradio 1006\n"
      "dialog 206\nradio 1073\nint 1015 10\nint 1046 3\n"
      "dialog 203\nreal 1007 100\nreal 1008 2\nint 1015 40\n"
      "dialog 203\nreal 1007 1\nreal 1008 2\nint 1015 0\n"
      "dialog 203\nreal 1007 1\nreal 1008 2\nint 1015 40\n"
      "message 1\n"
      "close 60\n";
  ASSERT_EQ(run_kybo(script, 1280, true), 0);
  EXPECT_TRUE(kit::script_used_up());
  const std::vector<std::string> log = diag_lines();

  const std::vector<std::string> boxes = calls_starting("message_box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Molecules Duplicated"), std::string::npos);
  EXPECT_NE(boxes[0].find("Sampling should be reset again later"), std::string::npos);
  EXPECT_EQ(DATA_SET.FND, 2.0e20f);
  EXPECT_FLOAT_EQ(MOLECULES.FNUM, e.fnum);
  // Every molecule got one copy before the first step; a step changes the number by the
  // molecules crossing the sides, about 1 % of them.
  for (const std::string& l : log)
    if (l.rfind(" TIME", 0) == 0) {
      const int32_t nm = std::stoi(l.substr(l.find(" NM") + 3));
      EXPECT_NEAR(nm, 2 * e.nm, 0.05 * e.nm);
      break;
    }
  // The sample that the run ends with began at the restart: at most one per 11 steps.
  EXPECT_LE(SAMPLES.SAMPLE_COUNT, 60 / 11 + 1);
  EXPECT_GE(SAMPLES.SAMPLE_COUNT, 1);

  // Velocity sampling in the cell of (1 m, 2 m): 40 lines, then the file is closed.
  int32_t cell = 0;
  const float sf = DATA_SET.SCALE_FACTOR;
  FIND_SAMPLING_CELL(cell, 1.0f * sf, 2.0f * sf);
  EXPECT_TRUE(has_line_with(log, FreeFormatLine("The molecular velocities will be sampled in cell", cell).lines()[0]));
  EXPECT_TRUE(has_line_with(
      log, FreeFormatLine("This cell is located at", CELLS.CELL(CELL_X, cell) / sf, CELLS.CELL(CELL_Y, cell) / sf)
               .lines()[0]));
  EXPECT_EQ(text_lines(file("VELDIS.TXT")).size(), 40u);
  EXPECT_EQ(RUN_STATE.VELDIS_CELL, 0);

  // The molecule output file: three records of ten molecules, complete.
  EXPECT_EQ(std::filesystem::file_size("DSMOF.DAT"),
            static_cast<uintmax_t>(3 * 4 * molecule_record_length(10, MOLECULES.PV_DIM, GAS_SPECIES.MAX_VIB_MODES)));
  EXPECT_EQ(MOLECULES.MOF_ACTIVE, 0);

  EXPECT_EQ(count_with(log, "Adapting entry intervals"), 1u);
  EXPECT_EQ(RUN_STATE.ENTRY_ADAPTION_COUNT, 1);
  EXPECT_EQ(count_with(log, "Number of cell pairs"), 1u);
  EXPECT_GT(CELLS.NPAIR, 0);
  EXPECT_EQ(RUN_STATE.NONEQ_PARAMETER, 5);
}

// Choice 2: both cell networks adapted to the sample (dialog 195, its map, dialog 144, its map,
// the closing box), every cell at the middle of its rectangle (a plane flow without bodies needs
// no retry), every collision cell in a sampling cell, the time-step setting 50, the first
// measure and an empty sample; the history is kept.
TEST_F(ContinuedRun, AdaptedCellsAndContinue) {
  const Earlier e = start_new_run();
  ASSERT_EQ(run_kybo("dialog 116\nradio 1090\ndialog 195\ndialog 144\nmessage 1\nclose 30\n", 1280, false), 0);
  EXPECT_TRUE(kit::script_used_up());
  const Cells& c = CELLS;
  EXPECT_EQ(c.ADAPTION_COUNT, e.adaptions + 1);
  for (int32_t n = 1; n <= c.NCELLS; ++n) {
    ASSERT_EQ(c.CELL(CELL_X, n), (c.CELL(4, n) + c.CELL(5, n)) * 0.5f) << n;
    ASSERT_EQ(c.CELL(CELL_Y, n), (c.CELL(6, n) + c.CELL(7, n)) * 0.5f) << n;
  }
  for (int32_t n = 1; n <= c.NCCELLS; ++n) {
    ASSERT_EQ(c.CCELL(CELL_X, n), (c.CCELL(4, n) + c.CCELL(5, n)) * 0.5f) << n;
    ASSERT_EQ(c.CCELL(CELL_Y, n), (c.CCELL(6, n) + c.CCELL(7, n)) * 0.5f) << n;
    const int32_t s = c.ICCELL(ICCELL_SAMPLING_CELL, n);
    ASSERT_TRUE(s >= 1 && s <= c.NCELLS) << n;
    EXPECT_EQ(s, sampling_cell_at(c.CCELL(CELL_X, n), c.CCELL(CELL_Y, n)).cell);
  }
  EXPECT_EQ(RUN_STATE.IDTM, 50);
  EXPECT_EQ(RUN_STATE.NONEQ_PARAMETER, 1);
  EXPECT_LE(SAMPLES.SAMPLE_COUNT, 30 / 11 + 1);
  EXPECT_EQ(file("FHIST.TXT"), e.history);
  const std::vector<std::string> log = diag_lines();
  EXPECT_TRUE(has_line_with(log, " adapted sampling cells have been set"));
  // The adaptions come before the run start and its first step.
  const auto first_step =
      std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind(" TIME", 0) == 0; });
  ASSERT_NE(first_step, log.end());
  EXPECT_TRUE(reached_the_loop({log.begin(), first_step + 1}));
}

// The set-up of choice 1 on a set that held a molecule output file in progress, the flowfield
// half 3 and display selections of every kind at 7: no molecule output file, the selections
// reset (the half kept), the neighbour pairs only for the Chapman-Enskog measure, and the first
// quality message ten steps sooner: with 400,000 molecules it comes in the first step.
struct Setting {
  int32_t DisplayState::*member;
  int32_t value;  // after the set-up of a continued run
};

const Setting kDisplaySelections[] = {
    {&DisplayState::FLOW_PLOT_PROPERTY, 16},
    {&DisplayState::FLOW_PLOT_PROPERTY_PREV, 16},
    {&DisplayState::FLOW_LOG_SCALE, 1},
    {&DisplayState::FLOW_LOG_SCALE_PREV, 1},
    {&DisplayState::FLOW_COLOUR_MAP, 1},
    {&DisplayState::FLOW_COLOUR_MAP_PREV, 1},
    {&DisplayState::FLOW_RANGE_LOW, 0},
    {&DisplayState::FLOW_RANGE_LOW_PREV, 0},
    {&DisplayState::FLOW_RANGE_HIGH, 0},
    {&DisplayState::FLOW_RANGE_HIGH_PREV, 0},
    {&DisplayState::FLOW_RANGE_LOCK, 1},
    {&DisplayState::FLOW_PLOT_STATE, 1},
    {&DisplayState::FLOW_PLOT_STATE_PREV, 1},
    {&DisplayState::SURFACE_PLOT_PROPERTY, 4},
    {&DisplayState::SURFACE_PLOT_PROPERTY_PREV, 4},
    {&DisplayState::SURFACE_PLOT_SURFACE, 1},
    {&DisplayState::SURFACE_PLOT_SURFACE_PREV, 1},
    {&DisplayState::SURFACE_LOG_SCALE, 1},
    {&DisplayState::SURFACE_LOG_SCALE_PREV, 1},
    {&DisplayState::SURFACE_LINE_STYLE, 1},
    {&DisplayState::SURFACE_RANGE_SET, 0},
    {&DisplayState::SURFACE_REVERSE, 0},
    {&DisplayState::SURFACE_SMOOTH_LEVEL, 0},
    {&DisplayState::SURFACE_SMOOTH_LEVEL_PREV, 0},
    {&DisplayState::SURFACE_PLOT_STATE, 1},
    {&DisplayState::SURFACE_PLOT_STATE_PREV, 1},
    {&DisplayState::FORCE_SURFACE, 1},
    {&DisplayState::FORCE_SURFACE_PREV, 1},
    {&DisplayState::REACTION_SHOWN, 1},
    {&DisplayState::REACTION_SHOWN_PREV, 1},
    {&DisplayState::BACKGROUND_COLOUR, 1},
    {&DisplayState::BACKGROUND_COLOUR_PREV, 1},
    {&DisplayState::POINT_SPECIES, 1},
    {&DisplayState::POINT_SPECIES_PREV, 1},
    {&DisplayState::POINT_ELEMENT_ROW, 1},
    {&DisplayState::POINT_ELEMENT_ROW_PREV, 1},
    {&DisplayState::POINT_ELEMENT_COLUMN, 1},
    {&DisplayState::POINT_ELEMENT_COLUMN_PREV, 1},
    {&DisplayState::DAT_OUTPUT_ENABLED, 2},
    {&DisplayState::AUTO_OUTPUT_MODE, 1},
    // Kept as the set holds them.
    {&DisplayState::FLOW_HALF_SHOWN, 7},
    {&DisplayState::FLOW_HALF_SHOWN_PREV, 7},
    {&DisplayState::STREAMLINE_MODE, 7},
    {&DisplayState::OUTPUT_UNITS, 7},
};

// The set-up of choice 1 on a set that held a molecule output file in progress and every display
// selection at 7 (those the set does not keep are put at 7 after the read): no molecule output
// file, the selections reset, the others kept; the neighbour pairs only for the Chapman-Enskog
// measure; the first quality message ten steps sooner, so with 400,000 molecules it comes in the
// first step.
TEST_F(ContinuedRun, SetUpOfTheContinuedRun) {
  start_new_run();
  restore("");
  MOLECULES.MOF_ACTIVE = 1;
  for (const Setting& s : kDisplaySelections) DISPLAY_STATE.*(s.member) = 7;
  ASSERT_TRUE(WRITE_RESTART(1));

  struct Row {
    const char* script;
    int32_t parameter;
  } rows[] = {{"dialog 167\n", 1}, {"dialog 167\nradio 1073\n", 5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    reset_process_state();
    kit::load_script_text(row.script, "continued run script");
    ASSERT_TRUE(diag_log().open("DIAG.TXT"));
    for (const Setting& s : kDisplaySelections) DISPLAY_STATE.*(s.member) = 7;
    MainProgramLocals locals;
    locals.RUN_CHOICE = 1;
    try {
      continued_run_setup(locals);
    } catch (const ProgramStop& stop) {
      FAIL() << stop.reason();
    }
    EXPECT_EQ(locals.STEPS_SINCE_MESSAGE, 10);
    EXPECT_EQ(locals.MESSAGE_INDEX, 0);
    EXPECT_EQ(MOLECULES.MOF_ACTIVE, 0);
    EXPECT_EQ(RUN_STATE.NONEQ_PARAMETER, row.parameter);
    EXPECT_EQ(CELLS.NPAIR > 0, row.parameter == 5);
    for (const Setting& s : kDisplaySelections)
      EXPECT_EQ(DISPLAY_STATE.*(s.member), s.value) << &s - kDisplaySelections;

    if (row.parameter == 1) {
      MOLECULES.NM = 400000;
      kit::dialog_load(120);
      kit::dialog_select(120);
      kit::clear_transcript();
      quality_message_stage(locals);
      EXPECT_EQ(calls_starting("dialog_put_string 120 1020").size(), 1u);
    }
  }
}

struct FactorCase {
  const char* what;
  const char *density, *molecules;  // as typed into dialog 167
  bool box, duplication;
  float density_ratio;  // FDEN, STREAM_PRESSURE and FND after / before
  float nm_ratio;       // molecules after / before (0: only statistically, see below)
  float fnum_ratio;
};

// The factors of dialog 167 on the restored state. A factor of 1 and one that differs from 1 by
// less than 1E-5 leave everything alone, no molecule is drawn for; a changed density factor
// alone still runs the duplication (which draws once per molecule and keeps them all). Halving
// keeps each of N molecules with probability 1/2: the number kept has the standard deviation
// sqrt(N) / 2, and the bound is 5 of them.
const FactorCase kFactors[] = {
    {"unchanged within 1E-5", "1.000005", "1", false, false, 1.0f, 1.0f, 1.0f},
    {"density doubled", "2", "1", false, true, 2.0f, 1.0f, 2.0f},
    {"molecules doubled", "1", "2", true, true, 1.0f, 2.0f, 0.5f},
    {"molecules halved", "1", "0.5", false, true, 1.0f, 0.0f, 2.0f},
    {"density doubled, molecules a little more", "2", "1.000001", true, true, 2.0f, 0.0f, 2.0f / 1.000001f},
};

TEST_F(ContinuedRun, DensityAndMoleculeFactors) {
  start_new_run();
  for (const FactorCase& f : kFactors) {
    SCOPED_TRACE(f.what);
    restore(std::string("dialog 167\nreal 1007 ") + f.density + "\nreal 1008 " + f.molecules + "\n" +
            (f.box ? "message 1\n" : ""));
    const float fden = RUN_STATE.FDEN, pressure = RUN_STATE.STREAM_PRESSURE, fnd = DATA_SET.FND;
    const float fnum = MOLECULES.FNUM;
    const int32_t nm = MOLECULES.NM;
    const RandomState before = g_random_state;
    ASSERT_FALSE(stops(RUN_OPTIONS));
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(std::memcmp(&before, &g_random_state, sizeof before) != 0, f.duplication);
    EXPECT_FLOAT_EQ(RUN_STATE.FDEN, fden * f.density_ratio);
    EXPECT_FLOAT_EQ(RUN_STATE.STREAM_PRESSURE, pressure * f.density_ratio);
    EXPECT_FLOAT_EQ(DATA_SET.FND, fnd * f.density_ratio);
    EXPECT_FLOAT_EQ(MOLECULES.FNUM, fnum * f.fnum_ratio);
    if (f.nm_ratio > 0.0f)
      EXPECT_EQ(MOLECULES.NM, static_cast<int32_t>(nm * f.nm_ratio));
    else if (std::string(f.molecules) == "0.5")
      EXPECT_NEAR(MOLECULES.NM, 0.5 * nm, 5.0 * 0.5 * std::sqrt(nm));
    else
      EXPECT_NEAR(MOLECULES.NM, nm, 1.0);  // a copy for about one molecule in a million
  }
}

// A factor of 0 or below (or no finite number) is refused with a warning, and dialog 167 comes
// again with its defaults: 1 and 1 then change nothing.
TEST_F(ContinuedRun, FactorsNotAboveZeroAreRefused) {
  start_new_run();
  for (const char* typed : {"real 1007 0\n", "real 1008 -1\n", "real 1008 inf\n"}) {
    SCOPED_TRACE(typed);
    restore(std::string("dialog 167\n") + typed + "message 1\ndialog 167\n");
    const float fnum = MOLECULES.FNUM, fnd = DATA_SET.FND;
    const int32_t nm = MOLECULES.NM;
    ASSERT_FALSE(stops(RUN_OPTIONS));
    EXPECT_TRUE(kit::script_used_up());
    const std::vector<std::string> boxes = calls_starting("message_box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Both factors must be greater than 0"), std::string::npos);
    EXPECT_EQ(calls_starting("dialog_put_track 167 1045 50").size(), 2u) << "defaults at both showings";
    EXPECT_EQ(MOLECULES.FNUM, fnum);
    EXPECT_EQ(DATA_SET.FND, fnd);
    EXPECT_EQ(MOLECULES.NM, nm);
  }
}

struct GasCase {
  const char* what;
  int32_t rotation, vibration_modes;
  std::vector<int> greyed;
};

// Dialog 167 offers the same whatever the set restored (here IDTM 80, NONEQ_PARAMETER 3,
// MOF_ACTIVE 1, VELDIS_CELL 7): the first sample and measure buttons, the track bar at 50, the
// three boxes clear; the rotational and vibrational measures are greyed for a gas without them.
// Closed at once it gives IDTM 50, NONEQ_PARAMETER 1, no molecule output file, no velocity
// sampling.
TEST_F(ContinuedRun, OptionsDialogOffersTheSameEveryTime) {
  start_new_run();
  const GasCase cases[] = {
      {"argon", 0, 0, {1090, 1091}},
      {"rotating", 2, 0, {1091}},
      {"rotating and vibrating", 2, 1, {}},
  };
  for (const GasCase& g : cases) {
    SCOPED_TRACE(g.what);
    restore("dialog 167\n");
    RUN_STATE.IDTM = 80, RUN_STATE.NONEQ_PARAMETER = 3, MOLECULES.MOF_ACTIVE = 1, RUN_STATE.VELDIS_CELL = 7;
    GAS_SPECIES.SPECIES_ROT(1, 1) = g.rotation;
    GAS_SPECIES.MAX_VIB_MODES = g.vibration_modes;
    kit::clear_transcript();
    ASSERT_FALSE(stops(RUN_OPTIONS));
    for (const char* call : {"dialog_put_radio 167 1005", "dialog_put_radio 167 1023", "dialog_put_track 167 1045 50",
                             "dialog_put_check 167 1036 0", "dialog_put_check 167 1037 0",
                             "dialog_put_check 167 1038 0", "dialog_show_modal 167 2 40 1005"})
      EXPECT_EQ(calls_starting(call).size(), 1u) << call;
    std::vector<int> greyed;
    for (const std::string& l : calls_starting("dialog_field_state 167 ")) greyed.push_back(std::stoi(l.substr(23)));
    EXPECT_EQ(greyed, g.greyed);
    EXPECT_EQ(RUN_STATE.IDTM, 50);
    EXPECT_EQ(RUN_STATE.NONEQ_PARAMETER, 1);
    EXPECT_EQ(MOLECULES.MOF_ACTIVE, 0);
    EXPECT_EQ(RUN_STATE.VELDIS_CELL, 0);
    EXPECT_FALSE(veldis_file().is_open());
  }
}

// Eleven continuations in a row, each asking to adapt the entry boundaries: the first re-divides
// the side intervals, the next nine only recompute their rates, the eleventh does nothing. The
// count reaches the next start through the restart set.
TEST_F(ContinuedRun, EntryAdaptionOverElevenContinuations) {
  start_new_run();
  for (int k = 1; k <= 11; ++k) {
    SCOPED_TRACE(k);
    restore("dialog 167\ncheck 1036 1\n");
    EXPECT_EQ(RUN_STATE.ENTRY_ADAPTION_COUNT, std::min(k - 1, 10));
    diag_log().set_recording(true);
    diag_log().clear_recorded();
    ASSERT_FALSE(stops(RUN_OPTIONS));
    const std::vector<std::string> lines = diag_log().recorded();
    diag_log().set_recording(false);
    EXPECT_EQ(count_with(lines, "Adapting entry intervals"), k == 1 ? 1u : 0u);
    EXPECT_EQ(count_with(lines, "NEW TENTER"), k <= 10 ? 1u : 0u);
    EXPECT_EQ(RUN_STATE.ENTRY_ADAPTION_COUNT, std::min(k, 10));
    ASSERT_TRUE(WRITE_RESTART(1));
  }
}

}  // namespace
