// State of the displays and of the window messages.
#pragma once

#include <array>
#include <cstdint>

#include "common/records.hpp"

struct DisplayState {
  // Screen position (pixels) at which the editor, the review of a demonstration data set and the
  // displays show their modal dialogs: 100, 100 on a screen at least 1100 pixels wide, else 5, 25.
  int32_t DIALOG_X = 0;
  int32_t DIALOG_Y = 0;
  // Screen class that sizes the run displays: 1280 on a wide screen, else 1024.
  int32_t DISPLAY_WIDTH_CLASS = 0;
  // Left at 0 by each plot; tested by the point-value and streamline handling.
  int32_t PLOT_AREA_STATE = 0;

  // Units of the displays (1 SI, 2 US, 3 ratios to the stream), the number of the next screen
  // image, the streamlines drawn.
  int32_t OUTPUT_UNITS = 0;
  int32_t PICTURE_NUMBER = 0;
  int32_t STREAMLINE_COUNT = 0;
  // The gas reaction whose count the progress log shows (spin field 1054 of dialog 120).
  int32_t REACTION_SHOWN = 1;

  // Type of the window message last taken: 9 close request, 7 redraw, 4 mouse click, -1 none.
  int32_t EVENT_TYPE = 0;
  // The record of that message as the window kit fills it (all -1 when none was waiting).
  std::array<int32_t, 12> EVENT_RECORD{};

  // ---- The output interval ----
  // Result files of an output interval. Steady flow: 1 no TECPLOT files, 2 files written.
  // Unsteady flow: automatic output 1 none, 2 images, 3 TECPLOT files, 4 both. The values here
  // are those the run display set-up gives a run without a sample; until the control dialogs
  // exist they stay so, and a steady flow writes its files at every output interval.
  int32_t DAT_OUTPUT_ENABLED = 2;
  int32_t AUTO_OUTPUT_MODE = 1;
  // ---- end of the output interval ----

  void reset() { *this = DisplayState(); }
  bool operator==(const DisplayState&) const = default;
};

inline DisplayState DISPLAY_STATE;
inline const RecordRegistration DISPLAY_STATE_RECORD = register_record<DISPLAY_STATE>("DISPLAY_STATE");
