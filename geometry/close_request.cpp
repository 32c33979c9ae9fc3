// The poll for a close request during the geometry set-up.
//
// The set-up of a new run runs no event loop, so between its phases it takes one window
// message without waiting; a close request of the main window ends the program at once. Other
// messages (a redraw, a mouse click, a key) are taken and dropped.
#include "geometry/close_request.hpp"

#include "common/stop.hpp"
#include "kit/events.hpp"
#include "output/display_state.hpp"

void CHECK_CLOSE_REQUEST() {
  DisplayState& ds = DISPLAY_STATE;
  ds.EVENT_TYPE = kit::look_message(ds.EVENT_RECORD);
  if (ds.EVENT_TYPE == kit::kCloseRequest) stop_program(StopKind::user, "close request during the geometry set-up");
}
