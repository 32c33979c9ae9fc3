#include "core/veldis.hpp"

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "core/molecules.hpp"
#include "data/gas_species.hpp"

namespace {

TextFile& file() {
  static TextFile f;
  return f;
}

// A fresh process has no VELDIS.TXT open.
const RecordRegistration VELDIS_FILE_RECORD("VELDIS.TXT", [] { file().close(); });

}  // namespace

TextFile& veldis_file() { return file(); }

void write_veldis_line(int32_t n, int32_t species) {
  const Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  const bool rotates = m.PV_DIM >= 4 && g.SPECIES_ROT(ROT_DOF, species) > 0;
  FreeFormatLine line(species, m.PV(1, n), m.PV(2, n), m.PV(3, n), rotates ? m.PV(4, n) : 0.0f);
  for (int32_t k = 1; k <= g.MAX_VIB_MODES; ++k) line.add(m.VIB_LEVEL(k, n));
  file().write(line);
}

void close_veldis_file() {
  if (!file().close()) {
    diag("FILE COULD NOT BE WRITTEN:", "VELDIS.TXT");
    stop_program(StopKind::error, "cannot write VELDIS.TXT");
  }
}
