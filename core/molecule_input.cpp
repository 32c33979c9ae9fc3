/*
 * Reads molecules recorded in DSMIF.DAT and makes them enter the flow at the rate at which they
 * were recorded. MOL_FILE_INPUT_OPEN asks the counts, allocates the record buffers, derives the
 * record length, reads the first and last records for the recording interval and FNUM, sets the
 * entry rate FENT and then loads a random record. Each step, enter_from_molecule_file turns FENT
 * times DTM, plus the carried fraction, into a whole count. It takes untaken molecules from the
 * loaded record, marks each one taken, and loads another random record once about half the record
 * is used. Every record read opens the file afresh and checks its size, flow geometry and
 * positions.
 */
#include "core/molecule_input.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "common/binary_file.hpp"
#include "common/diag_log.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/entry.hpp"
#include "core/molecule_file_dialogs.hpp"
#include "core/molecule_record.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"

namespace {

constexpr const char* kInputFile = "DSMIF.DAT";

// The one view of the input arrays and their dimensions, used by both the allocation and the
// reads, so that the two agree on every shape.
MoleculeRecordBuffers input_buffers() {
  Molecules& m = MOLECULES;
  return {m.MIF_PP, m.MIF_PV, m.MIF_SPECIES, m.MIF_VIB_LEVEL, m.NMIF, m.PV_DIM, GAS_SPECIES.MAX_VIB_MODES};
}

void allocate_input_buffers() {
  allocate_molecule_record_buffers(input_buffers(), "PROGRAM COULD NOT ALLOCATE SPACE FOR INPUT FILS");
}

// Opens DSMIF.DAT for reading: it must hold NOIF records of MIF_RECORD_LENGTH words, no more and
// no less (wrong counts entered, an unfinished or a foreign file).
void open_input(FixedRecordFile& f, int32_t k) {
  const Molecules& m = MOLECULES;
  // Words are 4 bytes each: NOIF = 10 records of 1000 words need 40000 bytes. The product is
  // formed in double so that large counts cannot overflow an int32.
  const double expected = static_cast<double>(m.NOIF) * m.MIF_RECORD_LENGTH * 4.0;
  std::error_code ec;
  // The error_code overload reports a missing file through ec instead of throwing, so the message
  // below can be logged first.
  const uintmax_t size = std::filesystem::file_size(kInputFile, ec);
  if (ec) {
    const StopMessage message;
    diag("FILE ", kInputFile, " IS MISSING; NEEDED", expected, " BYTES");
    diag(kInputFile, " RECORD", k, " COULD NOT BE READ");
    stop_program(StopKind::error, "the molecule input file is missing");
  }
  if (static_cast<double>(size) != expected) {
    const StopMessage message;
    diag(kInputFile, " SIZE", static_cast<double>(size), " BYTES, NOT", expected);
    diag("NEEDED FOR", m.NOIF, " RECORDS OF", m.MIF_RECORD_LENGTH, " WORDS");
    diag(kInputFile, " RECORD", k, " COULD NOT BE READ");
    stop_program(StopKind::error, "the molecule input file does not have the size of its records");
  }
  if (!f.open(kInputFile, m.MIF_RECORD_LENGTH, FixedRecordFile::Mode::read)) {
    const StopMessage message;
    diag("FILE ", kInputFile, " COULD NOT BE OPENED FOR READING");
    diag(kInputFile, " RECORD", k, " COULD NOT BE READ");
    stop_program(StopKind::error, "the molecule input file could not be opened");
  }
}

// The record must come from a plane (0) or axially symmetric (1) run, and its molecules must lie
// in this run's flow region (to a thousandth of its extent, for the rounding of a position on
// its edge): a molecule far outside would otherwise enter at the nearest cell.
void check_input_record(int32_t k, const MoleculeRecordHead& head) {
  const Molecules& m = MOLECULES;
  const DataSet& d = DATA_SET;
  if (head.geometry != 0 && head.geometry != 1) {
    diag(kInputFile, " RECORD", k, " FLOW GEOMETRY", head.geometry, " IS NEITHER 0 NOR 1");
    stop_program(StopKind::error, "a molecule input record has an unknown flow geometry");
  }
  const float s = d.SCALE_FACTOR;
  // The tolerance is a thousandth of each extent: X_MIN = 0, X_MAX = 2 accepts x from -0.002 to
  // 2.002.
  const float mx = 1.0E-3f * (d.X_MAX - d.X_MIN), my = 1.0E-3f * (d.Y_MAX - d.Y_MIN);
  for (int32_t j = 1; j <= m.NMIF; ++j) {
    // Recorded positions are in m; the scale factor turns them into internal lengths before they
    // are compared with the flow rectangle.
    const float x = s * m.MIF_PP(1, j), y = s * m.MIF_PP(2, j);
    // The negated form also rejects a NaN coordinate, for which every comparison is false.
    if (!(x >= d.X_MIN - mx && x <= d.X_MAX + mx && y >= d.Y_MIN - my && y <= d.Y_MAX + my)) {
      const StopMessage message;
      diag(kInputFile, " RECORD", k, " MOLECULE", j, " LIES OUTSIDE THE FLOW");
      diag("ITS POSITION IS", m.MIF_PP(1, j), m.MIF_PP(2, j));
      stop_program(StopKind::error, "a molecule input record holds a molecule outside the flow");
    }
  }
}

// Each call overwrites the buffers with record k, so only the record read last is held.
MoleculeRecordHead read_input_record(int32_t k) {
  FixedRecordFile f;
  open_input(f, k);
  const MoleculeRecordHead head = read_molecule_record(f, kInputFile, k, input_buffers(), GAS_SPECIES.NUM_SPECIES);
  check_input_record(k, head);
  return head;
}

int32_t first_random_record() { return molecule_input_record_choice(RF(), MOLECULES.NOIF); }

// A molecule of the loaded record not yet taken: K = trunc(R NMIF + 0.9999) (0 taken as 1)
// until one is found. A record never loses more than half its molecules plus one, so the draws
// end quickly; they are bounded all the same, and then the first molecule left is taken.
int32_t untaken_molecule() {
  const Molecules& m = MOLECULES;
  const int32_t nmif = m.NMIF;
  for (int64_t tries = 0; tries < 64 * int64_t{nmif} + 64; ++tries) {
    // With NMIF = 100 and R = 0.004, 0.4 + 0.9999 truncates to 1. A tiny R can give 0, and float
    // rounding can overshoot NMIF, so both ends are clamped.
    int32_t K = static_cast<int32_t>(RF() * static_cast<float>(nmif) + 0.9999f);
    if (K == 0) K = 1;
    if (K > nmif) K = nmif;
    // A molecule is taken once enter_from_molecule_file sets its species to -1.
    if (m.MIF_SPECIES(K) > 0) return K;
  }
  // After the bounded draws, a plain scan finds the first untaken molecule, if there is one.
  for (int32_t K = 1; K <= nmif; ++K)
    if (m.MIF_SPECIES(K) > 0) return K;
  diag(kInputFile, " RECORD", m.MIF_RECORD, " HAS NO MOLECULE LEFT");
  stop_program(StopKind::error, "the molecule input record is used up");
}

}  // namespace

// NOIF = 10, R = 0.37 gives record 3; every R below 0.2 gives record 1.
int32_t molecule_input_record_choice(float R, int32_t noif) {
  const int32_t k = static_cast<int32_t>(R * static_cast<float>(noif));
  return k == 0 ? 1 : k;
}

void MOL_FILE_INPUT_OPEN() {
  Molecules& m = MOLECULES;
  ask_molecule_input_counts();

  allocate_input_buffers();
  const int64_t R = molecule_record_length(m.NMIF, m.PV_DIM, GAS_SPECIES.MAX_VIB_MODES);
  // MIF_RECORD_LENGTH is an int32, so a longer record cannot be stored. Code 5 follows the
  // allocation's stages 1 to 4.
  if (R > 0x7fffffff) {
    diag("PROGRAM COULD NOT ALLOCATE SPACE FOR INPUT FILS", 5);
    stop_program(StopKind::error, "the molecule input file records are too long");
  }
  m.MIF_RECORD_LENGTH = static_cast<int32_t>(R);
  diag("Input file record length", m.MIF_RECORD_LENGTH, " NMIF", m.NMIF, "NOIF", m.NOIF);

  // Both end records are read for their times. The buffers then hold record NOIF, so the molecule
  // logged below is molecule 1 of that record.
  const MoleculeRecordHead first = read_input_record(1);
  const MoleculeRecordHead last = read_input_record(m.NOIF);
  const float interval = last.time - first.time;
  diag("TIME INTERVAL", interval);
  diag("first input molecule");
  // Geometry and FNUMF come from the last record read, the boundary from the first.
  diag("IFXF,ITBFF,FNUMF", last.geometry, first.boundary, last.fnum);
  diag("PPG", m.MIF_PP(1, 1), m.MIF_PP(2, 1));
  diag("PVG", m.MIF_PV(1, 1), m.MIF_PV(2, 1), m.MIF_PV(3, 1));
  if (!(std::isfinite(first.time) && std::isfinite(last.time) && interval > 0.0f)) {
    diag(kInputFile, " TIMES", first.time, last.time, " DO NOT INCREASE");
    stop_program(StopKind::error, "the molecule input file spans no time");
  }
  if (!(std::isfinite(last.fnum) && last.fnum > 0.0f)) {
    diag(kInputFile, " FNUM", last.fnum, " IS NOT POSITIVE");
    stop_program(StopKind::error, "the molecule input file has no FNUM");
  }
  // Each recorded molecule stands for FNUMF real molecules, so FNUMF / FNUM converts them to this
  // run's simulated molecules. Example: ratio 2, NOIF · NMIF = 10 · 1000, interval 0.5,
  // SCALE_FACTOR 1 gives 2 · 10000 / 0.5 = 40000. The counts are multiplied as floats to avoid
  // int32 overflow.
  m.FENT = (last.fnum / m.FNUM) * (static_cast<float>(m.NOIF) * static_cast<float>(m.NMIF)) /
           (interval * DATA_SET.SCALE_FACTOR);
  m.FENT_REMAINDER = 0.0f;
  diag("NOIF,NMIF,FNUMF", m.NOIF, m.NMIF, last.fnum);
  diag("FENT =", m.FENT);

  // MIF_POSITION counts the molecules used from the held record; it must start at 0 for the switch
  // rule in enter_from_molecule_file.
  m.MIF_POSITION = 0;
  m.MIF_RECORD = first_random_record();
  read_input_record(m.MIF_RECORD);
}

void reload_molecule_input_record() {
  Molecules& m = MOLECULES;
  // The buffers are allocated again because a restart does not carry them.
  allocate_input_buffers();
  m.MIF_POSITION = 0;
  m.MIF_RECORD = first_random_record();
  read_input_record(m.MIF_RECORD);
  diag("RECORD", m.MIF_RECORD, " OF DSMIF HAS BEEN READ");
}

void enter_from_molecule_file() {
  if (DATA_SET.FILE_MOLECULES_FLAG != 1) return;
  Molecules& m = MOLECULES;
  const float dtm = RUN_STATE.DTM;
  // The fraction is carried across steps: a first A = 2.7 enters 2 and keeps 0.7. The next step's
  // 2.7 + 0.7 = 3.4 enters 3 and keeps 0.4.
  const float A = m.FENT * dtm + m.FENT_REMAINDER;
  const int32_t M = trunc_i4(A, "FILE ENTRY COUNT");
  m.FENT_REMAINDER = A - static_cast<float>(M);
  if (M <= 0) return;
  // Entry needs a loaded record; an empty or missing buffer would otherwise be read below.
  if (m.NMIF < 1 || m.NOIF < 1 || m.MIF_SPECIES.size() < static_cast<size_t>(m.NMIF)) {
    diag("MOLECULES ENTER FROM ", kInputFile, ", BUT NONE OF ITS RECORDS IS LOADED");
    stop_program(StopKind::error, "the molecule input file is not set up");
  }
  const float scale = DATA_SET.SCALE_FACTOR;
  const int32_t modes = GAS_SPECIES.MAX_VIB_MODES;
  const double time = RUN_STATE.TIME;
  for (int32_t j = 1; j <= M; ++j) {
    // The slot is appended first, so that the recorded values can be copied into molecule n.
    const int32_t n = append_entering_molecule(nullptr);
    // With NMIF = 1000, the 501st increment loads a new record and resets the count. The molecule
    // taken at the reset is not counted, so a record yields at most NMIF / 2 + 1 molecules.
    if (++m.MIF_POSITION > m.NMIF / 2) {
      m.MIF_POSITION = 0;
      // Unlike the first choice, this is roughly uniform over 1..NOIF: NOIF = 10, R = 0.95 gives
      // trunc(10.5) = 10. The min guards the case where R · NOIF rounds up to NOIF.
      m.MIF_RECORD = std::min(m.NOIF, static_cast<int32_t>(1.0f + RF() * static_cast<float>(m.NOIF)));
      diag("CHANGE TO RECORD", m.MIF_RECORD);
      read_input_record(m.MIF_RECORD);
    }
    const int32_t K = untaken_molecule();
    float x = scale * m.MIF_PP(1, K), y = scale * m.MIF_PP(2, K);
    const int32_t L = m.MIF_SPECIES(K);
    for (int32_t i = 1; i <= m.PV_DIM; ++i) m.PV(i, n) = m.MIF_PV(i, K);
    for (int32_t i = 1; i <= modes; ++i) m.VIB_LEVEL(i, n) = m.MIF_VIB_LEVEL(i, K);
    int32_t c = 0;
    // A second lookup is tried only when the first finds no cell (c <= 0).
    FIND_COLLISION_CELL(c, x, y);
    if (c <= 0) RETRY_CELL(c, x, y);
    m.PP(1, n) = x;
    m.PP(2, n) = y;
    if (c <= 0) {
      const StopMessage message;
      // The position is logged divided by the scale, in m as recorded.
      diag("NO CELL FOR FILE ENTRY MOL", m.NM, " AT", x / scale, y / scale);
      diag("CHECK POSITIONING OF FILE I/O BOUNDARIES");
      stop_program(StopKind::error, "a file molecule lies in no collision cell");
    }
    complete_entering_molecule(n, L, c, entry_time_stamp(c, time, dtm));
    // The held record can supply further molecules until the next switch, so the mark keeps a
    // molecule from entering twice.
    m.MIF_SPECIES(K) = -1;
  }
}
