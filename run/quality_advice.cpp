/*
 * Chooses and writes the periodic progress-log message of the time-step loop.
 * quality_message_stage counts steps between messages and, until TIME reaches OUTPUT_INTERVAL,
 * only announces when displays start. After that it asks quality_advice for slot MESSAGE_INDEX and
 * advances the index, so successive messages cycle through the slots; band_text and factor serve
 * slots 1 to 3.
 */
#include "run/quality_advice.hpp"

#include "common/edit_format.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "geometry/cells.hpp"
#include "kit/dialogs.hpp"
#include "resources/dialog_names.hpp"
#include "run/main_program.hpp"

namespace {

constexpr int kMessageField = dlg::progress_log::message;

// The band of R: the lower bounds are inclusive.
const char* band_text(float r, bool subcells) {
  // There are six texts for five bounds: kBands[k] is returned when r lies at or above exactly the
  // first k bounds.
  static const char* const kBands[6] = {
      "The calculation easily satisfies this condition.",
      "There are sufficient molecules to satisfy this condition.",
      "There are sufficient molecules to just satisfy this condition.",
      "This condition is not met, but the results should be acceptable. ",
      "This condition is not met and more molecules should be used",
      "More molecules are necessary for a good calculation.",
  };
  const float with[5] = {0.1f, 0.2f, 0.3f, 0.6f, 1.0f};
  const float without[5] = {0.3f, 0.7f, 1.0f, 2.0f, 4.0f};
  const float* bounds = subcells ? with : without;
  // Example without sub-cells: r = 0.5 passes 0.3 but not 0.7, so band is 1; r = 5 passes all five
  // bounds and gives band 5.
  int band = 0;
  while (band < 5 && r >= bounds[band]) ++band;
  return kBands[band];
}

// (R / divisor)^2 formed in 8-byte and stored as a 4-byte real.
float factor(float r, float divisor) {
  // Example: r = 1.5 with divisor 0.98 gives q of about 1.531 and a factor of about 2.34.
  const double q = static_cast<double>(r) / static_cast<double>(divisor);
  return static_cast<float>(q * q);
}

}  // namespace

std::string quality_advice(int32_t slot, float r, bool subcells) {
  switch (slot) {
    case 0:
      return subcells ? "The mcs/mfp ratio should be everywhere small compared with unity."
                      : "The mcs/mfp ratio should be everywhere less than unity.";
    case 1:
      return band_text(r, subcells);
    case 2:
      if (r >= (subcells ? 0.3f : 1.0f))
        return "To meet the condition, increase the molecules by factor of " +
               format_gw(factor(r, subcells ? 0.28f : 0.98f), 8, 2);
      return {};
    case 3:
      // Unlike slot 2, which prints whenever r reaches the threshold, this slot prints only when
      // the squared factor exceeds one.
      if (r >= (subcells ? 0.3f : 1.0f)) {
        const float f = factor(r, subcells ? 0.58f : 1.98f);
        if (f > 1.0f) return "For acceptable results, increase the molecules by factor of " + format_gw(f, 8, 2);
      }
      return {};
    case 4:
      if (DATA_SET.STEADY_FLOW == 1 && SAMPLES.SAMPLE_COUNT > 1000)
        return "The run should be stopped and restarted with CELL ADAPTION";
      return {};
    default:
      return {};
  }
}

void quality_message_stage(MainProgramLocals& locals) {
  locals.STEPS_SINCE_MESSAGE += 1;
  const int32_t nm = MOLECULES.NM;
  // Without molecules the limit is below any count: the stage runs in every step.
  if (nm > 0 && locals.STEPS_SINCE_MESSAGE <= 4000000 / nm) return;
  locals.STEPS_SINCE_MESSAGE = 0;

  const RunState& r = RUN_STATE;
  // Before the first output interval the slot index is not advanced, so once displays begin the
  // cycle resumes from its stored slot.
  if (r.TIME < static_cast<double>(r.OUTPUT_INTERVAL)) {
    kit::dialog_put_string(kMessageField, "Flowfield and surface displays commence at time   " +
                                              format_gw(r.OUTPUT_INTERVAL / DATA_SET.SCALE_FACTOR, 12, 6));
    return;
  }
  const std::string text = quality_advice(locals.MESSAGE_INDEX, r.MAX_MCS_MFP, r.NEAREST_NEIGHBOR_ACTIVE == 1);
  if (!text.empty()) kit::dialog_put_string(kMessageField, text);
  // Slot 4, the cell adaption advice, is in the cycle only while no adaption has been made.
  const int32_t slots = CELLS.ADAPTION_COUNT == 0 ? 5 : 4;
  locals.MESSAGE_INDEX = (locals.MESSAGE_INDEX + 1) % slots;
}
