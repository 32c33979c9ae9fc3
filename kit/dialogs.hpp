// Dialogs by number, loaded from the resources.
//
// A dialog is loaded (which also selects it), then shown modal or modeless; its fields are
// addressed by number within the selected dialog. A modal show returns when the dialog has been
// closed; the fields then hold what the user left in them until the dialog is unloaded.
// Addressing a dialog that is not loaded, a field the selected dialog does not have, or a field
// of the wrong kind stops the program with a log line naming the dialog and the field.
// In console mode every dialog call does nothing and every get returns 0 or an empty text.
#pragma once

#include <string>
#include <string_view>

namespace kit {

enum FieldState : int { kFieldDisabled = 0, kFieldEnabled = 1 };

// Loads dialog `id` afresh from its resource (every field back to its initial value) and
// selects it. A number without a resource stops the program.
void dialog_load(int id);
// Makes a loaded dialog the one that the field calls address.
void dialog_select(int id);
// Number of the selected dialog, 0 when none.
int dialog_selected();

// Shows the selected dialog at screen position (x, y) with the input focus on `focus_field`
// (0 or a field the dialog lacks: the kit places the focus). Modal: returns when the dialog is
// closed, with the number of the button that closed it (1 OK). Modeless: returns at once.
int dialog_show_modal(int x, int y, int focus_field);
void dialog_show_modeless(int x, int y, int focus_field);
// Hides the selected dialog if it is shown.
void dialog_hide();
// Unloads the selected dialog; no dialog is selected afterwards.
void dialog_unload();

// Integer, real and string fields (and spins, and labels for strings) hold text, as a user
// types it. A real is put in a Fortran edit format such as "(G12.6)" or "(F7.0)"; the field
// shows the formatted text without its leading blanks. Getting a number from a field whose text
// is not a number stops the program.
void dialog_put_int(int field, int value);
int dialog_get_int(int field);
void dialog_put_real(int field, float value, std::string_view edit_format);
void dialog_put_double(int field, double value, std::string_view edit_format);
float dialog_get_real(int field);
double dialog_get_double(int field);
// Whether the integer or the real get of a field would find a number in its text (a user may
// type anything); true in console mode.
bool dialog_field_holds_int(int field);
bool dialog_field_holds_number(int field);
void dialog_put_string(int field, std::string_view text);
std::string dialog_get_string(int field);

// Radio buttons: selecting one clears the others of its group; the get takes any button of the
// group (callers give the first) and returns the 1-based position of the selected button within
// the group, in the order of the dialog's controls, 0 when none is selected.
void dialog_put_radio(int field);
int dialog_get_radio(int field);

// Check boxes: 1 ticked, 0 clear.
void dialog_put_check(int field, int state);
int dialog_get_check(int field);

// Track bars: the position, kept within the bar's range.
void dialog_put_track(int field, int position);
int dialog_get_track(int field);

// Lists and menus: the selected entry, from 1; 0 when none is selected.
void dialog_put_list(int field, int entry);
int dialog_get_list(int field);

// Progress bars: the range and the position (kept within the range).
void dialog_progress_range(int field, int low, int high);
void dialog_put_progress(int field, int position);

// Enables or disables (greys) a field.
void dialog_field_state(int field, int state);

}  // namespace kit
