// One pass of the data set editor: its work files and its steps.
//
// A pass appends every accepted item to the scratch file and, in a modify pass, reads the
// previous data set in step with its own items. The steps test EDITOR_STATE.EDIT_MODE = 2 before
// they read KYBOD.OLD or preset a dialog from it, and RUN_STATE.INPUT_UNITS for the US twins of
// their dialogs.
#pragma once

#include "editor/work_files.hpp"

struct EditorPass {
  ScratchFile scratch;
  PreviousDataSet old;  // open in a modify pass
};

// Memory target, flow type, radial weighting and flow region (dialogs 192, 103, 101, 105 or
// 149), then the preview of the region. In a modify pass KYBOD.OLD stands at its radial-weighting
// item (or its first limit when its flow is plane) and is left at its species count.
void region_steps(EditorPass& pass);

// The flow rectangle at scale in the lower right of the main window, with its legends; sets the
// world coordinates of the pane (DISPLAY_STATE.PREVIEW_*). A region of zero width and zero
// height draws nothing.
void draw_region_preview();

// The steps after the region: gas, stream, surfaces, boundaries, computational parameters
// (by default gas_and_stream_steps). Tests put steps of their own in place.
using PassSteps = void (*)(EditorPass&);
PassSteps& later_pass_steps();
// The gas and the stream, then the surfaces, the sides and the computational variables.
void gas_and_stream_steps(EditorPass& pass);
