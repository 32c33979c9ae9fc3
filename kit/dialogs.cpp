/*
 * Keeps the loaded dialogs and their fields in the kit state and carries out the program's dialog
 * calls. dialog_load builds a LoadedDialog from its resource and selects it. Most other calls work
 * on the selected dialog through current() and field_of(), which stop the program through fail()
 * when the dialog is missing, the field is missing or the field is of the wrong kind. Changes
 * reach the backend through dialog_changed. Most calls write a transcript line with trace or
 * traced, and without a screen they return a neutral result before touching any state.
 * apply_script_set makes a script's field setting the way a user would, and a refusal comes back
 * in `why` instead of stopping the program.
 */
#include "kit/dialogs.hpp"

#include <charconv>
#include <cstdlib>

#include "common/edit_format.hpp"
#include "kit/kit_state.hpp"

namespace kit {

// Linear search over the fields, returning the first field with this control number. A negative
// number never matches.
Field* LoadedDialog::find(int number) {
  if (number < 0) return nullptr;
  for (Field& f : fields)
    if (f.resource->number == number) return &f;
  return nullptr;
}

namespace detail {
namespace {

using K = ControlKind;

// Track, progress and list fields hold a position rather than text. holds_number names the kinds
// whose text the int and real getters and setters parse or write.
bool holds_text(K k) { return k != K::track && k != K::progress && k != K::list; }
bool holds_number(K k) { return k == K::integer || k == K::real || k == K::string || k == K::spin || k == K::text; }

std::string dialog_label(int number) { return "dialog " + std::to_string(number); }

// Fails when the selected number is not a loaded dialog, as after dialog_unload sets it to 0.
LoadedDialog& current(std::string_view op) {
  State& s = state();
  auto it = s.dialogs.find(s.selected);
  if (it == s.dialogs.end()) fail("Kit: " + std::string(op) + " with no dialog selected");
  return it->second;
}

// `allowed` tests the field's kind. A missing field and a refused kind each stop the program with
// a message naming the operation.
Field& field_of(LoadedDialog& d, int number, std::string_view op, bool (*allowed)(K)) {
  Field* f = d.find(number);
  if (!f) fail("Kit: " + std::string(op) + ": " + dialog_label(d.number()) + " has no field " + std::to_string(number));
  if (!allowed(f->resource->kind))
    fail("Kit: " + std::string(op) + ": field " + std::to_string(number) + " of " + dialog_label(d.number()) +
         " is of kind " + control_kind_name(f->resource->kind));
  return *f;
}

// Strips spaces and tabs at both ends. An all-blank text becomes empty.
std::string trimmed(const std::string& t) {
  size_t a = t.find_first_not_of(" \t");
  if (a == std::string::npos) return std::string();
  size_t b = t.find_last_not_of(" \t");
  return t.substr(a, b - a + 1);
}

// An empty or blank text reads as 0 and succeeds. A leading '+' is skipped because from_chars does
// not accept it. The whole trimmed text must parse, so " +7 " gives 7, while "12x" and values out
// of int range fail.
bool text_to_int(const std::string& text, int& v) {
  std::string t = trimmed(text);
  if (t.empty()) {
    v = 0;
    return true;
  }
  const char* p = t.c_str();
  if (*p == '+') ++p;
  auto r = std::from_chars(p, t.c_str() + t.size(), v);
  return r.ec == std::errc() && r.ptr == t.c_str() + t.size();
}

// Same rules as text_to_int: blank reads as 0.0, and strtod must consume the whole trimmed text.
bool text_to_double(const std::string& text, double& v) {
  std::string t = trimmed(text);
  if (t.empty()) {
    v = 0.0;
    return true;
  }
  char* end = nullptr;
  v = std::strtod(t.c_str(), &end);
  return end == t.c_str() + t.size();
}

// The indices of the radio buttons of the group that holds field index i.
std::vector<size_t> radio_group(const LoadedDialog& d, size_t i) {
  // Walks back from i to index 0 (k runs i, i-1, ..., 0), remembering the earliest radio seen, and
  // stops at a radio marked first_of_group. Other kinds in between are passed over.
  size_t start = i;
  for (size_t k = i + 1; k-- > 0;) {
    const ControlResource& c = *d.fields[k].resource;
    if (c.kind == K::radio) {
      start = k;
      if (c.first_of_group) break;
    }
  }
  std::vector<size_t> group;
  // Collects radios forward from start until the next radio marked first_of_group. For fields
  // [radio first, check, radio, radio first, radio] and i = 4, start is 3 and the group is {3, 4}.
  for (size_t k = start; k < d.fields.size(); ++k) {
    const ControlResource& c = *d.fields[k].resource;
    if (c.kind != K::radio) continue;
    if (k != start && c.first_of_group) break;
    group.push_back(k);
  }
  return group;
}

// Pointer difference, so `f` must be an element of d.fields.
size_t index_of(const LoadedDialog& d, const Field& f) { return static_cast<size_t>(&f - d.fields.data()); }

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void changed(LoadedDialog& d) { state().backend->dialog_changed(d); }

}  // namespace

// Clears every button of the group, f's own included, then sets f.
void select_radio(LoadedDialog& d, Field& f) {
  for (size_t k : radio_group(d, index_of(d, f))) d.fields[k].value = 0;
  f.value = 1;
}

// A field setting of the script, as a user would make it: only enabled, visible fields of a kind
// that takes it.
bool apply_script_set(LoadedDialog& d, const ScriptFieldSet& set, std::string& why) {
  using SK = ScriptFieldSet::Kind;
  // Indexed by the kind's underlying value, so its order must follow the enumerators of
  // ScriptFieldSet::Kind.
  static const char* names[] = {"radio", "check", "int", "real", "text", "track", "list"};
  const char* name = names[static_cast<int>(set.kind)];
  Field* f = d.find(set.field);
  std::string where = "field " + std::to_string(set.field) + " of " + dialog_label(d.number());
  // A refused setting changes nothing and only fills `why`.
  if (!f) {
    why = dialog_label(d.number()) + " has no field " + std::to_string(set.field);
    return false;
  }
  K k = f->resource->kind;
  bool fits = false;
  // Which field kinds each script setting may go into. For example, an 'int' setting fits a real
  // or string field, but a 'real' setting does not fit an integer field.
  switch (set.kind) {
    case SK::radio:
      fits = k == K::radio;
      break;
    case SK::check:
      fits = k == K::check;
      break;
    case SK::integer:
      fits = k == K::integer || k == K::spin || k == K::real || k == K::string;
      break;
    case SK::real:
      fits = k == K::real || k == K::string;
      break;
    case SK::text:
      fits = k == K::string || k == K::integer || k == K::real || k == K::spin;
      break;
    case SK::track:
      fits = k == K::track;
      break;
    case SK::list:
      fits = k == K::list;
      break;
  }
  if (!fits) {
    why = where + " is of kind " + control_kind_name(k) + ", which '" + name + "' cannot set";
    return false;
  }
  // When a field is both disabled and hidden, it is reported as disabled.
  if (!f->enabled || f->resource->hidden) {
    why = where + " cannot be changed: it is " + (f->enabled ? "hidden" : "disabled");
    return false;
  }
  int v = 0;
  switch (set.kind) {
    case SK::radio:
      select_radio(d, *f);
      break;
    case SK::check:
      // Only the exact text "1" checks the box; any other text clears it.
      f->value = set.value == "1" ? 1 : 0;
      break;
    case SK::integer:
    case SK::real:
    case SK::text:
      // The text is stored as given, without parsing. A bad number only shows when the program
      // reads the field with dialog_get_int or dialog_get_real.
      f->text = set.value;
      break;
    case SK::track:
      text_to_int(set.value, v);
      // Clamped to the field's range: 150 in 0..100 becomes 100.
      f->value = clamp(v, f->low, f->high);
      break;
    case SK::list:
      text_to_int(set.value, v);
      // Entry 0 means no entry. An entry above the number of items is refused.
      if (v > static_cast<int>(f->resource->items.size())) {
        why = where + " has no entry " + set.value;
        return false;
      }
      f->value = v;
      break;
  }
  // Only a setting that was applied gets a transcript line.
  trace("script_set", d.number(), Word{name}, set.field, set.value);
  return true;
}

}  // namespace detail

using namespace detail;

void dialog_load(int id) {
  // Traced before the screen test, so the transcript shows the call even when nothing is loaded.
  trace("dialog_load", id);
  State& s = state();
  if (!on_screen()) return;
  const DialogResource* r = find_dialog_resource(id);
  if (!r) fail("Kit: dialog " + std::to_string(id) + " is not among the dialog resources");
  LoadedDialog d;
  d.resource = r;
  d.fields.reserve(r->controls.size());
  // One field per control, in resource order, so field indices match control indices; radio_group
  // relies on this.
  for (const ControlResource& c : r->controls) {
    Field f;
    f.resource = &c;
    f.low = c.range_low;
    f.high = c.range_high;
    f.enabled = !c.disabled;
    int v = 0;
    switch (c.kind) {
      case K::integer:
      case K::real:
      case K::string:
      case K::spin:
        f.text = c.value;
        break;
      case K::radio:
      case K::check:
        f.text = c.text;
        f.value = c.on ? 1 : 0;
        break;
      case K::track:
      case K::progress:
        // An empty or unparsable value starts at the low end of the range; any other value is
        // clamped into it.
        f.value = text_to_int(c.value, v) && !c.value.empty() ? clamp(v, f.low, f.high) : f.low;
        break;
      case K::list:
        // An unparsable value selects no entry (0).
        f.value = text_to_int(c.value, v) ? v : 0;
        break;
      // Labels, buttons and other kinds show their caption.
      default:
        f.text = c.text;
        break;
    }
    d.fields.push_back(std::move(f));
  }
  // Loading a dialog that is already loaded tells the backend the old one is gone, then replaces
  // it with fields fresh from the resource.
  if (s.dialogs.count(id)) s.backend->dialog_unloaded(id);
  s.dialogs[id] = std::move(d);
  // A loaded dialog becomes the selected one.
  s.selected = id;
}

void dialog_select(int id) {
  trace("dialog_select", id);
  State& s = state();
  if (!on_screen()) return;
  if (!s.dialogs.count(id)) fail("Kit: dialog_select: dialog " + std::to_string(id) + " is not loaded");
  s.selected = id;
}

int dialog_selected() { return on_screen() ? state().selected : 0; }

// Without a screen, answers 1 as if the first button had closed it. Otherwise it marks the dialog
// shown and modal, notifies the backend, and waits for the backend's answer. Answer 0 writes a "->
// stop" transcript line and stops with the backend's reason. Any other answer hides the dialog
// again, notifies the backend, and returns the button number.
int dialog_show_modal(int x, int y, int focus_field) {
  State& s = state();
  if (!on_screen()) return traced(1, "dialog_show_modal", s.selected, x, y, focus_field);
  LoadedDialog& d = current("dialog_show_modal");
  d.shown = true;
  d.modal = true;
  d.x = x;
  d.y = y;
  d.focus = focus_field;
  changed(d);
  std::string why;
  int button = s.backend->modal_dialog(d, why);
  if (button < 1) {
    trace("dialog_show_modal", d.number(), x, y, focus_field, Word{"-> stop"});
    fail(why);
  }
  d.shown = false;
  d.modal = false;
  changed(d);
  return traced(button, "dialog_show_modal", d.number(), x, y, focus_field);
}

void dialog_show_modeless(int x, int y, int focus_field) {
  State& s = state();
  trace("dialog_show_modeless", s.selected, x, y, focus_field);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_show_modeless");
  d.shown = true;
  d.modal = false;
  d.x = x;
  d.y = y;
  d.focus = focus_field;
  changed(d);
  // Shown without waiting for an answer.
  apply_modeless_at_show(d);
}

void dialog_hide() {
  State& s = state();
  trace("dialog_hide", s.selected);
  if (!on_screen()) return;
  auto it = s.dialogs.find(s.selected);
  // Unlike most calls, hiding with no dialog selected or nothing shown does nothing instead of
  // failing.
  if (it == s.dialogs.end() || !it->second.shown) return;
  it->second.shown = false;
  changed(it->second);
}

void dialog_unload() {
  State& s = state();
  trace("dialog_unload", s.selected);
  if (!on_screen()) return;
  // Called only to fail when no loaded dialog is selected.
  current("dialog_unload");
  s.dialogs.erase(s.selected);
  s.backend->dialog_unloaded(s.selected);
  // Later calls that need a selected dialog fail until another load or select.
  s.selected = 0;
}

void dialog_put_int(int field, int value) {
  State& s = state();
  trace("dialog_put_int", s.selected, field, value);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_put_int");
  // Stored as decimal text.
  field_of(d, field, "dialog_put_int", holds_number).text = std::to_string(value);
  changed(d);
}

int dialog_get_int(int field) {
  State& s = state();
  if (!on_screen()) return traced(0, "dialog_get_int", s.selected, field);
  LoadedDialog& d = current("dialog_get_int");
  const Field& f = field_of(d, field, "dialog_get_int", holds_number);
  int v = 0;
  // An empty field reads as 0; any other non-integer text stops the program.
  if (!text_to_int(f.text, v))
    fail("Kit: field " + std::to_string(field) + " of " + dialog_label(d.number()) + " holds \"" + f.text +
         "\", which is not an integer");
  return traced(v, "dialog_get_int", d.number(), field);
}

void dialog_put_double(int field, double value, std::string_view edit_format) {
  State& s = state();
  if (!on_screen()) {
    trace("dialog_put_real", s.selected, field, value, edit_format);
    return;
  }
  LoadedDialog& d = current("dialog_put_real");
  Field& f = field_of(d, field, "dialog_put_real", holds_number);
  // Formatted with the edit format, then stripped of leading blanks. The transcript line follows,
  // so it records the text as stored.
  f.text = trim_left(format_edit(value, edit_format));
  trace("dialog_put_real", d.number(), field, edit_format, f.text);
  changed(d);
}

void dialog_put_real(int field, float value, std::string_view edit_format) {
  dialog_put_double(field, static_cast<double>(value), edit_format);
}

double dialog_get_double(int field) {
  State& s = state();
  // Without a screen the result is 0.0.
  if (!on_screen()) return traced(0.0, "dialog_get_real", s.selected, field);
  LoadedDialog& d = current("dialog_get_real");
  const Field& f = field_of(d, field, "dialog_get_real", holds_number);
  double v = 0.0;
  // An empty field reads as 0.0; any other non-numeric text stops the program.
  if (!text_to_double(f.text, v))
    fail("Kit: field " + std::to_string(field) + " of " + dialog_label(d.number()) + " holds \"" + f.text +
         "\", which is not a number");
  return traced(v, "dialog_get_real", d.number(), field);
}

float dialog_get_real(int field) { return static_cast<float>(dialog_get_double(field)); }

// Lets a caller test a field before dialog_get_int, which would stop the program. Without a screen
// it is always true. It uses the same operation name, so the failure messages match
// dialog_get_int.
bool dialog_field_holds_int(int field) {
  if (!on_screen()) return true;
  LoadedDialog& d = current("dialog_get_int");
  int v = 0;
  return text_to_int(field_of(d, field, "dialog_get_int", holds_number).text, v);
}

bool dialog_field_holds_number(int field) {
  if (!on_screen()) return true;
  LoadedDialog& d = current("dialog_get_real");
  double v = 0.0;
  return text_to_double(field_of(d, field, "dialog_get_real", holds_number).text, v);
}

void dialog_put_string(int field, std::string_view text) {
  State& s = state();
  trace("dialog_put_string", s.selected, field, text);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_put_string");
  // Any kind that holds text may be set; track, progress and list fields are refused.
  field_of(d, field, "dialog_put_string", holds_text).text = std::string(text);
  changed(d);
}

std::string dialog_get_string(int field) {
  State& s = state();
  if (!on_screen()) return traced(std::string(), "dialog_get_string", s.selected, field);
  LoadedDialog& d = current("dialog_get_string");
  return traced(field_of(d, field, "dialog_get_string", holds_text).text, "dialog_get_string", d.number(), field);
}

void dialog_put_radio(int field) {
  State& s = state();
  trace("dialog_put_radio", s.selected, field);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_put_radio");
  select_radio(d, field_of(d, field, "dialog_put_radio", [](K k) { return k == K::radio; }));
  changed(d);
}

// Returns the 1-based position of the set button within the group of `field`, which may be any
// button of that group, or 0 when none is set. If several are set, the last one counts.
int dialog_get_radio(int field) {
  State& s = state();
  if (!on_screen()) return traced(0, "dialog_get_radio", s.selected, field);
  LoadedDialog& d = current("dialog_get_radio");
  const Field& f = field_of(d, field, "dialog_get_radio", [](K k) { return k == K::radio; });
  std::vector<size_t> group = radio_group(d, index_of(d, f));
  int position = 0;
  for (size_t k = 0; k < group.size(); ++k)
    if (d.fields[group[k]].value) position = static_cast<int>(k) + 1;
  return traced(position, "dialog_get_radio", d.number(), field);
}

void dialog_put_check(int field, int check) {
  State& s = state();
  trace("dialog_put_check", s.selected, field, check);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_put_check");
  // Any nonzero value checks the box.
  field_of(d, field, "dialog_put_check", [](K k) { return k == K::check; }).value = check != 0 ? 1 : 0;
  changed(d);
}

int dialog_get_check(int field) {
  State& s = state();
  if (!on_screen()) return traced(0, "dialog_get_check", s.selected, field);
  LoadedDialog& d = current("dialog_get_check");
  return traced(field_of(d, field, "dialog_get_check", [](K k) { return k == K::check; }).value, "dialog_get_check",
                d.number(), field);
}

void dialog_put_track(int field, int position) {
  State& s = state();
  trace("dialog_put_track", s.selected, field, position);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_put_track");
  Field& f = field_of(d, field, "dialog_put_track", [](K k) { return k == K::track; });
  // Positions outside the range are pulled to its nearer end.
  f.value = clamp(position, f.low, f.high);
  changed(d);
}

int dialog_get_track(int field) {
  State& s = state();
  if (!on_screen()) return traced(0, "dialog_get_track", s.selected, field);
  LoadedDialog& d = current("dialog_get_track");
  return traced(field_of(d, field, "dialog_get_track", [](K k) { return k == K::track; }).value, "dialog_get_track",
                d.number(), field);
}

void dialog_put_list(int field, int entry) {
  State& s = state();
  trace("dialog_put_list", s.selected, field, entry);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_put_list");
  Field& f = field_of(d, field, "dialog_put_list", [](K k) { return k == K::list; });
  // Entries 0 to the number of items are valid, 0 meaning none; anything else stops the program.
  if (entry < 0 || entry > static_cast<int>(f.resource->items.size()))
    fail("Kit: dialog_put_list: list " + std::to_string(field) + " of " + dialog_label(d.number()) + " has no entry " +
         std::to_string(entry));
  f.value = entry;
  changed(d);
}

int dialog_get_list(int field) {
  State& s = state();
  if (!on_screen()) return traced(0, "dialog_get_list", s.selected, field);
  LoadedDialog& d = current("dialog_get_list");
  return traced(field_of(d, field, "dialog_get_list", [](K k) { return k == K::list; }).value, "dialog_get_list",
                d.number(), field);
}

void dialog_progress_range(int field, int low, int high) {
  State& s = state();
  trace("dialog_progress_range", s.selected, field, low, high);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_progress_range");
  Field& f = field_of(d, field, "dialog_progress_range", [](K k) { return k == K::progress; });
  f.low = low;
  // A high end below low is raised to low: low 10, high 5 gives the range 10..10. The current
  // position is then clamped into the new range.
  f.high = high < low ? low : high;
  f.value = clamp(f.value, f.low, f.high);
  changed(d);
}

void dialog_put_progress(int field, int position) {
  State& s = state();
  trace("dialog_put_progress", s.selected, field, position);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_put_progress");
  Field& f = field_of(d, field, "dialog_put_progress", [](K k) { return k == K::progress; });
  f.value = clamp(position, f.low, f.high);
  changed(d);
}

void dialog_field_state(int field, int field_state) {
  State& s = state();
  trace("dialog_field_state", s.selected, field, field_state);
  if (!on_screen()) return;
  LoadedDialog& d = current("dialog_field_state");
  // Any field kind; only kFieldDisabled disables, and every other value enables.
  field_of(d, field, "dialog_field_state", [](K) { return true; }).enabled = field_state != kFieldDisabled;
  changed(d);
}

}  // namespace kit
