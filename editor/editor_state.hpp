// EDITOR_STATE: the state of one call of the data set editor.
//
// The mode and the version of the previous data set, the values of the pass that later steps
// and the copy test, the previous data set's values kept for presets, and the counters of the
// surface summary that the scratch file does not hold. Lengths in metres, whatever the units of
// data entry.
#pragma once

#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

struct EditorState {
  // 1 generate new data, 2 modify the existing data set, 3 new run with the existing data set.
  // The end of the previous data set lowers 2 to 1; a review pass sets 2.
  int32_t EDIT_MODE = 0;
  // Version n.m of the previous data set, read at the start of a modify pass.
  int32_t OLD_DATA_VERSION_MAJOR = 0;
  int32_t OLD_DATA_VERSION_MINOR = 0;

  // ---- Values of the pass ----
  int32_t PASS_FLOW_TYPE = 0;  // 0 plane, 1 axially symmetric
  int32_t PASS_WEIGHTING = 0;  // 0 none, 1 radial weighting factors (axially symmetric only)
  float PASS_X_MIN = 0.0f, PASS_X_MAX = 0.0f, PASS_Y_MIN = 0.0f, PASS_Y_MAX = 0.0f;
  float PASS_FLOW_FRACTION = 0.0f;
  float PASS_DENSITY_RATIO = 0.0f;

  // ---- The previous data set, for presets (kept from pass to pass of one call) ----
  int32_t OLD_MEGABYTES_TARGET = 0;
  int32_t OLD_FLOW_TYPE = 0;
  int32_t OLD_WEIGHTING = 0;
  float OLD_X_MIN = 0.0f, OLD_X_MAX = 0.0f, OLD_Y_MIN = 0.0f, OLD_Y_MAX = 0.0f;
  float OLD_FLOW_FRACTION = 0.0f;
  float OLD_DENSITY_RATIO = 0.0f;

  // ---- The surface summary, counted by the surface steps and written by the copy ----
  Array<int32_t, 1> NPOINT;            // points of each surface: 1 + the intervals of its segments
  int32_t EDITOR_MAX_POINTS = 0;       // the largest NPOINT, at least 1
  int32_t EDITOR_SOLID_GROUPS = 0;     // groups of type 1 or 2
  int32_t EDITOR_SOLID_INTERVALS = 0;  // intervals of those groups
  int32_t EDITOR_ENTRY_ELEMENTS = 0;   // intervals of the groups of type 3 or 4

  void reset() { *this = EditorState(); }
  bool operator==(const EditorState&) const = default;
};

inline EditorState EDITOR_STATE;
inline const RecordRegistration EDITOR_STATE_RECORD = register_record<EDITOR_STATE>("EDITOR_STATE");
