// The time-step loop with recording stand-ins for the phases: the order of a step with the extra
// polls of a large run, the sample and output triggers, the sub-cell switch, the progress log's
// fields, the delay-buffer lines; and the quality advice of the progress log.
#include "run/time_step_loop.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "kit/dialogs.hpp"
#include "kit/session.hpp"
#include "output/display/control_dialogs.hpp"
#include "run/main_program.hpp"
#include "run/quality_advice.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// What the stand-ins saw: one word per call, the step number before the sample and output words.
std::vector<std::string> g_calls;
int g_steps = 0;
int g_stop_after = 0;

void note(const char* what) { g_calls.emplace_back(what); }
void fake_poll() { note("poll"); }
void fake_forces() { note("forces"); }
void fake_enter() { note("enter"); }
void fake_reset_cont_index() { note("reset"); }
void fake_move() {
  note("move");
  // The loop has no end of its own but the time limit: the last step lowers it.
  if (++g_steps >= g_stop_after) RUN_STATE.TIME_LIMIT = 0.0f;
}
void fake_index() { note("index"); }
void fake_collide() { note("collide"); }
void fake_sample() {
  note("sample");
  g_calls.back() += " " + std::to_string(g_steps);
  RUN_STATE.NEXT_SAMPLE_TIME += 3.0f;
}
void fake_check() { note("check"); }
void fake_output() {
  note("output");
  g_calls.back() += " " + std::to_string(g_steps);
  RUN_STATE.NEXT_OUTPUT_TIME += 100.0f;
  RUN_STATE.OUTPUT_INTERVAL_COUNT += 1;
}
bool fake_restart(int32_t flag) {
  note(flag == 1 ? "restart 1" : "restart ?");
  return true;
}

const TimeStepPhases kFakes{fake_poll,    fake_forces, fake_enter, fake_reset_cont_index, fake_move,   fake_index,
                            fake_collide, fake_sample, fake_check, fake_output,           fake_restart};

class TimeStepLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all_records();
    g_calls.clear();
    g_steps = 0;
    DATA_SET.SCALE_FACTOR = 1.0f;
    RunState& r = RUN_STATE;
    r.DTM = 1.0f;
    r.TIME_LIMIT = 1.0e30f;
    r.NEXT_SAMPLE_TIME = r.NEXT_OUTPUT_TIME = 1.0e20f;
    MOLECULES.NM = 10;
  }
  // Runs `steps` steps and returns the calls whose word starts with `word`.
  std::vector<std::string> run(int steps, const std::string& word, const TimeStepPhases& phases = kFakes) {
    g_stop_after = steps;
    MainProgramLocals locals;
    time_step_loop(locals, false, phases);
    std::vector<std::string> out;
    for (const std::string& c : g_calls)
      if (c.rfind(word, 0) == 0) out.push_back(c);
    return out;
  }
};

// The phases of one step in order. More than a million molecules take two more polls, after the
// move and after the collisions, so that a close request is seen within a long step.
TEST_F(TimeStepLoop, AStepRunsItsPhasesInOrder) {
  struct Case {
    const char* what;
    int32_t continuous_indexing, surfaces, nm;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"indexing every step", 0, 0, 10, {"poll", "enter", "move", "index", "collide"}},
      {"continuous indexing: no index phase, the index rebuilt after an entry into an empty flow; forces with "
       "surfaces, after the move",
       1,
       1,
       0,
       {"poll", "enter", "reset", "move", "forces", "collide"}},
      {"a million molecules: one poll", 0, 0, 1000000, {"poll", "enter", "move", "index", "collide"}},
      {"a million and one: polls after the move and after the collisions",
       0,
       0,
       1000001,
       {"poll", "enter", "move", "poll", "index", "collide", "poll"}},
  };
  for (const Case& c : cases) {
    SetUp();
    DATA_SET.CONTINUOUS_INDEXING = c.continuous_indexing;
    SURFACE_DATA.NUM_SURFACES = c.surfaces;
    MOLECULES.NM = c.nm;
    run(1, "");
    EXPECT_EQ(g_calls, c.calls) << c.what;
  }
}

// The phase's word, TIME and the time the surface force sums hold ("TIME" when they hold TIME).
void note_held(const char* phase) {
  const std::optional<double>& t = SAMPLES.SURFACE_FORCE_TIME;
  note(phase);
  g_calls.back() += " " + std::to_string(RUN_STATE.TIME) + " " + (t ? std::to_string(*t) : std::string("TIME"));
}

// The move adds a step's impulse to the surface force sums after the step has advanced TIME:
// until then the sums hold the time before the step, which a force display drawn at the poll
// (a redraw, a change of units or surface) divides by. The forces shown after the move hold the
// step: its TIME.
TEST_F(TimeStepLoop, TheForceSumsHoldTheTimeBeforeTheStepUntilItsMove) {
  TimeStepPhases phases = kFakes;
  phases.poll = [] { note_held("poll"); };
  phases.show_forces = [] { note_held("forces"); };
  phases.collide = [] { note_held("collide"); };
  SURFACE_DATA.NUM_SURFACES = 1;
  run(2, "", phases);
  std::erase_if(g_calls, [](const std::string& c) { return c == "enter" || c == "move" || c == "index"; });
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"poll 1.000000 0.000000", "forces 1.000000 TIME", "collide 1.000000 TIME",
                                      "poll 2.000000 1.000000", "forces 2.000000 TIME", "collide 2.000000 TIME"}));
}

// A steady flow with long sampling and output intervals samples on every 11th step and outputs
// at every 51st sample, right after it, with the restart set.
TEST_F(TimeStepLoop, SteadyFlowSamplesEveryEleventhStepAndOutputsAtTheFiftyFirstSample) {
  DATA_SET.STEADY_FLOW = 1;
  const std::vector<std::string> samples = run(600, "sample");
  ASSERT_EQ(samples.size(), 54u);
  EXPECT_EQ(samples[0], "sample 11");
  EXPECT_EQ(samples[1], "sample 22");
  EXPECT_EQ(run(0, "output"), std::vector<std::string>{"output 561"});
  EXPECT_EQ(run(0, "restart"), std::vector<std::string>{"restart 1"});
}

// An unsteady flow samples when the time passes its sample time; an output time passed in a step
// without a sample waits for the next sampling step.
TEST_F(TimeStepLoop, UnsteadyOutputWaitsForASamplingStep) {
  RUN_STATE.NEXT_SAMPLE_TIME = 7.5f;
  RUN_STATE.NEXT_OUTPUT_TIME = 5.5f;
  EXPECT_EQ(run(12, "sample"), (std::vector<std::string>{"sample 8", "sample 11"}));
  EXPECT_EQ(run(0, "output"), std::vector<std::string>{"output 8"});
}

TEST_F(TimeStepLoop, NoStepAtTheTimeLimit) {
  RUN_STATE.TIME = 5.0;
  RUN_STATE.TIME_LIMIT = 5.0f;
  EXPECT_TRUE(run(1, "").empty());
  EXPECT_EQ(diag_log().recorded().back(), " Sub-cells Implemented");
}

TEST_F(TimeStepLoop, SubCellSwitch) {
  struct Case {
    int32_t option, geometry, weighting, expected;
  } cases[] = {{0, 0, 0, 1}, {0, 1, 1, 1}, {1, 0, 0, 0}, {2, 0, 0, 1}, {2, 1, 0, 1}, {2, 1, 1, 0}, {3, 0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(subcell_switch(c.option, c.geometry, c.weighting), c.expected)
        << c.option << " " << c.geometry << " " << c.weighting;
}

TEST_F(TimeStepLoop, DelayBufferLinesOnlyWithRadialWeighting) {
  for (const int32_t weighting : {0, 1}) {
    SetUp();
    DATA_SET.RADIAL_WEIGHTING = weighting;
    RUN_STATE.NEXT_SAMPLE_TIME = RUN_STATE.NEXT_OUTPUT_TIME = 0.5f;
    run(1, "");
    int lines = 0;
    for (const std::string& l : diag_log().recorded())
      lines += l.rfind(" Number leaving buffer during output interval =", 0) == 0 ||
               l == " Average time in delay buffer =  0.0000000E+00";
    EXPECT_EQ(lines, 2 * weighting) << "radial weighting " << weighting;
  }
}

// The progress log after a step, its fields read back as they show.
TEST_F(TimeStepLoop, ProgressLogFields) {
  RunState& r = RUN_STATE;
  r.TIME = 0.00125;
  r.MOVE_COUNT = 123456.4;
  r.COLLISION_COUNT = 789.6;
  r.MAX_MCS_MFP = 0.25f;
  SAMPLES.SAMPLE_COUNT = 7;
  run(1, "");
  struct Field {
    int field;
    const char* text;
    const char* what;
  };
  const Field fields[] = {
      {1007, "1.001250    ", "the flow time after the step"},
      {1015, "10", "the molecules"},
      {1059, "123456.", "the moves, rounded"},
      {1060, "790.", "the collisions, rounded"},
      {1008, "0.250    ", "the largest mcs/mfp ratio"},
      {1063, "7", "the samples"},
  };
  kit::dialog_select(kProgressLogDialog);
  for (const Field& f : fields) EXPECT_EQ(kit::dialog_get_string(f.field), f.text) << f.what;
}

// An interrupt in the loop lets its step finish (the phases after the move still run), then the
// run stops (exit 0) with a line that says which restart set stands to continue from: the one a
// continued run was read from, or the last one that this run wrote whole; never the set of an
// output interval whose write failed.
int g_interrupt_step = 0;
bool g_restart_written = true;

TEST_F(TimeStepLoop, AnInterruptEndsTheRunAfterItsStep) {
  const std::string none = " NO RESTART SET OF IT WAS WRITTEN: IT CANNOT BE CONTINUED";
  const auto interval = [](int32_t k) {
    return FreeFormatLine("IT CAN BE CONTINUED FROM THE RESTART SET OF OUTPUT INTERVAL", k).lines().front();
  };
  struct Case {
    const char* what;
    int32_t set_before;  // the continued run's set, the set-up's, or none
    bool written;        // the output interval's write succeeds
    float output_time;
    std::string last;
  } cases[] = {
      {"no set yet, interrupted before the first output", kNoRestartSet, true, 1.0e20f, none},
      {"the output interval wrote a set", kNoRestartSet, true, 0.5f, interval(7)},
      {"the output interval's set failed", kNoRestartSet, false, 0.5f, none},
      {"the output interval's set failed after the set-up's", kSetUpRestartSet, false, 0.5f,
       " IT CAN BE CONTINUED FROM THE RESTART SET OF ITS SET-UP"},
      {"a continued run whose output interval's set failed", 6, false, 0.5f, interval(6)},
      {"a continued run whose output interval wrote a set", 6, true, 0.5f, interval(7)},
  };
  for (const Case& c : cases) {
    SetUp();
    RUN_STATE.NEXT_SAMPLE_TIME = 0.5f;
    RUN_STATE.NEXT_OUTPUT_TIME = c.output_time;
    RUN_STATE.OUTPUT_INTERVAL_COUNT = 6;
    g_interrupt_step = 2;
    g_restart_written = c.written;
    TimeStepPhases p = kFakes;
    p.move = [] {
      note("move");
      if (++g_steps == g_interrupt_step) std::raise(SIGINT);
    };
    p.write_restart = [](int32_t) { return g_restart_written; };
    MainProgramLocals locals;
    locals.restart_set = c.set_before;
    try {
      time_step_loop(locals, false, p);
      ADD_FAILURE() << c.what << ": the loop went on";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.exit_status(), 0) << c.what;
    }
    EXPECT_EQ(g_steps, 2) << c.what;
    EXPECT_EQ(g_calls.back().substr(0, 7), "collide") << c.what;
    const std::vector<std::string>& log = diag_log().recorded();
    ASSERT_GE(log.size(), 2u) << c.what;
    EXPECT_EQ(log[log.size() - 2], " THE RUN WAS INTERRUPTED AFTER ITS TIME STEP") << c.what;
    EXPECT_EQ(log.back(), c.last) << c.what;
  }
}

// What DIAG.TXT held at each step's poll, beside what it should hold then: every line written
// before the step's TIME line (the last one written).
std::vector<std::string> g_on_disk, g_steps_before;

void note_log_on_disk() {
  std::vector<std::string> lines = diag_log().recorded();
  if (lines.empty() || !lines.back().starts_with(" TIME")) ADD_FAILURE() << "the poll came before the TIME line";
  if (!lines.empty()) lines.pop_back();
  std::string before;
  for (const std::string& l : lines) before += l + "\r\n";
  g_steps_before.push_back(before);
  g_on_disk.push_back(read_file("DIAG.TXT"));
}

// The log reaches its file at the end of every step, so that a run that dies (a fault, a
// SIGKILL) leaves it whole to within one step of where it died: each step finds in DIAG.TXT every
// line of the steps before it (and of the run start), a sample's and an output interval's too.
TEST_F(TimeStepLoop, EachStepFindsTheStepsBeforeItInTheLogFile) {
  TempWorkDir dir;
  ASSERT_TRUE(diag_log().open("DIAG.TXT"));
  diag_log().set_recording(true);
  g_on_disk.clear();
  g_steps_before.clear();
  RUN_STATE.NEXT_SAMPLE_TIME = 1.5f;
  RUN_STATE.NEXT_OUTPUT_TIME = 3.5f;
  TimeStepPhases p = kFakes;
  p.poll = note_log_on_disk;
  p.sample = [] {
    fake_sample();
    diag("A SAMPLE'S LINE");
  };
  p.output = [] {
    fake_output();
    diag("AN OUTPUT INTERVAL'S LINE");
  };
  run(6, "", p);
  diag_log().close();
  ASSERT_EQ(g_on_disk.size(), 6u);
  for (size_t k = 0; k < g_on_disk.size(); ++k) EXPECT_EQ(g_on_disk[k], g_steps_before[k]) << "step " << k + 1;
  EXPECT_NE(g_on_disk.back().find("AN OUTPUT INTERVAL'S LINE"), std::string::npos);
}

TEST(QualityAdvice, BandsAndFactors) {
  struct Case {
    float r;
    bool subcells;
    const char* band;
    const char* meet;        // slot 2
    const char* acceptable;  // slot 3
  } cases[] = {
      {0.25f, true, "There are sufficient molecules to just satisfy this condition.", "", ""},
      {0.3f, true, "This condition is not met, but the results should be acceptable. ",
       "To meet the condition, increase the molecules by factor of  1.1    ", ""},
      {0.5f, true, "This condition is not met, but the results should be acceptable. ",
       "To meet the condition, increase the molecules by factor of  3.2    ", ""},
      {0.6f, true, "This condition is not met and more molecules should be used",
       "To meet the condition, increase the molecules by factor of  4.6    ",
       "For acceptable results, increase the molecules by factor of  1.1    "},
      {1.5f, false, "This condition is not met, but the results should be acceptable. ",
       "To meet the condition, increase the molecules by factor of  2.3    ", ""},
      {4.0f, false, "More molecules are necessary for a good calculation.",
       "To meet the condition, increase the molecules by factor of  17.    ",
       "For acceptable results, increase the molecules by factor of  4.1    "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quality_advice(1, c.r, c.subcells), c.band) << c.r;
    EXPECT_EQ(quality_advice(2, c.r, c.subcells), c.meet) << c.r;
    EXPECT_EQ(quality_advice(3, c.r, c.subcells), c.acceptable) << c.r;
  }
  EXPECT_EQ(quality_advice(0, 0.0f, true), "The mcs/mfp ratio should be everywhere small compared with unity.");
  EXPECT_EQ(quality_advice(0, 0.0f, false), "The mcs/mfp ratio should be everywhere less than unity.");
}

// The stage runs once more than trunc(4,000,000 / NM) steps have passed: every fifth step with a
// million molecules; before the first output interval it announces the displays.
TEST(QualityAdvice, CadenceAndTheDisplaysNotice) {
  reset_all_records();
  kit::set_transcript_recording(true);
  DATA_SET.SCALE_FACTOR = 1.0f;
  MOLECULES.NM = 1000000;
  RUN_STATE.OUTPUT_INTERVAL = 0.0001f;
  kit::dialog_load(120);
  kit::dialog_select(120);
  MainProgramLocals locals;
  std::vector<int> written;
  for (int step = 1; step <= 12; ++step) {
    kit::clear_transcript();
    quality_message_stage(locals);
    if (!kit::transcript().empty()) written.push_back(step);
  }
  EXPECT_EQ(written, (std::vector<int>{5, 10}));
  EXPECT_EQ(kit::dialog_get_string(1020), "Flowfield and surface displays commence at time   0.100000E-03");
  EXPECT_EQ(locals.MESSAGE_INDEX, 0);
}

}  // namespace
