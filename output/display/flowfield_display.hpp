// The flowfield display: one sampled flow property of the last output interval as a colour
// raster of the flow region in the right half of the main window (x 0.5 to 1.0, y 0.1 to 0.6 of
// the window), with its colour scale, title, unit and tick labels in the strip below it (y 0 to
// 0.1). The choices come from DISPLAY_STATE; the values from SAMPLES.CELL_PROPS and
// CELL_SPECIES_PROPS (per sampling cell) and the molecule counts of the collision cells.
//
// The drawing runs in steps that are routines of their own: the selection of the property, the
// range of its values, the legend strip, the box of the flow area, the colour of each collision
// cell, and the raster of 480 by 480 points (cell lookups first, into FLOW_RASTER, then drawn).
#pragma once

#include <cstdint>
#include <vector>

// The property drawn: its entry 1..35 of the property list, the species of a percentage entry.
struct FlowSelection {
  int32_t entry = 1;
  int32_t species = 0;
};

// The value at colour 1 and at colour 254, and whether the logarithm of the values is shown.
struct FlowRange {
  float low = 0.0f;
  float high = 0.0f;
  float span = 0.0f;
  bool log = false;
};

// The flow area's user box (internal lengths) and the left edge of the raster (X_MIN, or two
// division widths ahead of a moving piston).
struct FlowBox {
  float x_left = 0.0f, x_right = 0.0f, y_bottom = 0.0f, y_top = 0.0f;
  float raster_x_left = 0.0f;
};

// The whole drawing; leaves the flow area the current drawing area, with the default palette.
void PLOT_FLOWFIELD();

// A value of CELL_PROPS element `element` in display units `units` (1 SI, 2 US, 3 ratios to the
// stream), converted as the flowfield shows that property; elements without a unit stay as they
// are.
float cell_property_in_units(int32_t element, float value, int32_t units);

// The steps.
FlowSelection select_flow_property();
// The value of sampling cell s in the display units (not yet its logarithm).
float flow_display_value(const FlowSelection& sel, int32_t s);
// Low and high over the counted cells, the fall back of a logarithmic scale to linear, the
// range settings; stores FLOW_VALUE_LOW, _HIGH and _SPAN.
FlowRange flow_value_range(const FlowSelection& sel);
void draw_flow_legend(const FlowSelection& sel, const FlowRange& range);
// The box of the flow area; stores PREVIEW_X_LEFT ... PREVIEW_Y_TOP.
FlowBox flow_box();
// Palette entry of each collision cell 1..NCCELLS (element 0 unused): 1..254 by value, 255 for
// a cell not shown.
void flow_cell_colours(const FlowSelection& sel, const FlowRange& range, std::vector<uint8_t>& colour);
// FLOW_RASTER from the cell colours: 0 where a point lies in no collision cell.
void fill_flow_raster(const FlowBox& box, const std::vector<uint8_t>& colour);
void draw_flow_raster(const FlowBox& box);

// The palette of the colour map chosen (none for map 3).
void set_flow_palette();
