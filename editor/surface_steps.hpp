// The steps of an editor pass after the main stream: the surfaces with their segments and
// interval groups, the sides of the flow rectangle, the initial state with the separation
// boundary and the secondary stream, and the computational variables.
//
// Every value is appended to the scratch file in SI units; in US units the dialogs show and
// take feet, ft/s, degrees F, per cubic foot and lb/sq ft/s. In a modify pass KYBOD.OLD is read
// in its own grammar, whatever is chosen now: old segments by their old type, old groups by
// their old type with the previous gas's counts and version, so that it stays in step; a
// dialog is preset from an old item only where the previous data set holds that item.
#pragma once

#include <cstdint>

#include "editor/editor_pass.hpp"

// Dialogs 107, 181, 108, 110, 109/140, 111/106, 112/143 and, for each surface, its interval
// groups; each accepted segment is drawn in the preview pane with an arrow to the flow side.
// Fills EDITOR_STATE.NPOINT, EDITOR_MAX_POINTS and the three group counters. In a modify pass
// KYBOD.OLD stands at its surface block and is left at its side codes.
void surface_steps(EditorPass& pass);

// Dialogs 148/182 (one per side), 177/178 and 179/180. KYBOD.OLD is left at its steady-flow item.
void boundary_steps(EditorPass& pass);

// Dialogs 166 and 176. Sets the standard values of the computational variables in DATA_SET
// first, so that a data set with standard parameters runs with them.
void computational_variables_step(EditorPass& pass);

// Draws one segment in the preview pane in the current colour: type 1 a straight line from
// (xi, yi) to (xf, yf), type 2 (clockwise) or -2 (anti-clockwise) an arc about (xc, yc) in
// chords; then the arrow to the flow side (the right of the direction of travel). Returns the
// number of lines drawn (1, or the chords of the arc).
int32_t draw_segment(int32_t type, float xi, float yi, float xf, float yf, float xc, float yc);
