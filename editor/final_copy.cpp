/*
 * Copies the scratch file into a temporary file one item at a time, then renames the temporary
 * file over the data set file. A TypedCopy reads each item with the type the grammar gives it and
 * writes it back at once. It returns integers so that the caller can use them as counts and codes
 * for later items. copy_scratch_to_data_set walks the grammar in file order: header, gas block
 * (copy_gas), stream, surfaces (copy_surfaces, which adds five counters from EDITOR_STATE), side
 * codes, secondary stream and custom parameters. A TemporaryFile guard removes the temporary file
 * unless finish has put it in place.
 */
#include "editor/final_copy.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/diag_log.hpp"
#include "common/free_input.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "data/gas_species.hpp"
#include "editor/editor_state.hpp"
#include "editor/work_files.hpp"

namespace {

// The whole data set is written under this name first, so KYBOD.DAT is replaced only by a complete
// copy.
constexpr const char* kTemporaryDataSet = "KYBOD.DAT.NEW";

// The temporary file goes again unless the copy has put it in place.
struct TemporaryFile {
  // Set only after finish has renamed the file; any earlier end of the guard's scope removes the
  // temporary file.
  bool kept = false;
  ~TemporaryFile() {
    if (!kept) std::remove(kTemporaryDataSet);
  }
};

class TypedCopy {
 public:
  // The scratch file is the input. The temporary file is opened for output, or the program stops.
  TypedCopy() : in_(kScratchFile) { out_.open_or_stop(kTemporaryDataSet); }

  // Reads one integer and writes it as its own line. The value is returned because many integers
  // are counts or codes that decide which items follow. The item name is used only for
  // diagnostics.
  int32_t integer(std::string_view item) {
    int32_t v = 0;
    in_.read(item, v);
    out_.line(v);
    return v;
  }
  float real(std::string_view item) {
    float v = 0.0f;
    in_.read(item, v);
    out_.line(v);
    return v;
  }
  // A count of zero or less copies nothing. For example, reals("STREAM FRACTION", 3) copies three
  // lines.
  void reals(std::string_view item, int32_t count) {
    for (int32_t k = 0; k < count; ++k) real(item);
  }
  // Both reals come from one read and go out on one line, matching the x,y layout of the grammar.
  void pair(std::string_view item) {
    float x = 0.0f, y = 0.0f;
    in_.read(item, x, y);
    out_.line(x, y);
  }
  // An item that the scratch file does not hold.
  void insert(int32_t v) { out_.line(v); }

  // A code outside its set: the scratch file does not fit the grammar.
  [[noreturn]] void bad_code(std::string_view item, int32_t value) const {
    // The log line names the scratch path, the input line reached and the rejected value before
    // the program stops.
    diag("ERROR READING " + in_.path() + " AT LINE", static_cast<int32_t>(in_.line_number()),
         ": " + std::string(item) + " CANNOT BE", value);
    stop_program(StopKind::error, in_.path() + ": bad " + std::string(item));
  }

  // Closing first makes any write failure stop the program before the rename can put an incomplete
  // file in place.
  void finish() {
    out_.close_or_stop();
    // If the rename fails, the system reason is logged. The old KYBOD.DAT is untouched and the
    // temporary file is left for the guard to remove.
    if (std::rename(kTemporaryDataSet, kDataSetFile) != 0) {
      diag("FILE ", kTemporaryDataSet, " COULD NOT BE RENAMED TO ", kDataSetFile, ": ", system_reason(errno));
      stop_program(StopKind::error, "cannot replace KYBOD.DAT");
    }
  }

 private:
  FreeFormatInput in_;
  TextFile out_;
};

// The two gas counts that later blocks need. Species sizes every fraction list; surface reactions
// sizes the probability list of each wall group.
struct GasCounts {
  int32_t species = 0;
  int32_t surface_reactions = 0;
};

// Reads the gas block in the layout write_gas_block produces. The third-body table count is
// present only when there are reactions; otherwise it is taken as zero, so no factor is read.
GasCounts copy_gas(TypedCopy& c) {
  const int32_t species = c.integer("NUMBER OF SPECIES");
  const int32_t max_vib = c.integer("LARGEST NUMBER OF VIBRATIONAL MODES");
  const int32_t reactions = c.integer("NUMBER OF REACTIONS");
  const int32_t tables = reactions > 0 ? c.integer("NUMBER OF THIRD BODY TABLES") : 0;
  const int32_t surface_reactions = c.integer("NUMBER OF SURFACE REACTIONS");

  for (int32_t l = 0; l < species; ++l) {
    c.reals("SPECIES COLLISION DATA", 5);  // diameter, temperature, viscosity power, 1/alpha, mass
    // A rotating species carries a model and a constant coefficient. A model above zero adds two
    // more coefficients: three or five lines in all.
    const int32_t rot = c.integer("ROTATIONAL DEGREES OF FREEDOM");
    if (rot > 0) {
      const int32_t model = c.integer("ROTATIONAL RELAXATION MODEL");
      c.real("ROTATIONAL RELAXATION COEFFICIENT");
      if (model > 0) c.reals("ROTATIONAL RELAXATION COEFFICIENT", 2);
    }
    // The mode count is present only for rotating species of a gas with vibration. Each mode has
    // three reals, so two modes give one integer and six reals.
    if (max_vib > 0 && rot > 0) {
      const int32_t modes = c.integer("NUMBER OF VIBRATIONAL MODES");
      for (int32_t m = 0; m < modes; ++m) c.reals("VIBRATIONAL MODE DATA", 3);
    }
  }
  if (reactions > 0) {
    for (int32_t j = 0; j < reactions; ++j) {
      // Each reaction is five integer codes followed by five reals.
      for (int k = 0; k < 5; ++k) c.integer("REACTION CODE");
      c.reals("REACTION CONSTANT", 5);
    }
    // Each table holds one factor per species, so four tables of five species copy twenty reals.
    for (int32_t t = 0; t < tables; ++t) c.reals("THIRD BODY FACTOR", species);
  }
  // Each surface reaction is nine lines: two incident species, six reflected species and one
  // energy.
  for (int32_t j = 0; j < surface_reactions; ++j) {
    c.integer("FIRST INCIDENT SPECIES");
    c.integer("SECOND INCIDENT SPECIES");
    for (int k = 0; k < 6; ++k) c.integer("REFLECTED SPECIES");
    c.real("SURFACE REACTION ENERGY");
  }
  return {species, surface_reactions};
}

// One interaction set. Model 1 adds two accommodation coefficients, a gas with vibration adds one,
// and a per-species set (group type 2) ends with an outgas flux.
void copy_interaction(TypedCopy& c, bool per_species, bool vibration) {
  const int32_t model = c.integer("GAS-SURFACE INTERACTION MODEL");
  if (model == 1) {
    c.real("NORMAL ENERGY ACCOMMODATION");
    c.real("TANGENTIAL MOMENTUM ACCOMMODATION");
  }
  c.real("ROTATIONAL ACCOMMODATION");
  if (vibration) c.real("VIBRATIONAL ACCOMMODATION");
  c.real("FRACTION OF SPECULAR REFLECTION");
  c.real("FRACTION ADSORBED");
  if (per_species) c.real("OUTGAS MASS FLUX");
}

// A surface count of zero or less ends the block at once: none of the five summary items is
// written then.
void copy_surfaces(TypedCopy& c, int32_t species, int32_t surface_reactions, bool vibration) {
  const int32_t surfaces = c.integer("NUMBER OF SURFACES");
  if (surfaces <= 0) return;
  const EditorState& e = EDITOR_STATE;
  for (int32_t n = 1; n <= surfaces; ++n)
    c.insert(e.NPOINT.allocated() && n <= static_cast<int32_t>(e.NPOINT.size()) ? e.NPOINT(n) : 0);
  c.insert(e.EDITOR_MAX_POINTS);
  c.insert(e.EDITOR_SOLID_GROUPS);
  c.insert(e.EDITOR_SOLID_INTERVALS);
  c.insert(e.EDITOR_ENTRY_ELEMENTS);

  for (int32_t n = 0; n < surfaces; ++n) {
    const int32_t segments = c.integer("NUMBER OF SEGMENTS");
    for (int32_t j = 1; j <= segments; ++j) {
      const int32_t type = c.integer("SEGMENT TYPE");
      // Only 1, 2 and -2 are accepted. Every type except 1 carries an arc centre, and only the
      // first segment of a surface carries a start point.
      if (type != 1 && type != 2 && type != -2) c.bad_code("SEGMENT TYPE", type);
      if (type != 1) c.pair("ARC CENTRE");
      if (j == 1) c.pair("START POINT");
      c.pair("END POINT");
      c.integer("NUMBER OF INTERVALS OF THE SEGMENT");
    }
    const int32_t groups = c.integer("NUMBER OF INTERVAL GROUPS");
    for (int32_t g = 0; g < groups; ++g) {
      c.integer("NUMBER OF INTERVALS OF THE GROUP");
      const int32_t type = c.integer("GROUP TYPE");
      // Types 1 and 2 are walls and 3 is an entry. Type 4 has no further items, and any other type
      // stops the copy.
      if (type == 1 || type == 2) {
        const float wall_temperature = c.real("WALL TEMPERATURE");
        // The emissivity item exists only for a wall temperature below 1e-5.
        if (wall_temperature < 1.0e-5f) c.real("EMISSIVITY");
        c.real("IN-PLANE WALL VELOCITY");
        c.real("SECOND WALL VELOCITY");
        // Type 1 has one shared interaction set; type 2 has one per species. With five species, a
        // type 2 group copies five sets, each with an outgas flux.
        const int32_t sets = type == 1 ? 1 : species;
        for (int32_t l = 0; l < sets; ++l) copy_interaction(c, type == 2, vibration);
        c.reals("SURFACE REACTION PROBABILITY", surface_reactions);
      } else if (type == 3) {
        c.reals("ENTRY VELOCITY", 3);
        c.real("ENTRY TEMPERATURE");
        c.real("ENTRY NUMBER DENSITY");
        c.reals("ENTRY FRACTION", species);
        c.real("ENTRY START TIME");
        c.real("ENTRY STOP TIME");
        c.integer("ENTRY STATE");
      } else if (type != 4) {
        c.bad_code("GROUP TYPE", type);
      }
    }
  }
}

}  // namespace

void copy_scratch_to_data_set() {
  // The guard is declared before the copy so that the copy, and its open output file, is destroyed
  // first; the file is closed before any removal.
  TemporaryFile temporary;
  TypedCopy c;
  // Both flags come from the state of the pass, not from the scratch file. The radial weighting
  // item is read only for an axisymmetric pass and counts as 0 otherwise.
  const bool pass_axisymmetric = EDITOR_STATE.PASS_FLOW_TYPE == 1;
  const bool vibration = GAS_SPECIES.MAX_VIB_MODES > 0;

  c.integer("VERSION MAJOR");
  c.integer("VERSION MINOR");
  c.integer("MEMORY TARGET");
  const int32_t flow_type = c.integer("FLOW TYPE");
  const int32_t weighting = pass_axisymmetric ? c.integer("RADIAL WEIGHTING") : 0;
  c.reals("FLOW REGION", 6);  // limits, flow fraction, density ratio

  const GasCounts gas = copy_gas(c);

  c.real("STREAM NUMBER DENSITY");
  c.real("STREAM TEMPERATURE");
  if (vibration) c.real("STREAM VIBRATIONAL TEMPERATURE");
  c.real("STREAM X VELOCITY");
  // Only flow type 0 carries Y and Z stream velocities.
  if (flow_type == 0) {
    c.real("STREAM Y VELOCITY");
    c.real("STREAM Z VELOCITY");
  }
  c.reals("STREAM FRACTION", gas.species);

  copy_surfaces(c, gas.species, gas.surface_reactions, vibration);

  const int32_t minimum_x_side = c.integer("MINIMUM X SIDE CODE");
  c.integer("MAXIMUM X SIDE CODE");
  c.integer("MINIMUM Y SIDE CODE");
  c.integer("MAXIMUM Y SIDE CODE");
  // A minimum X side code of 7 adds a moving wall speed.
  if (minimum_x_side == 7) c.real("MOVING WALL SPEED");

  c.integer("INITIAL STATE");
  c.integer("FILE MOLECULES FLAG");
  // A secondary stream code of zero means the secondary stream block is absent.
  if (c.integer("SECONDARY STREAM CODE") != 0) {
    c.real("SEPARATION COORDINATE");
    c.real("SECONDARY STREAM NUMBER DENSITY");
    c.real("SECONDARY STREAM TEMPERATURE");
    c.real("SECONDARY STREAM X VELOCITY");
    c.real("SECONDARY STREAM Y VELOCITY");
    c.reals("SECONDARY STREAM FRACTION", gas.species);
  }

  const int32_t steady = c.integer("STEADY FLOW FLAG");
  if (c.integer("CUSTOM PARAMETER FLAG") == 1) {
    // Needs both flow type 1 and weighting 1. Weighting is 0 whenever the pass is not
    // axisymmetric, so both weighted items are skipped then.
    const bool weighted = flow_type == 1 && weighting == 1;
    if (weighted) c.real("REFERENCE WEIGHTING FACTOR");
    c.real("FACTOR ON THE NUMBER OF DIVISIONS");
    c.integer("ELEMENTS PER DIVISION");
    c.real("MOLECULE FACTOR");
    c.integer("MOVES PER COLLISION TIME");
    c.integer("MOVES PER TRANSIT TIME");
    c.real("SAMPLING INTERVAL FACTOR");
    c.real("OUTPUT INTERVAL FACTOR");
    // The time-average fraction exists only for unsteady flow.
    if (steady == 0) c.real("TIME-AVERAGE FRACTION");
    if (weighted) c.real("DELAY BUFFER FACTOR");
    c.integer("CONTINUOUS INDEXING");
    c.integer("NEAREST NEIGHBOUR OPTION");
  }
  c.finish();
  // Set only after finish returns, so the guard leaves the renamed file alone.
  temporary.kept = true;
}
