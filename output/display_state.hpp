// State of the displays and of the window messages.
#pragma once

#include <array>
#include <cstdint>

#include "common/array.hpp"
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

  // ---- Kept by the restart set ----
  // Choices of the live displays that the restart file set carries from one start of the program
  // to the next; each *_PREV is the value before the last change. All 0 until the run display
  // set-up or the restart reader sets them.
  int32_t FLOW_HALF_SHOWN = 0;  // half of the flow shown: 1 upper, 2 lower, 3 full
  int32_t FLOW_HALF_SHOWN_PREV = 0;
  int32_t FLOW_PLOT_PROPERTY = 0;  // property of the flowfield display
  int32_t FLOW_PLOT_PROPERTY_PREV = 0;
  int32_t FLOW_RANGE_LOCK = 0;  // 1 range limits of the flowfield display locked
  int32_t SURFACE_PLOT_PROPERTY = 0;
  int32_t SURFACE_PLOT_PROPERTY_PREV = 0;
  int32_t SURFACE_PLOT_SURFACE = 0;
  int32_t SURFACE_PLOT_SURFACE_PREV = 0;
  int32_t FORCE_SURFACE = 0;  // surface of the force dialogs
  int32_t FORCE_SURFACE_PREV = 0;
  int32_t FLOW_PLOT_STATE = 0;  // state words of the flowfield display and the surface plot
  int32_t FLOW_PLOT_STATE_PREV = 0;
  int32_t SURFACE_PLOT_STATE = 0;
  int32_t SURFACE_PLOT_STATE_PREV = 0;
  int32_t REACTION_SHOWN = 0;  // gas reaction whose count the progress dialog shows
  int32_t REACTION_SHOWN_PREV = 0;
  int32_t FLOW_LOG_SCALE = 0;  // linear or log scale of the flowfield display
  int32_t FLOW_LOG_SCALE_PREV = 0;
  int32_t SURFACE_LOG_SCALE = 0;
  int32_t SURFACE_LOG_SCALE_PREV = 0;
  int32_t FLOW_COLOUR_MAP = 0;
  int32_t FLOW_COLOUR_MAP_PREV = 0;
  int32_t BACKGROUND_COLOUR = 0;  // 1 black, 2 white
  int32_t BACKGROUND_COLOUR_PREV = 0;
  // Streamline start points (internal lengths), STREAMLINE_COUNT of them in use, and the
  // streamline choice of the flowfield display.
  static constexpr int32_t STREAMLINE_CAPACITY = 50;
  std::array<float, STREAMLINE_CAPACITY> STREAMLINE_X{};
  std::array<float, STREAMLINE_CAPACITY> STREAMLINE_Y{};
  int32_t STREAMLINE_MODE = 0;
  // Species and element (column, row) of the point-value dialogs.
  int32_t POINT_SPECIES = 0;
  int32_t POINT_SPECIES_PREV = 0;
  int32_t POINT_ELEMENT_COLUMN = 0;
  int32_t POINT_ELEMENT_COLUMN_PREV = 0;
  int32_t POINT_ELEMENT_ROW = 0;
  int32_t POINT_ELEMENT_ROW_PREV = 0;
  int32_t OUTPUT_UNITS_PREV = 0;
  // Reference sizes of the force and moment coefficients (CHARD is kept in RUN_STATE): length
  // (plane flow) or area (axially symmetric flow), the second reference of the moment, the
  // reference length of the torque.
  float REFERENCE_LENGTH = 0.0f;
  float REFERENCE_AREA_FACTOR = 0.0f;
  float TORQUE_REFERENCE_LENGTH = 0.0f;
  // Smallest and largest value of the displayed flow property, and their difference.
  float FLOW_VALUE_LOW = 0.0f;
  float FLOW_VALUE_HIGH = 0.0f;
  float FLOW_VALUE_SPAN = 0.0f;
  // ---- end of the restart set's members ----

  // ---- The live displays ----
  // Range settings of the flowfield colour scale: each unit moves that end of the range by 3 %
  // of the value span. Not kept by the restart set.
  int32_t FLOW_RANGE_LOW = 0;
  int32_t FLOW_RANGE_LOW_PREV = 0;
  int32_t FLOW_RANGE_HIGH = 0;
  int32_t FLOW_RANGE_HIGH_PREV = 0;
  // Choices of the surface plot that a restart does not keep: 1 symbols or 2 lines, distances
  // from the far end (1), smoothing level, a chosen distance range (1) and that range (metres
  // along the surface from its start).
  int32_t SURFACE_LINE_STYLE = 0;
  int32_t SURFACE_REVERSE = 0;
  int32_t SURFACE_SMOOTH_LEVEL = 0;
  int32_t SURFACE_SMOOTH_LEVEL_PREV = 0;
  int32_t SURFACE_RANGE_SET = 0;
  float SURFACE_RANGE_MIN = 0.0f;
  float SURFACE_RANGE_MAX = 0.0f;
  // User coordinates of the drawing area last set up: left, bottom, right, top. The editor's
  // preview of the flow region sets them in metres (the surfaces entered after the region are
  // drawn in the same coordinates); the flowfield display in internal lengths, for the mouse
  // mapping.
  float PREVIEW_X_LEFT = 0.0f;
  float PREVIEW_X_RIGHT = 0.0f;
  float PREVIEW_Y_BOTTOM = 0.0f;
  float PREVIEW_Y_TOP = 0.0f;
  // Palette entries at which a band of the banded colour map starts (0 unused); only the first
  // 40 take part.
  static constexpr int32_t BAND_LIST_SIZE = 60;
  std::array<int32_t, BAND_LIST_SIZE> COLOUR_BAND_LIST{};
  // The flowfield picture: a palette entry for each of 480 by 480 points, column i along x,
  // row j along y; allocated at the first drawing and kept for the run.
  static constexpr int32_t RASTER_SIZE = 480;
  Array2<int32_t> FLOW_RASTER;
  // The property entry (1..35) that the flowfield display last drew: a property setting of 0 or
  // less keeps it. Entry 1 (the sample size) before the first drawing.
  int32_t FLOW_SHOWN_PROPERTY = 1;
  // ---- end of the live displays ----

  // ---- Point values and streamlines ----
  // Dominant direction of the last streamline started (1 +x, 2 -x, 3 +y, 4 -y; 0 none yet): a
  // start point with no x velocity takes it.
  int32_t STREAMLINE_DIRECTION = 0;
  // ---- end of point values and streamlines ----

  void reset() { *this = DisplayState(); }
  bool operator==(const DisplayState&) const = default;
};

inline DisplayState DISPLAY_STATE;
inline const RecordRegistration DISPLAY_STATE_RECORD = register_record<DISPLAY_STATE>("DISPLAY_STATE");
