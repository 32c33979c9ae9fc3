/*
 * Sets up a new run in a fixed order. SET_INITIAL_FLOW zeroes the counters, sets the gas and
 * collision constants, derives and checks the first time step, starts every collision cell and
 * allocates the molecule store. It then optionally fills the store, records the initial count and
 * mass reference, and allocates the delay buffer and subcell arrays. Last it sets the output and
 * sampling intervals, allocates the output arrays and resets the samples. The helpers share state
 * only through the global records RUN_STATE, CELLS, MOLECULES, GAS_SPECIES and SAMPLES, so each
 * step must follow the steps whose fields it reads.
 */
#include "core/initial_flow.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/gas_constants.hpp"
#include "core/initial_molecules.hpp"
#include "core/molecule_arrays.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/sampling.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "geometry/close_request.hpp"
#include "geometry/geometry.hpp"
#include "geometry/setup_progress.hpp"
#include "output/display_state.hpp"

namespace {

constexpr const char* kMoleculesText = "PROGRAM COULD NOT ALLOCATE INITIAL MOLECULES";

// A constant the run steps with or divides by, derived from values that each passed the reader
// but may still combine into nothing usable (an overflow, 0, or not a number): the set-up stops
// with a line naming it. An infinite value is let through only where `infinite_allowed` says
// so (the mean free path of a stream of zero density).
void require_usable(float value, const std::string& name, bool infinite_allowed = false) {
  // Written as `value > 0` so that a NaN, for which every comparison is false, fails the test
  // along with 0 and negatives.
  if (value > 0.0f && (infinite_allowed || std::isfinite(value))) return;
  const StopMessage message;
  diag(name + " FROM THE DATA SET IS", value);
  diag("IT MUST BE FINITE AND ABOVE 0; THE CASE CANNOT RUN");
  stop_program(StopKind::error, name + " from the data set is not finite and positive");
}

void require_usable_stream_constants() {
  const RunState& r = RUN_STATE;
  for (int32_t L = 1; L <= GAS_SPECIES.NUM_SPECIES; ++L)
    require_usable(GAS_SPECIES.VMP(L), "THE MOST PROBABLE SPEED OF SPECIES " + std::to_string(L));
  require_usable(r.MEAN_FREE_PATH, "THE MEAN FREE PATH IN THE STREAM", DATA_SET.FND == 0.0f);
  // DTM is checked here, after it has been set in SET_INITIAL_FLOW, so the check must not move
  // ahead of initial_time_step.
  require_usable(r.DTM, "THE INITIAL TIME STEP");
}

void zero_run_counters() {
  RunState& r = RUN_STATE;
  // The chained assignment sets all five double counters to 0.0.
  r.COLLISION_COUNT = r.MOVE_COUNT = r.REFLECTION_COUNT = r.ENTRY_COUNT = r.SURFACE_REMOVAL_COUNT = 0.0;
  r.ROUNDOFF_COUNT = 0;
  SAMPLES.COLLISION_PAIR_COUNT.zero();
  GasSpecies& s = GAS_SPECIES;
  for (Array<double, 1>* a : {&s.SPECIES_R8_A, &s.SPECIES_R8_B, &s.SPECIES_R8_C, &s.SPECIES_R8_D, &s.SPECIES_R8_E})
    a->zero();
}

// Every collision cell starts at time 0 with half the first step, a random selection remainder
// and sigma c_r of the first species at twice VMPM.
void start_collision_cells() {
  Cells& c = CELLS;
  const float half_step = RUN_STATE.DTM / 2.0f;
  // For example, VMPM 400 m/s and a first-pair cross-section of 1E-19 m^2 give a starting maximum
  // sigma c_r of 8E-17.
  const float sigma_cr = 2.0f * RUN_STATE.VMPM * GAS_SPECIES.SPECIES_PAIR_PROPS(PAIR_CROSS_SECTION, 1, 1);
  for (int32_t n = 1; n <= c.NCCELLS; ++n) {
    c.CELL_TIME(n) = 0.0;
    c.CCELL(CCELL_HALF_STEP, n) = half_step;
    c.CCELL(CCELL_MAX_SIGMA_CR, n) = sigma_cr;
    c.CCELL(CCELL_REMAINDER, n) = RF();
    // An empty start and count leave the cell's molecule list empty until the index is built.
    c.ICCELL(ICCELL_START, n) = 0;
    c.ICCELL(ICCELL_COUNT, n) = 0;
  }
}

void allocate_molecules() {
  Molecules& m = MOLECULES;
  const GasSpecies& s = GAS_SPECIES;
  bool rotating = false;
  // A store gets a fourth velocity row as soon as any one species has rotational degrees of
  // freedom; make_molecule writes rotational energy into PV(4, k).
  for (int32_t L = 1; L <= s.NUM_SPECIES; ++L) rotating = rotating || s.SPECIES_ROT(ROT_DOF, L) > 0;
  m.PV_DIM = rotating ? 4 : 3;
  // IP gets a third row only with several species, since that row holds the species number.
  m.IP_DIM = s.NUM_SPECIES > 1 ? 3 : 2;
  // PV_DIM and IP_DIM must be set first, because allocate_molecule_store reads them for the
  // extents of PV and IP.
  allocate_molecule_store(m, m.MNM, m.IR_LENGTH, s.MAX_VIB_MODES,
                          [](auto& a, auto... extents) { allocate_or_stop(a, kMoleculesText, extents...); });
  m.NM = 0;
  Cells& c = CELLS;
  for (int32_t n = 1; n <= c.NCCELLS; ++n) c.ICCELL(ICCELL_START, n) = c.ICCELL(ICCELL_COUNT, n) = 0;
}

void allocate_delay_buffer() {
  Molecules& m = MOLECULES;
  const DataSet& d = DATA_SET;
  // For example, MNM 1,000,000 in steady flow with factor 1 gives 20,000; in unsteady flow 2,000.
  // MNM 10,000 unsteady gives 20, raised to 300.
  m.DELAY_BUFFER_CAPACITY = delay_buffer_capacity(m.MNM, d.STEADY_FLOW, d.DELAY_BUFFER_FACTOR);
  diag("The maximum number of molecules in the duplication delay buffer is", m.DELAY_BUFFER_CAPACITY);
  const char* const text = "PROGRAM COULD NOT ALLOCATE DELAY BUFFER MOLECULES";
  const int32_t dbc = m.DELAY_BUFFER_CAPACITY;
  allocate_delay_buffer_arrays(m, dbc, GAS_SPECIES.MAX_VIB_MODES,
                               [&](auto& a, auto... extents) { allocate_or_stop(a, text, extents...); });
  m.NMB = 0;
}

void set_intervals() {
  RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  r.TIME = 0.0;
  r.TIME_LIMIT = 1.0E10f * r.REF_TIME;
  r.CHARD = -1.0f;
  // For example, factor 1 and REF_TIME 2E-3 give an output interval of 1E-4.
  r.OUTPUT_INTERVAL = d.OUTPUT_INTERVAL_FACTOR * r.REF_TIME * 0.05f;
  diag("The output time interval is", r.OUTPUT_INTERVAL);
  const float averaged = r.OUTPUT_INTERVAL * d.TIME_AVERAGE_FRACTION;
  // The averaged part of each output interval is split into 30 sampling steps, scaled by the
  // factor. With 1E-4, fraction 0.5 and factor 1: averaged 5E-5, sampling interval about 1.67E-6.
  r.SAMPLING_INTERVAL = averaged * d.SAMPLING_INTERVAL_FACTOR / 30.0f;
  diag("The sampling time interval is", r.SAMPLING_INTERVAL);
  require_usable(r.OUTPUT_INTERVAL, "THE OUTPUT TIME INTERVAL");
  require_usable(r.SAMPLING_INTERVAL, "THE SAMPLING TIME INTERVAL");
  r.RUN_SETTING_F15 = 1;
  // Sampling starts this far into each output interval, so the averaged part ends at the output
  // time. With the numbers above the offset is 5E-5 and the first sample falls at about 5.17E-5.
  r.SAMPLE_TIME_OFFSET = r.OUTPUT_INTERVAL - averaged;
  r.NEXT_OUTPUT_TIME = r.OUTPUT_INTERVAL;
  r.OUTPUT_INTERVAL_COUNT = 0;
  int32_t longest = 0;
  // With no surfaces this stays 0. MAX_SURFACE_LINES must be set here before
  // allocate_output_arrays uses it as an extent.
  for (int32_t k = 1; k <= SURFACE_DATA.NUM_SURFACES; ++k) longest = std::max(longest, GEOMETRY.SURFACE_LINES(1, k));
  r.MAX_SURFACE_LINES = longest;
  r.STEADY_SAMPLING_START = r.OUTPUT_INTERVAL;
  r.NEXT_SAMPLE_TIME = r.SAMPLE_TIME_OFFSET + r.SAMPLING_INTERVAL;
}

void allocate_output_arrays() {
  Samples& r = SAMPLES;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  const int32_t cap = CELLS.SAMPLING_CELL_CAPACITY;
  const char* const text = "PROGRAM COULD NOT ALLOCATE VAR,VARS ";
  allocate_or_stop(r.CELL_PROPS, text, Dim(0, 23), cap);
  allocate_or_stop(r.SURFACE_PLOT_DATA, text, Dim(0, ns + 32), SURFACE_DATA.NUM_SURFACES, RUN_STATE.MAX_SURFACE_LINES);
  allocate_or_stop(r.CELL_SPECIES_PROPS, text, Dim(0, 11), cap, ns);
}

}  // namespace

float initial_time_step() {
  const RunState& r = RUN_STATE;
  const float sf = DATA_SET.SCALE_FACTOR;
  // For example, VMPM 400 and FVEL 2000 take min(2000, 1200) = 1200. With FVEL 300 the ratio is
  // below 1 and VMPM is used.
  const float speed = r.FVEL / r.VMPM > 1.0f ? std::min(r.FVEL, 3.0f * r.VMPM) : r.VMPM;
  float dtm = 0.01f * GEOMETRY.DIVISION_WIDTH / speed;
  const float t1 = 0.1f * r.MEAN_FREE_PATH * sf / r.VMPM;
  if (t1 < dtm) dtm = t1;
  const float t2 = 0.4f * r.MEAN_COLL_TIME * sf;
  if (t2 < dtm) dtm = t2;
  return dtm;
}

void set_subcell_sizes(int32_t mnm, int32_t nccells, int32_t& ips_size, int32_t& isch_size) {
  // The product is formed in 64 bits so that 2 MNM cannot overflow. With no collision cells both
  // sizes are 0. For example, MNM 100,000 and 3,000 cells give 66, and ISCH_SIZE 8.
  ips_size = nccells > 0 ? static_cast<int32_t>((int64_t{2} * mnm) / nccells) : 0;
  isch_size = static_cast<int32_t>(std::sqrt(static_cast<float>(ips_size)));
}

int32_t delay_buffer_capacity(int32_t mnm, int32_t steady_flow, float factor) {
  int32_t n = mnm / 50;
  if (steady_flow == 0) n = n / 10;
  n = std::max(n, 300);
  // The final max keeps at least one slot even for a factor of 0.
  return std::max(trunc_i4(static_cast<float>(n) * factor, "DELAY BUFFER CAPACITY"), 1);
}

void SET_INITIAL_FLOW() {
  RunState& r = RUN_STATE;
  Molecules& m = MOLECULES;
  const GasSpecies& s = GAS_SPECIES;

  // Group 1: VMP and the side entry arrays are allocated by the constants' own steps below.
  allocate_or_stop(SAMPLES.COLLISION_PAIR_COUNT, "PROGRAM COULD NOT ALLOCATE VMP", s.NUM_SPECIES, s.NUM_SPECIES);

  ProgressDialog dialog(kInitialFlowProgress);
  dialog.start_bar(CELLS.NCELLS, "Setting the Initial Flow");

  zero_run_counters();
  CHECK_CLOSE_REQUEST();
  set_gas_constants();
  CHECK_CLOSE_REQUEST();
  set_collision_constants();

  r.DTM = initial_time_step();
  r.DTM_INITIAL = r.DTM;
  // Internal times carry SCALE_FACTOR, so the logged step is divided by it.
  diag("The initial value of the overall time step is", r.DTM / DATA_SET.SCALE_FACTOR);
  require_usable_stream_constants();
  CHECK_CLOSE_REQUEST();

  start_collision_cells();
  set_entry_constants();
  CHECK_CLOSE_REQUEST();

  // INITIAL_MOLECULES adds each placed molecule's mass to this total, so it starts from 0.
  r.INITIAL_TOTAL_DENSITY = 0.0f;
  allocate_molecules();
  CHECK_CLOSE_REQUEST();

  // With any other initial state the store stays empty, since allocate_molecules set NM to 0.
  if (DATA_SET.INITIAL_STATE == 1) INITIAL_MOLECULES();

  diag("The initial number of molecules is", m.NM);
  r.INITIAL_NM = m.NM;
  SAMPLES.SAMPLE_START_NM = m.NM;
  CHECK_CLOSE_REQUEST();

  diag("The initial total density is", r.INITIAL_TOTAL_DENSITY);
  // The reference of the history's mass ratio: 1E-6 only stands in for an initial vacuum. A
  // real total below 1E-6 kg (a small or dilute axially symmetric flow) is kept, or every ratio
  // would come out as a fraction of 1E-6 kg instead of about 1.
  if (!(r.INITIAL_TOTAL_DENSITY > 0.0f)) r.INITIAL_TOTAL_DENSITY = 1.0E-6f;
  Samples& samples = SAMPLES;
  samples.NM_HISTORY.zero();
  // The first history column holds time 0 and the initial molecule count.
  samples.NM_HISTORY(1, 1) = 0.0f;
  samples.NM_HISTORY(2, 1) = static_cast<float>(m.NM);
  samples.NM_HISTORY_INDEX = 2;
  DISPLAY_STATE.PICTURE_NUMBER = 1;

  // The delay buffer is allocated only with radial weighting; otherwise its arrays are left as
  // they are.
  if (DATA_SET.RADIAL_WEIGHTING == 1) allocate_delay_buffer();

  set_subcell_sizes(m.MNM, CELLS.NCCELLS, r.IPS_SIZE, r.ISCH_SIZE);
  allocate_or_stop(r.IPS, kMoleculesText, 3, r.IPS_SIZE);
  allocate_or_stop(r.ISCH_B, kMoleculesText, 2, r.ISCH_SIZE);
  allocate_or_stop(r.ISCH, kMoleculesText, 2, r.ISCH_SIZE);
  CHECK_CLOSE_REQUEST();

  // set_intervals fills MAX_SURFACE_LINES, which allocate_output_arrays needs, so their order is
  // fixed.
  set_intervals();
  allocate_output_arrays();

  dialog.unload();
  CHECK_CLOSE_REQUEST();
  // The progress dialog is closed before the samples are reset.
  RESET_SAMPLES();
  CHECK_CLOSE_REQUEST();
}
