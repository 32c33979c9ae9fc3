/*
 * Wraps the process's one VELDIS.TXT in a function-local static, which the record registration
 * closes on reset. start_velocity_sampling zeroes the count and opens the file, write_veldis_line
 * appends one line per molecule, and close_veldis_file ends it.
 */
#include "core/veldis.hpp"

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"

namespace {

TextFile& file() {
  static TextFile f;
  return f;
}

// A fresh process has no VELDIS.TXT open.
const RecordRegistration VELDIS_FILE_RECORD("VELDIS.TXT", [] { file().close(); });

}  // namespace

TextFile& veldis_file() { return file(); }

int32_t veldis_cell_at(float x, float y) {
  const GridPosition at = division_at(x, y);
  if (at.row == 0 || at.col == 0) return 0;
  int32_t cell = 0;
  FIND_SAMPLING_CELL(cell, x, y);
  return cell;
}

void start_velocity_sampling() {
  RunState& r = RUN_STATE;
  const float sf = DATA_SET.SCALE_FACTOR;
  r.VELDIS_COUNT = 0;
  file().open_or_stop("VELDIS.TXT");
  diag("The molecular velocities will be sampled in cell", r.VELDIS_CELL);
  // Cell coordinates are held scaled, so dividing by the scale factor logs them in metres.
  diag("This cell is located at", CELLS.CELL(CELL_X, r.VELDIS_CELL) / sf, CELLS.CELL(CELL_Y, r.VELDIS_CELL) / sf);
}

void write_veldis_line(int32_t n, int32_t species) {
  const Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  // The rotational column is read from PV(4) only when the store holds a fourth component and the
  // species has rotational freedom; otherwise 0.0 is written, so every line keeps its five leading
  // fields.
  const bool rotates = m.PV_DIM >= 4 && g.SPECIES_ROT(ROT_DOF, species) > 0;
  FreeFormatLine line(species, m.PV(1, n), m.PV(2, n), m.PV(3, n), rotates ? m.PV(4, n) : 0.0f);
  for (int32_t k = 1; k <= g.MAX_VIB_MODES; ++k) line.add(m.VIB_LEVEL(k, n));
  file().write(line);
}

void close_veldis_file() { file().close_or_stop(); }
