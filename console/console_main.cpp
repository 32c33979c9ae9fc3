#include "console/console_main.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

#include "common/console_io.hpp"
#include "common/diag_log.hpp"
#include "common/interrupt.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "console/console_restart.hpp"
#include "console/molecule_output_prompts.hpp"
#include "core/collision_step.hpp"
#include "core/continued_run.hpp"
#include "core/entry.hpp"
#include "core/initial_flow.hpp"
#include "core/molecule_index.hpp"
#include "core/molecule_input.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/restart_values.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/sampling.hpp"
#include "core/veldis.hpp"
#include "data/data_set.hpp"
#include "data/read_data.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cell_pairs.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/cells.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "output/display_state.hpp"
#include "output/output_interval.hpp"

namespace {

int64_t wall_microseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The prompt lines of a question, asked until the answer lies in [lo, hi].
template <size_t N>
int32_t ask(const char* const (&lines)[N], int32_t lo, int32_t hi, const char* question) {
  for (;;) {
    for (const char* l : lines) diag(l);
    const int32_t answer = console_read_int(question);
    if (answer >= lo && answer <= hi) return answer;
  }
}

int32_t ask_any(const char* line, const char* question) {
  diag(line);
  return console_read_int(question);
}

constexpr const char* kHistoryFile = "FHIST.SCR";

// `error` is the system's error number of the failure.
[[noreturn]] void history_failed(int error) {
  diag_output_failure("FILE ", kHistoryFile, " COULD NOT BE WRITTEN: ", system_reason(error));
  stop_program(StopKind::error, "the history file could not be written");
}

// The history starts empty with a new run.
void create_history() {
  errno = 0;
  std::FILE* f = std::fopen(kHistoryFile, "wb");
  if (!f || std::fclose(f) != 0) history_failed(errno);
}

// One record: the molecule number and the molecule-seconds of flow time per second of computing
// time (0 for an interval measured as taking no time).
void append_history(int64_t microseconds) {
  const Molecules& m = MOLECULES;
  const RunState& r = RUN_STATE;
  float rate = 0.0f;
  if (microseconds > 0) {
    // Formed in extended precision from the 4-byte operands, stored in 4 bytes.
    using ld = long double;
    rate = static_cast<float>(ld(m.NM) * (ld(r.OUTPUT_INTERVAL) / ld(DATA_SET.SCALE_FACTOR)) /
                              (ld(microseconds) * ld(1.0e-6f)));
  }
  // Appended, created when missing (a continued run whose history was removed).
  errno = 0;
  std::FILE* f = std::fopen(kHistoryFile, "ab");
  if (!f) history_failed(errno);
  const bool written = std::fwrite(&m.NM, sizeof m.NM, 1, f) == 1 && std::fwrite(&rate, sizeof rate, 1, f) == 1;
  const int error = errno;
  if (std::fclose(f) != 0 || !written) history_failed(written ? errno : error);
}

int32_t start_question() {
  return ask({"Send 1 to continue the current run, or", "send 2 to adapt cells and then continue, or",
              "send 3 to start a new run :-"},
             1, 3, "continue, adapt and continue, or start a new run");
}

// The restart set the new run can be continued from: its set-up's, or none when that could not be
// written.
int32_t new_run() {
  RunState& r = RUN_STATE;
  DataSet& d = DATA_SET;
  Molecules& m = MOLECULES;
  r.ENTRY_ADAPTION_COUNT = 0;
  d.FILE_MOLECULES_FLAG = 0;
  m.MOF_SOURCE = 0;
  m.MOF_ACTIVE = 0;
  create_history();
  READ_DATA();
  scale_radial_weighting_factor();
  SET_SURFACES();
  SET_DIVISIONS();
  SET_GEOMETRY_CELLS();
  SET_INITIAL_FLOW();
  diag("INITIAL STATE SET");
  if (d.FILE_MOLECULES_FLAG == 1) MOL_FILE_INPUT_OPEN();
  const bool written = WRITE_CONSOLE_RESTART(0);
  diag(written ? "RESTART FILE WRITTEN" : "RESTART FILE NOT WRITTEN");
  // After the write: the set-up's restart set holds the values from before.
  r.NONEQ_PARAMETER = 1;
  r.IDTM = 3;
  r.COMPUTE_TIME_TOTAL = 0;
  return written ? kSetUpRestartSet : kNoRestartSet;
}

// The run restored as the last output interval left it; a molecule output file being built then
// is not continued, and molecules from a file start again from a record drawn anew.
void restore() {
  READ_CONSOLE_RESTART();
  check_restart_values(console_restart_item_file);
  MOLECULES.MOF_ACTIVE = 0;
  if (DATA_SET.FILE_MOLECULES_FLAG == 1) reload_molecule_input_record();
}

// E4: the sampling point, asked again while it lies in no sampling cell or beyond the flow
// rectangle (or the sample size is below 1); then VELDIS.TXT is rewritten from its start.
void velocity_sampling() {
  RunState& r = RUN_STATE;
  const float sf = DATA_SET.SCALE_FACTOR;
  do {
    diag("Send the x coordinate for the velocity distribution sampling :-");
    const float x = console_read_real("x of the velocity distribution sampling");
    diag("Send the y coordinate for the velocity distribution sampling :-");
    const float y = console_read_real("y of the velocity distribution sampling");
    diag("Send the sample size fot the velocity distribution sampling :-");
    r.VELDIS_SAMPLE_SIZE = console_read_int("sample size of the velocity distribution sampling");
    r.VELDIS_CELL = veldis_cell_at(x * sf, y * sf);
  } while (r.VELDIS_CELL < 1 || r.VELDIS_CELL > CELLS.NCELLS || r.VELDIS_SAMPLE_SIZE < 1);
  start_velocity_sampling();
}

void run_options() {
  RunState& r = RUN_STATE;
  const int32_t sample = ask({"Send 0 to continue the current sample, or", "send 1 to start a new sample, or",
                              "send 2 for a list of extended options :-"},
                             0, 2, "continue the sample, start a new one, or extended options");
  if (sample == 1) RESET_SAMPLES();
  bool measure_asked = false;
  if (sample == 2) {
    if (ask_any("Send 1 if a molecule output file DSMOF.DAT is to be generated :-", "molecule output file") == 1) {
      MOLECULES.MOF_ACTIVE = 1;
      MOL_FILE_OUTPUT_PROMPTS();
    }
    r.IDTM = 0;
    r.IDTM = ask({"Adjust the time step through a setting an integer between 1 and 5",
                  "3 is the default value, 1 sets a small step for greater accuracy, and",
                  "5 sets a larger step for less accuracy and increased computational speed:-"},
                 1, 5, "time-step setting");
    r.NONEQ_PARAMETER = 0;
    r.NONEQ_PARAMETER = ask({"Send 1 to retain the default nonequilibrium parameter as ",
                             "the root mean square of the pressure tensor asymetry, or",
                             "send 2 to set it as the ratio of the Tx to Ty -1, or",
                             "send 3 to set it as the ratio of the Trot to Ttrans - 1, or",
                             "send 4 to set it as the ratio of the Tvib to Ttrans - 1, or",
                             "send 5 to set it as the maximum Chapman-Enskog perturbation term :-"},
                            1, 5, "nonequilibrium parameter");
    measure_asked = true;
    if (r.NONEQ_PARAMETER == 5) SET_CELL_PAIRS();
    if (ask_any(" Input 1 to generate a velocity distribution file VELDIS.TXT :-", "velocity distribution file") == 1)
      velocity_sampling();
    if (ask_any(" Input 1 to adapt the flow boundaries :-", "adapt the flow boundaries") == 1) adapt_entry_boundaries();
    if (ask({"Send 0 to continue the current sample, or", "send 1 to start a new sample :-"}, 0, 1,
            "continue the sample or start a new one") == 1)
      RESET_SAMPLES();
  }
  // The restart set does not hold the neighbour pairs of the Chapman-Enskog measure.
  if (!measure_asked && r.NONEQ_PARAMETER == 5) SET_CELL_PAIRS();
}

// `restart_set` names the set the run can be continued from so far (common/interrupt.hpp).
void time_step_loop(const ConsoleRunLimits& limits, int32_t restart_set) {
  RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  Molecules& m = MOLECULES;
  r.NEAREST_NEIGHBOR_ACTIVE = 1;
  if (d.RADIAL_WEIGHTING == 1) {
    r.BUFFER_TIME_SUM = 0.0f;
    r.BUFFER_LEAVE_COUNT = 0;
  }
  int32_t steps_since_sample = 0, samples_since_output = 0, intervals = 0, samples = 0;
  int64_t interval_start = wall_microseconds();
  defer_interrupts();
  while (r.TIME < static_cast<double>(r.TIME_LIMIT)) {
    r.TIME += static_cast<double>(r.DTM);
    diag("Time:-", static_cast<float>(r.TIME / static_cast<double>(d.SCALE_FACTOR)));
    const int32_t nm_before = m.NM;
    MOLECULES_ENTER();
    if (d.CONTINUOUS_INDEXING == 1 && nm_before == 0) RESET_CONT_INDEX();
    MOVE_MOLECULES();
    ++steps_since_sample;
    if (d.CONTINUOUS_INDEXING == 0) INDEX_ALL();
    COLLISIONS();
    if (r.TIME > static_cast<double>(r.NEXT_SAMPLE_TIME) || (d.STEADY_FLOW == 1 && steps_since_sample > 10)) {
      steps_since_sample = 0;
      SAMPLE_FLOW();
      ++samples_since_output;
      if (++samples == limits.interrupt_at_sample) std::raise(SIGINT);
      if (r.TIME > static_cast<double>(r.NEXT_OUTPUT_TIME) || (d.STEADY_FLOW == 1 && samples_since_output > 50)) {
        if (d.CONTINUOUS_INDEXING == 1) CHECK_INDEX();
        samples_since_output = 0;
        OUTPUT_INTERVAL_RESULTS();
        // A set that was not committed leaves the one before it to continue from.
        if (WRITE_CONSOLE_RESTART(1))
          restart_set = r.OUTPUT_INTERVAL_COUNT;
        else
          diag("RESTART FILE NOT WRITTEN");
        const int64_t now = wall_microseconds();
        const int64_t spent = now - interval_start;
        r.COMPUTE_TIME_TOTAL = static_cast<int64_t>(static_cast<long double>(r.COMPUTE_TIME_TOTAL) + spent);
        interval_start = now;
        append_history(spent);
        if (d.RADIAL_WEIGHTING == 1) {
          r.BUFFER_LEAVE_COUNT = 0;
          r.BUFFER_TIME_SUM = 0.0f;
        }
        ++intervals;
        if (intervals == limits.interrupt_at_interval) std::raise(SIGINT);
        if (limits.output_intervals > 0 && intervals >= limits.output_intervals) break;
      }
    }
    // The end of the step: its lines leave the buffer of standard output now (a file or a pipe
    // is fully buffered; a terminal takes each line as it is written), so that a run that dies
    // from a fault or a SIGKILL leaves its log whole to within one step of where it died.
    diag_log().flush();
    if (interrupt_requested()) {
      end_deferral();
      stop_after_interrupt(restart_set);
    }
  }
  end_deferral();
}

}  // namespace

void CONSOLE_MAIN(const ConsoleRunLimits& limits) {
  DataSet& d = DATA_SET;
  d.DATA_VERSION_MAJOR = 3;
  d.DATA_VERSION_MINOR = 8;
  const int32_t choice = start_question();
  DisplayState& ds = DISPLAY_STATE;
  ds.DAT_OUTPUT_ENABLED = 2;
  ds.AUTO_OUTPUT_MODE = 3;
  RUN_STATE.VELDIS_CELL = 0;
  MOLECULES.IPC_DIM = 1;
  // A new run's set-up or the restart set being continued leaves a set to continue from, unless
  // the set-up's write failed.
  int32_t restart_set = kNoRestartSet;
  if (choice == 3) {
    restart_set = new_run();
  } else {
    restore();
    restart_set = RUN_STATE.OUTPUT_INTERVAL_COUNT;
    if (choice == 2) {
      adapt_cells_and_continue(3);
    } else {
      run_options();
    }
  }
  time_step_loop(limits, restart_set);
}
