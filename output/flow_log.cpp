#include "output/flow_log.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/diag_log.hpp"
#include "common/text_file.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "output/display/force_display.hpp"
#include "output/display_state.hpp"
#include "output/file_digits.hpp"

namespace {

// Labels of the reactions of the standard real-air model, in its order; the labels of the
// second and of the fourth exchange pair repeat the one before (the counts are still those of
// each reaction).
constexpr int32_t kAirReactions = 23;
const char* const kReactionLabels[kAirReactions] = {
    "Number of  O2 + N  -> 2O + N    reactions is",    "Number of  O2 + NO -> 2O + NO   reactions is",
    "Number of  O2 + N2 -> 2O + N2   reactions is",    "Number of      2O2 -> 2O + O2   reactions is",
    "Number of  O2 + O  -> 3O        reactions is",    "Number of  N2 + O  -> 2N + O    reactions is",
    "Number of  N2 + O2 -> 2N + O2   reactions is",    "Number of  N2 + NO -> 2N + NO   reactions is",
    "Number of      2N2 -> 2N + N2   reactions is",    "Number of  N2 + N  -> 3N        reactions is",
    "Number of  NO + N2 -> N  + O + N2  reactions is", "Number of  NO + O2 -> N  + O + O2  reactions is",
    "Number of  NO + O2 -> N  + O + O2  reactions is", "Number of  NO + O  -> N  + 2O   reactions is",
    "Number of  NO + N  -> 2N + O    reactions is",    "Number of  NO + O  -> O2 + N    reactions is",
    "Number of  NO + O  -> O2 + N    reactions is",    "Number of  O2 + N  -> NO + O    reactions is",
    "Number of  NO + N  -> N2 + O    reactions is",    "Number of  2O + M1 -> O2 + M1   reactions is",
    "Number of  2N + M2 -> N2 + M2   reactions is",    "Number of       3N -> N2 + N    reactions is",
    "Number of  N + O + M3 -> NO + M3  reactions is",
};

void write_summary(TextFile& f) {
  const RunState& r = RUN_STATE;
  const Samples& s = SAMPLES;
  const float sf = DATA_SET.SCALE_FACTOR;
  f.line();
  f.line();
  f.line("Current Flow Log :-");
  f.line();
  f.line("Flow time", r.TIME / static_cast<double>(sf), " seconds");
  f.line("Flow and surface properties were reset at time", s.SAMPLE_START_TIME / sf, " sec");
  f.line("Current number of molecules", MOLECULES.NM);
  f.line("The number at the start of the sample was", s.SAMPLE_START_NM);
  f.line("The total number of moves (since zero time)", r.MOVE_COUNT);
  f.line("The total number of collisions", r.COLLISION_COUNT);
  f.line("The total number of surface interactions", r.REFLECTION_COUNT);
  f.line("The total number of molecules to have entered", r.ENTRY_COUNT);
  const int32_t reactions = REACTION_TABLES.NUM_REACTIONS;
  if (reactions > 0) {
    f.line("The reaction descriptions is for the standard real air model");
    const int32_t shown = std::min({reactions, kAirReactions, static_cast<int32_t>(s.REACTION_COUNT.size())});
    for (int32_t k = 1; k <= shown; ++k) f.line(kReactionLabels[k - 1], s.REACTION_COUNT(k));
  }
  f.line("Number of molecule removals due to round-off errors is", r.ROUNDOFF_COUNT);
  f.line("Average of lowest 5 of the 10 highest values of the ratio of  ");
  f.line("         mean collisional separationto local mean free path is", r.MAX_MCS_MFP);
  f.line("Number of samples in the current results", s.SAMPLE_COUNT);
}

// The forces and moments of every surface in the display units, as the force display gives
// them: along the stream, or Fx and Fy as drag and lift in a stream at rest. None while the
// sample has no duration; no coefficients of a stream at rest, which has no dynamic pressure
// (the units dialog refuses them there).
void write_forces(TextFile& f) {
  const RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  const DisplayState& ds = DISPLAY_STATE;
  const int32_t surfaces = SURFACE_DATA.NUM_SURFACES;
  f.line("Output the forces and moments on the surfaces");
  const double span = r.TIME - static_cast<double>(SAMPLES.SAMPLE_START_TIME);
  if (!(span > 1.0e-10)) return;
  const bool plane = d.FLOW_GEOMETRY != 1;
  // Lift and moment only where the minimum-y side is neither an axis nor a plane of symmetry.
  const bool lifting = plane && d.SIDE_CODE(3) > 2;
  const int32_t units = ds.OUTPUT_UNITS;
  if (units == 3 && stream_at_rest()) return;
  if (units == 3 && r.CHARD < 0.0f && surfaces > 0) GET_REFERENCE_SIZE();
  const float twice = plane && ds.FLOW_HALF_SHOWN == 3 ? 2.0f : 1.0f;
  for (int32_t k = 1; k <= surfaces; ++k) {
    SurfaceForces sf;
    if (!surface_forces(k, sf)) continue;
    f.line("Surface Number", k);
    float drag = sf.drag, lift = sf.lift, moment = sf.moment;
    if (units == 3) {
      const float chard = r.CHARD;
      if (chard > 0.0f) {
        const float q = r.FVEL * (r.FDEN * 0.5f * r.FVEL) * chard;
        f.line("Drag Coefficient", drag / q);
        if (lifting) {
          f.line("Lift Coefficient", lift / q);
          f.line("Moment Coefficient", moment / (q * chard));
        }
      }
      f.line("Characterisic Dimension", chard);
      continue;
    }
    const char* force_unit = " N";
    const char* moment_unit = " N.m";
    if (units == 2) {
      const float width = plane ? 0.3048f : 1.0f;  // per foot of width
      drag *= 0.224809f * width;
      lift *= 0.224809f * width;
      moment *= 0.737562f * width;
      force_unit = " Lbf";
      moment_unit = " Lbf.ft";
    }
    f.line("Drag", drag * twice, force_unit);
    if (lifting) {
      f.line("Lift", lift, force_unit);
      f.line("Moment", moment, moment_unit);
    }
  }
}

void write_log(int32_t number, bool forces) {
  if (RUN_STATE.console_program()) return;
  TextFile f;
  const std::string name = "WL" + DIGITS4(number) + ".TXT";
  f.open_retry(name);
  write_summary(f);
  if (forces) write_forces(f);
  // A log that cannot be written whole is said as a failed result file is: the run goes on.
  if (!f.close())
    diag_output_failure("FLOW LOG ", name, " COULD NOT BE WRITTEN COMPLETELY: ", system_reason(f.error()));
}

}  // namespace

void WRITE_FLOW_LOG() { write_log(DISPLAY_STATE.PICTURE_NUMBER, false); }

void WRITE_INTERVAL_FLOW_LOG() { write_log(RUN_STATE.OUTPUT_INTERVAL_COUNT, true); }
