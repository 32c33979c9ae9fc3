/*
 * Names and writes the TECPLOT point-format result files of an output interval. ResultFile wraps
 * one text file, which is opened, given its header line, then given zones, each zone line followed
 * by its points, and finally closed with a report of whether the write succeeded.
 * open_surface_file decides from the output switches whether this interval writes result files.
 * write_flowfield_files closes the surface file and, only when that file was open and
 * DAT_OUTPUT_ENABLED is 2, writes the flowfield file and one file per species of a mixture. Each
 * of those files holds a zone of cells marked in OutputWork, then one zone per boundary loop.
 */
#include "output/tecplot_files.hpp"

#include "common/diag_log.hpp"
#include "common/edit_format.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/surface_data.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "output/display_state.hpp"
#include "output/file_digits.hpp"
#include "output/flow_properties.hpp"

const char* const kFlowfieldHeader =
    R"(VARIABLES = "X","Y","ND","D","U","V","W","TTR","TRT","TVB","TOV","MA","MC","MCT","MFP","SOF","FSP","ANG","P")";
const char* const kSpeciesHeader =
    R"(VARIABLES = "X","Y","SAMP","FRA","TTX","TTY","TTZ","TTR","TRT","TVB","TOV","UDIF","VDIF","WDIF")";

namespace {

// A point wider than this many fields continues on the next line.
constexpr int kFlowfieldPerLine = 25;
// A flowfield point: the elements of CELL_PROPS from x to the pressure.
constexpr int kFlowfieldValues = CP_PRESSURE - CP_X + 1;

bool steady_flow() { return DATA_SET.STEADY_FLOW == 1; }

}  // namespace

// With 3 species the header ends ,"TRG","N1","N2","N3"; with 0 species it holds the fixed columns
// alone.
std::string surface_header(int32_t num_species) {
  std::string h = R"(VARIABLES = "S","X","Y","NF","PR","SSP","SSC","EI","ER","ET","TS","VG","TTG","TRG")";
  for (int32_t m = 1; m <= num_species; ++m) h += ",\"N" + std::to_string(m) + "\"";
  return h;
}

std::string surface_file_name() {
  // A steady flow rewrites one file at every interval; an unsteady flow puts the output interval
  // count in the name, so each interval keeps its own file.
  return steady_flow() ? "KYBSU.DAT" : "AS" + DIGITS4(RUN_STATE.OUTPUT_INTERVAL_COUNT) + ".DAT";
}

std::string flowfield_file_name() {
  return steady_flow() ? "KYBFF.DAT" : "AF" + DIGITS4(RUN_STATE.OUTPUT_INTERVAL_COUNT) + ".DAT";
}

std::string species_file_name(int32_t species) {
  if (steady_flow()) return "KYBFF" + DIGITS2(species) + ".DAT";
  return "A" + DIGITS4(RUN_STATE.OUTPUT_INTERVAL_COUNT) + "F" + DIGITS2(species) + ".DAT";
}

void ResultFile::open(const std::string& name) { file_.open_retry(name); }

void ResultFile::zone(int32_t count) { file_.line("ZONE I=", count, " F=POINT"); }

template <typename T>
void ResultFile::put(const T* values, int n, int per_line) {
  // Each field is 14 characters written in place into the reused line buffer. With n 30 and
  // per_line 25, this writes one line of 350 characters and one of 70.
  for (int start = 0; start < n; start += per_line) {
    const int end = std::min(n, start + per_line);
    line_.resize(static_cast<size_t>(end - start) * 14);
    char* out = line_.data();
    for (int k = start; k < end; ++k, out += 14) write_e14_5(out, static_cast<double>(values[k]));
    file_.write_line(line_);
  }
}

void ResultFile::point(const float* values, int n, int per_line) { put(values, n, per_line); }
void ResultFile::point(const double* values, int n, int per_line) { put(values, n, per_line); }

bool ResultFile::close() {
  // A file that was never opened counts as written, so closing an unused surface file does not
  // fail the interval.
  if (!file_.is_open()) return true;
  const std::string name = file_.path();
  if (file_.close()) return true;
  diag_output_failure("RESULT FILE ", name, " COULD NOT BE WRITTEN COMPLETELY: ", system_reason(file_.error()));
  diag("THE NEXT OUTPUT INTERVAL REWRITES IT");
  return false;
}

bool open_surface_file(ResultFile& surface) {
  const DisplayState& ds = DISPLAY_STATE;
  const bool files = ds.AUTO_OUTPUT_MODE == 3 || ds.AUTO_OUTPUT_MODE == 4;
  // A steady flow writes when either switch asks for files; an unsteady flow needs both.
  if (steady_flow()) {
    if (!(ds.DAT_OUTPUT_ENABLED == 2 || files)) return false;
  } else if (!(ds.DAT_OUTPUT_ENABLED == 2 && files)) {
    return false;
  }
  surface.open(surface_file_name());
  // With no surfaces the file is still opened, and so emptied, but gets no header.
  if (SURFACE_DATA.NUM_SURFACES >= 1) surface.header(surface_header(GAS_SPECIES.NUM_SPECIES));
  return true;
}

namespace {

// The boundary point of position i (1 to count) of loop b: the last repeats the first.
inline int32_t loop_point(int32_t b, int32_t i, int32_t count) {
  // BOUNDARY_LOOPS(2, b) is the offset before the loop's first point. For count 4, positions 1 to
  // 4 give offsets +1, +2, +3 and +1, which closes the outline.
  return GEOMETRY.BOUNDARY_LOOPS(2, b) + (i == count ? 1 : i);
}

bool write_flowfield_file(OutputWork& w) {
  const Samples& s = SAMPLES;
  const Geometry& g = GEOMETRY;
  const int32_t ncells = CELLS.NCELLS;
  const float sf = DATA_SET.SCALE_FACTOR;

  ResultFile file;
  file.open(flowfield_file_name());
  file.header(kFlowfieldHeader);
  // The declared count must equal the cells with CELL_OK 1, because the zone line announces how
  // many points follow.
  file.zone(w.written_cells);
  for (int32_t n = 1; n <= ncells; ++n)
    if (w.CELL_OK(n) == 1) file.point(&s.CELL_PROPS(CP_X, n), kFlowfieldValues, kFlowfieldPerLine);

  // Boundary rows: a point in no cell repeats the properties of the row before it; before the
  // first row those are the stream's.
  float stream[CP_NONEQ + 1] = {};
  stream_cell_properties(stream);
  float row[kFlowfieldValues];
  // Only the property elements are seeded here; elements 0 and 1 take each point's own coordinates
  // below.
  for (int j = CP_NUMBER_DENSITY; j <= CP_PRESSURE; ++j) row[j - CP_X] = stream[j];
  for (int32_t b = 1; b <= g.NUM_BOUNDARY_LOOPS; ++b) {
    const int32_t count = g.BOUNDARY_LOOPS(1, b);
    if (count < 1) continue;
    file.zone(count);
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t pt = loop_point(b, i, count);
      const float x = g.BOUNDARY_POINTS(1, pt), y = g.BOUNDARY_POINTS(2, pt);
      // The stored boundary points are scaled; dividing by SCALE_FACTOR gives the written SI
      // coordinates.
      row[0] = x / sf;
      row[1] = y / sf;
      int32_t cell = 0;
      FIND_SAMPLING_CELL(cell, x, y);
      if (cell < 1) {
        // The search moves a copy: the stored outline stays as the geometry made it.
        float xt = x, yt = y;
        // This second search runs only when the first one found no cell.
        RETRY_SAMPLING_CELL(cell, xt, yt);
      }
      if (cell >= 1 && cell <= ncells) {
        const float* p = &s.CELL_PROPS(CP_SAMPLED, cell);
        for (int j = CP_NUMBER_DENSITY; j <= CP_PRESSURE; ++j) row[j - CP_X] = p[j];
      } else {
        // The point is still written, carrying the previous row's properties with its own
        // coordinates.
        diag("UNDETERMINED CELL ON BOUNDARY LINE");
      }
      file.point(row, kFlowfieldValues, kFlowfieldPerLine);
    }
  }
  // The last row written is left in w.ROW, numbered from 1, for the caller.
  for (int k = 0; k < kFlowfieldValues; ++k) w.ROW(k + 1) = row[k];
  return file.close();
}

bool write_species_file(const OutputWork& w, int32_t m) {
  const Samples& s = SAMPLES;
  const Geometry& g = GEOMETRY;
  const int32_t ncells = CELLS.NCELLS;
  const float sf = DATA_SET.SCALE_FACTOR;

  ResultFile file;
  file.open(species_file_name(m));
  file.header(kSpeciesHeader);
  // The declared count must equal the cells with CELL_SPECIES_OK 1 for species m.
  file.zone(w.SPECIES_CELL_COUNT(m));
  // x, y and 12 species properties, matching the 14 columns of kSpeciesHeader.
  float row[14];
  for (int32_t n = 1; n <= ncells; ++n) {
    if (w.CELL_SPECIES_OK(n, m) != 1) continue;
    row[0] = s.CELL_PROPS(CP_X, n);
    row[1] = s.CELL_PROPS(CP_Y, n);
    for (int k = CSP_SAMPLED; k <= CSP_DIFFUSION_W; ++k) row[2 + k] = s.CELL_SPECIES_PROPS(k, n, m);
    file.point(row, 14, kFlowfieldPerLine);
  }
  // A boundary point in no cell takes the cell of the point before it (cell 1 at the start).
  int32_t last_cell = 1;
  for (int32_t b = 1; b <= g.NUM_BOUNDARY_LOOPS; ++b) {
    const int32_t count = g.BOUNDARY_LOOPS(1, b);
    if (count < 1) continue;
    file.zone(count);
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t pt = loop_point(b, i, count);
      const float x = g.BOUNDARY_POINTS(1, pt), y = g.BOUNDARY_POINTS(2, pt);
      int32_t cell = 0;
      FIND_SAMPLING_CELL(cell, x, y);
      // There is no second search here: an unfound cell repeats the last cell found. For example,
      // if the first boundary point finds no cell, cell 1's values are written.
      if (cell < 1 || cell > ncells) cell = last_cell;
      last_cell = cell;
      row[0] = x / sf;
      row[1] = y / sf;
      for (int k = 0; k < 12; ++k) row[2 + k] = s.CELL_SPECIES_PROPS(k, cell, m);
      file.point(row, 14, kFlowfieldPerLine);
    }
  }
  return file.close();
}

}  // namespace

bool write_flowfield_files(OutputWork& w, ResultFile& surface) {
  // Without the switch or an open surface file, only the result of closing the surface file
  // counts.
  if (!(DISPLAY_STATE.DAT_OUTPUT_ENABLED == 2 && surface.is_open())) return surface.close();
  bool written = surface.close();
  // The write is called before && written is tested, so every file is still attempted after an
  // earlier failure, while written stays false.
  written = write_flowfield_file(w) && written;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  // A single gas writes no species files; 3 species add three files.
  if (ns >= 2)
    for (int32_t m = 1; m <= ns; ++m) written = write_species_file(w, m) && written;
  // The message appears only when every file of the interval was written.
  if (written && !RUN_STATE.console_program()) diag("ASCII (TECPLOT format) files written");
  return written;
}
