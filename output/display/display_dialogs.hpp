// The pass over the modeless control dialogs of a run: DISPLAY_STATE follows the controls, a
// control out of range (or holding a text that is not a number) is put back to the value in
// force, and only a change redraws what it affects. The event poll runs it once per message
// look, so every control acts within a time step of the user touching it.
#pragma once

#include <cstdint>

void DISPLAY_DIALOG_EVENTS();

// The label of gas reaction `type` in the progress dialog: "Reaction type", the number in four
// characters and the reaction; empty for a type outside 1..23.
const char* reaction_text(int32_t type);

// The surface distance range typed into the range dialog (in the display units) as metres along
// the surface from its start: feet to metres, ratios times the surface length, and measured
// from the other end when the direction is reversed.
struct SurfaceRange {
  float min = 0.0f, max = 0.0f;
};
SurfaceRange surface_range_in_metres(float low, float high, int32_t units, bool reverse, float length);
