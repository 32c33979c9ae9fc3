/*
 * Wrappers over the kit dialog calls for the editor. A dialog is loaded and selected by number,
 * shown modal at DISPLAY_STATE's position, and read for one radio group before it is unloaded.
 * Number fields are read while the first field whose text is not a number is recorded, and
 * report_bad_number_field then shows that field's text in a "Data Error" box.
 */
#include "editor/editor_dialogs.hpp"

#include "common/edit_format.hpp"
#include "kit/dialogs.hpp"
#include "kit/message_box.hpp"
#include "output/display_state.hpp"

void load_editor_dialog(int number) {
  kit::dialog_load(number);
  kit::dialog_select(number);
}

void show_editor_dialog(int focus_field) {
  kit::dialog_show_modal(DISPLAY_STATE.DIALOG_X, DISPLAY_STATE.DIALOG_Y, focus_field);
}

int32_t show_editor_radio_dialog(int first_radio) {
  show_editor_dialog(first_radio);
  const int32_t ordinal = kit::dialog_get_radio(first_radio);
  kit::dialog_unload();
  return ordinal;
}

int32_t NumberFields::get_int(int field) {
  if (!kit::dialog_field_holds_int(field)) {
    // Only the first bad field is recorded, so the box names the earliest one read. The 0 returned
    // in its place is discarded when show_and_read_numbers shows the dialog again.
    if (bad_field_ == 0) bad_field_ = field;
    return 0;
  }
  return kit::dialog_get_int(field);
}

float NumberFields::get_real(int field) {
  if (!kit::dialog_field_holds_number(field)) {
    if (bad_field_ == 0) bad_field_ = field;
    return 0.0f;
  }
  return kit::dialog_get_real(field);
}

void report_bad_number_field(int field) {
  const std::string text = "The entry in field" + format_iw(field, 5) + ", \"" + kit::dialog_get_string(field) +
                           "\", is not a number. Please correct it.";
  kit::message_box(kit::kOk, kit::kExclamationIcon, 0, text, "Data Error");
}
