#include "output/run_events.hpp"

#include "common/stop.hpp"
#include "kit/events.hpp"
#include "output/display_state.hpp"

namespace {

// The displays' answers to a redraw request and a mouse click, and the pass over the display
// dialogs, arrive with the live displays; until then those messages are taken and dropped.
void redraw_displays() {}
void click_in_display() {}
void display_dialog_pass() {}

}  // namespace

void POLL_RUN_EVENTS() {
  DisplayState& ds = DISPLAY_STATE;
  ds.EVENT_TYPE = kit::look_message(ds.EVENT_RECORD);
  if (ds.EVENT_TYPE == kit::kCloseRequest) stop_program(StopKind::user, "close request during the run");
  if (ds.EVENT_TYPE == kit::kRedraw) redraw_displays();
  if (ds.EVENT_TYPE == kit::kMouseButtonDown) click_in_display();
  display_dialog_pass();
}
