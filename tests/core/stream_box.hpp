// A plane box without surfaces, every side a stream boundary, set up as a new run is: the data
// set file written and read, the geometry and both cell networks, the initial flow. The kit runs
// in its console mode (no cell maps), the log is kept in memory.
#pragma once

#include <string>

#include "common/records.hpp"
#include "core/initial_flow.hpp"
#include "core/molecules.hpp"
#include "data/read_data.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "kit/session.hpp"
#include "tests/data/case_text.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"

// The reader's small case (argon, n = 1E20, T = 300 K, u = 1000 m/s, 40 x 40 m) without its
// surface, with `megabytes` for the run and the four sides as given.
inline std::string stream_box_text(int megabytes, const char* sides[4], const std::string& velocity = "1000.0 vx") {
  std::string text = without_surfaces(kBaseCase);
  text = with(text, "megabytes", std::to_string(megabytes) + " megabytes");
  text = with(text, "vx", velocity);
  for (int s = 1; s <= 4; ++s) {
    const std::string label = "side_" + std::to_string(s);
    text = with(text, label, std::string(sides[s - 1]) + " " + label);
  }
  return text;
}

// Writes the case into the current directory and sets up its new run. `ipc_dim`: the remembered
// collision partners per molecule, which the main programs set to 1 before a set-up.
inline void set_up_stream_box(const std::string& text, int32_t ipc_dim = 0) {
  reset_all_records();
  set_console_program(true);
  MOLECULES.IPC_DIM = ipc_dim;
  write_file("KYBOD.DAT", text);
  READ_DATA();
  SET_SURFACES();
  SET_DIVISIONS();
  SET_GEOMETRY_CELLS();
  SET_INITIAL_FLOW();
}
