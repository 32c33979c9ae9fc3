// The editor's dialogs: every one modal, at DIALOG_X, DIALOG_Y, closed by its one button "OK".
//
// The number fields of a dialog are read only once every one of them holds a number: a field
// holding a text that is not a number shows the box "Data Error" naming the field, and the
// dialog comes back with what was typed, until the user mends it.
#pragma once

#include <cstdint>
#include <string>

// Loads a dialog (every field back to its resource value) and selects it.
void load_editor_dialog(int number);
// Shows the selected dialog modal at the editor's position with the focus on `focus_field`.
void show_editor_dialog(int focus_field);
// Shows, reads the radio group that starts at `first_radio` and unloads: the 1-based ordinal.
int32_t show_editor_radio_dialog(int first_radio);

// Reads number fields, noting the first whose text is not a number (its get gives 0).
class NumberFields {
 public:
  int32_t get_int(int field);
  float get_real(int field);
  bool ok() const { return bad_field_ == 0; }
  int bad_field() const { return bad_field_; }

 private:
  int bad_field_ = 0;
};

// The "Data Error" box for a field that holds no number.
void report_bad_number_field(int field);

// Shows the selected dialog, then runs `read(fields)`; while a field read there holds no number,
// shows the "Data Error" box and the dialog again. `read` must only read: it runs once per
// showing, and its values count only from the showing in which every field held a number.
template <typename Read>
void show_and_read_numbers(int focus_field, Read read) {
  for (;;) {
    show_editor_dialog(focus_field);
    NumberFields fields;
    read(fields);
    if (fields.ok()) return;
    report_bad_number_field(fields.bad_field());
  }
}
