// TECPLOT result files of an output interval, in the ASCII point format.
//
// Every file is one header line (the literal VARIABLES line), then zones: a zone line
// " ZONE I=<count, 12 columns>  F=POINT" (a free-format write) and one record per point of
// E14.5 fields without separators, at most 25 to a line in the flowfield files and 23 in the
// surface file. Values are SI. A steady flow rewrites KYBSU.DAT, KYBFF.DAT and, for a mixture,
// KYBFFnn.DAT; an unsteady flow writes ASnnnn.DAT, AFnnnn.DAT and AnnnnFnn.DAT (nnnn the output
// interval, nn the species).
//
// Files open with the bounded retry of result files (every try failing ends the program); a
// write that fails is logged naming the file and the system's reason, and the run goes on (the
// next interval writes the file again) but has failed: its exit status will be 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text_file.hpp"

struct OutputWork;

extern const char* const kFlowfieldHeader;
extern const char* const kSpeciesHeader;
// The surface header for any number of species: the fixed columns, then "N1" ... "Nk".
std::string surface_header(int32_t num_species);

std::string surface_file_name();
std::string flowfield_file_name();
std::string species_file_name(int32_t species);

// One result file being written.
class ResultFile {
 public:
  // Opens (rewrites) the file with the bounded retry of result files.
  void open(const std::string& name);
  bool is_open() const { return file_.is_open(); }
  const std::string& name() const { return file_.path(); }

  void header(std::string_view line) { file_.write_line(line); }
  // A zone line declaring `count` points.
  void zone(int32_t count);
  // One point of n values, per_line E14.5 fields to a line.
  void point(const float* values, int n, int per_line);
  void point(const double* values, int n, int per_line);
  // Closes; a failed write is logged with the file's name and the system's reason, also on
  // standard error, and fails the run (exit status 1). True when the file was written (or none
  // was open).
  bool close();

 private:
  template <typename T>
  void put(const T* values, int n, int per_line);
  TextFile file_;
  std::string line_;
};

// Opens the surface file of this interval when the output switches ask for result files, and
// writes its header when the flow has surfaces. False when no file is written this interval.
bool open_surface_file(ResultFile& surface);

// Closes the surface file, then writes the flowfield file and, for a mixture, the file of each
// species: zone 1 the cells with a large enough sample, then one zone per boundary loop. Writes
// only when the surface file was opened and the steady-flow switch is on. True when every file
// of the interval was written.
bool write_flowfield_files(OutputWork& w, ResultFile& surface);
