/*
 * Puts up the two geometry-error notices: dialog 196 shown modal, and an OK message box with a
 * stop icon for surface n.
 */
#include "geometry/geometry_notices.hpp"

#include "geometry/surfaces.hpp"
#include "kit/dialogs.hpp"
#include "kit/message_box.hpp"

void single_crossing_notice() {
  constexpr int kDialog = 196;
  kit::dialog_load(kDialog);
  kit::dialog_select(kDialog);
  kit::dialog_show_modal(2, 40, 0);
}

void neither_open_nor_closed_box(int32_t n) {
  kit::message_box(kit::kOk, kit::kStopIcon, 0, open_or_closed_error_text(n), "Geometry Error in Data");
}
