// The run display: the modeless control dialogs of a run around the main window, the checks and
// reset values of DISPLAY_STATE, and the images of the displays saved as bitmap files.
//
// Window layout, in fractions of the main window (x to the right, y upwards): the surface plot
// x 0 to 0.5, y 0 to 0.6; the flowfield x 0.5 to 1, y 0.1 to 0.6 with its colour legend below
// it; the molecule-number history x 0.387 to 0.699, y 0.768 to 1.
#pragma once

#include <cstdint>

// Loads, fills and shows the control dialogs of the run, once before the time-step loop of a new
// or a continued run; when the run has no sample yet, stores the reset values of the choices.
void SETUP_RUN_DISPLAY();

// Choices that index a table (units, flowfield property, colour map, half shown, background)
// and lie outside it, as a damaged restart set may give them, go back to their reset values,
// twins too, each with a log line. `all` false checks only the units (the others are about to
// be reset).
void check_display_state(bool all);

// The reset values of every choice that has one.
void reset_display_choices();

// A screen position in units 0..9999 across the screen's width and height, in pixels.
int32_t screen_x(int32_t units);
int32_t screen_y(int32_t units);

// The images of the displays: ASnnnn.BMP (surface plot) and AFnnnn.BMP (flowfield) of output
// interval nnnn, taken before the displays are redrawn; WS, WF and S (the whole window) with
// the picture number.
void save_interval_images();
void SAVE_SURFACE_INTERVAL_IMAGE();
void SAVE_FLOW_INTERVAL_IMAGE();
void SAVE_SURFACE_IMAGE();
void SAVE_FLOW_IMAGE();
void SAVE_WINDOW_IMAGE();
