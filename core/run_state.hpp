// RUN_STATE: the state of a run that is not a molecule, a cell or a sample.
#pragma once

#include <array>
#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

// The program that runs the shared routines. Each program's main sets it once; the routines
// whose behaviour differs in the console program (its spill files, the second layer of the
// surface force sums, its log lines and console questions in place of dialogs) read it here.
// The window kit's console mode is the kit's own choice of backend and says nothing more.
enum class ProgramVariant : int32_t { interactive, console };

struct RunState {
  ProgramVariant PROGRAM_VARIANT = ProgramVariant::interactive;
  bool console_program() const { return PROGRAM_VARIANT == ProgramVariant::console; }

  // Marker words carried by the restart record file: the pair (12345, 67890) is written as one
  // 8-byte item directly before the word 2. Set once at start; nothing else uses them.
  std::array<int32_t, 2> RESTART_MARKER_PAIR{};
  int32_t RESTART_MARKER_WORD = 0;

  int32_t INPUT_UNITS = 0;  // units of data entry: 1 metric (SI), 2 US
  int32_t VELDIS_CELL = 0;  // sampling cell of the velocity distribution file VELDIS.TXT, 0 none

  int32_t ENTRY_ADAPTION_COUNT = 0;  // adaptions of the flow entry boundaries in this run (0 to 10)
  int32_t NONEQ_PARAMETER = 0;       // displayed non-equilibrium measure, 1 to 5
  int32_t IDTM = 0;                  // time-step setting 0 (largest step) to 100 (smallest)

  // Constants of the gas and the stream, set once by the initial flow of a new run.
  float VMPM = 0.0f;                // largest most probable speed of the species in the stream, m/s
  float FDEN = 0.0f;                // stream mass density, kg/m^3
  float STREAM_PRESSURE = 0.0f;     // stream pressure n k T, N/m^2
  float FVEL = 0.0f;                // stream speed in the flow plane, sqrt(u^2 + v^2), m/s
  float STREAM_SPEED_RATIO = 0.0f;  // stream Mach number FVEL / (speed of sound)
  // Collision constants of a single-species gas (unchanged with more species): reduced mass (kg),
  // reference cross-section (m^2) and 1 / Gamma(5/2 - omega) of the species with itself.
  float REF_COLL_MR = 0.0f;
  float REF_COLL_A = 0.0f;
  float REF_COLL_B = 0.0f;
  float MEAN_FREE_PATH = 0.0f;  // mean free path in the stream, m
  float MEAN_COLL_TIME = 0.0f;  // mean collision time in the stream, s
  float REF_TIME = 0.0f;        // flow-region size over the larger of VMPM and FVEL, internal time
  float TOUTGAS = 0.0f;         // outgassing of all solid intervals, simulated molecules per internal time

  // ---- The run as the initial flow of a new run starts it ----
  // Run counters: collisions, moves, surface reflections, entering molecules, molecules taken
  // off at surfaces, molecules lost through round-off (the collisions of each species pair are
  // counted in SAMPLES).
  double COLLISION_COUNT = 0.0;
  double MOVE_COUNT = 0.0;
  double REFLECTION_COUNT = 0.0;
  double ENTRY_COUNT = 0.0;
  double SURFACE_REMOVAL_COUNT = 0.0;
  int32_t ROUNDOFF_COUNT = 0;
  // Overall time step and its first value (internal time); flow time and the times of the run.
  float DTM = 0.0f;
  float DTM_INITIAL = 0.0f;
  double TIME = 0.0;  // flow time, internal (scaled) seconds
  float TIME_LIMIT = 0.0f;
  float OUTPUT_INTERVAL = 0.0f;
  float SAMPLING_INTERVAL = 0.0f;   // internal time between two samples
  float SAMPLE_TIME_OFFSET = 0.0f;  // start of the sampled part of an output interval (unsteady flow)
  float NEXT_OUTPUT_TIME = 0.0f;
  float NEXT_SAMPLE_TIME = 0.0f;  // flow time after which the next sample is due
  float STEADY_SAMPLING_START = 0.0f;
  int32_t OUTPUT_INTERVAL_COUNT = 0;
  int32_t RUN_SETTING_F15 = 0;  // 1 after a new set-up; carried by the restart set only
  // Molecules placed at the start; the mass density of the real molecules they stand for
  // (kg/m^3 times the volume in scaled units), at least 1E-6 after the set-up.
  int32_t INITIAL_NM = 0;
  float INITIAL_TOTAL_DENSITY = 0.0f;
  float CHARD = 0.0f;             // reference length of the force coefficients, -1 until chosen
  int32_t MAX_SURFACE_LINES = 0;  // most line intervals of one surface
  // Sub-cell work arrays of the collision step: IPS (3, IPS_SIZE), ISCH_B and ISCH (2, ISCH_SIZE).
  int32_t IPS_SIZE = 0;
  int32_t ISCH_SIZE = 0;
  Array2<int32_t> IPS;
  Array2<int32_t> ISCH_B;
  Array2<int32_t> ISCH;

  // ---- The collision step ----
  // 1: the partner of a collision is the nearest molecule in a cell of fewer than 40 molecules
  // and is sought through transient sub-cells in a larger cell; 0: a random molecule of the
  // cell. Set by the main program before the run loop.
  int32_t NEAREST_NEIGHBOR_ACTIVE = 0;
  // The output interval (OUTPUT_INTERVAL_COUNT) in which the collision step last logged a
  // selection skipped for want of an unmarked first molecule; -1 before the first.
  int32_t first_molecule_log_interval = -1;
  // ---- end of the collision step ----

  // Velocities of the molecules in sampling cell VELDIS_CELL go to VELDIS.TXT, one line per
  // molecule, until VELDIS_COUNT lines of the VELDIS_SAMPLE_SIZE wanted have been written.
  int32_t VELDIS_SAMPLE_SIZE = 0;
  int32_t VELDIS_COUNT = 0;

  // Molecules that left the duplication delay buffer in the current output interval, and the
  // time they spent in it summed (internal time).
  int32_t BUFFER_LEAVE_COUNT = 0;
  float BUFFER_TIME_SUM = 0.0f;

  // ---- Molecules entering ----
  // 1 once the carried remainder of a side entry interval has been capped (and logged) in this
  // process: the cap is logged the first time only.
  int32_t ENTRY_REMAINDER_CAPPED = 0;

  // ---- The surface interaction ----
  // Molecules held on the surfaces: the first molecules of two-molecule surface reactions waiting
  // for a partner, and those that arrived while their species was marked held already; each
  // completion releases one. The output interval logs it while it is not zero.
  int32_t HELD_SURFACE_MOLECULES = 0;
  // ---- end of the surface interaction ----

  // ---- The output interval ----
  // Ratios of the mean collision separation to the mean free path of the cells at the last output
  // interval: the ten largest in ascending order (element 0 the smallest of them), the mean of
  // the lowest five of those ten, and (console program) the mean over the cells of positive
  // volume.
  std::array<float, 10> HIGHEST_MCS_MFP{};
  float MAX_MCS_MFP = 0.0f;
  float AVERAGE_MCS_MFP = 0.0f;
  // ---- end of the output interval ----

  // ---- Kept by the restart set ----
  // A spare integer and a spare real of the restart record file that no routine sets: written as
  // 0 and 0.0 and read back.
  int32_t RESTART_SPARE_INTEGER = 0;
  float RESTART_SPARE_REAL = 0.0f;
  // ---- end of the restart set's members ----

  // ---- The console program ----
  // Computing time of the run so far in microseconds, carried across continued runs by the
  // console program's restart set.
  int64_t COMPUTE_TIME_TOTAL = 0;
  // ---- end of the console program ----

  void reset() { *this = RunState(); }
  bool operator==(const RunState&) const = default;
};

inline RunState RUN_STATE;
inline const RecordRegistration RUN_STATE_RECORD = register_record<RUN_STATE>("RUN_STATE");
