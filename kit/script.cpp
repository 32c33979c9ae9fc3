// The headless backend and its script.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/diag_log.hpp"
#include "common/text_file.hpp"
#include "kit/kit_state.hpp"
#include "kit/session.hpp"

namespace kit {
namespace detail {

// Applies one field setting of a script to a loaded dialog; false with the problem in the last
// argument when it cannot.
bool apply_script_set(LoadedDialog& dialog, const ScriptFieldSet& set, std::string& why);  // dialogs.cpp

namespace {

// Splits at blanks and tabs only; there is no quoting, so a word may hold any other character.
std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) words.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// True only when the whole word is a decimal int: "3x", "+3" and values beyond int fail.
bool parse_int(const std::string& word, int& v) {
  if (word.empty()) return false;
  auto r = std::from_chars(word.data(), word.data() + word.size(), v);
  return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

// Accepts any word strtod reads to its very end, such as 1.5 or -2e3; the value itself is not
// kept.
bool is_real(const std::string& word) {
  if (word.empty()) return false;
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size();
}

[[noreturn]] void script_error(const std::string& name, int line, const std::string& what, std::string_view text) {
  fail("Kit script " + name + " line " + std::to_string(line) + ": " + what + ": " + std::string(text));
}

// Takes the close, click and auto statements that stand next in the script.
void take_events(State& s) {
  Script& sc = s.script;
  while (sc.next < sc.steps.size()) {
    const ScriptStep& st = sc.steps[sc.next];
    if (st.kind == ScriptStep::Kind::automatic) {
      sc.automatic = true;
      sc.auto_line = st.line;
    } else if (st.kind == ScriptStep::Kind::modeless) {
      PendingModeless m;
      // The pending change points into the script's steps, which stay in place until another
      // script is installed.
      m.step = &st;
      if (st.look > 0) {
        m.due = s.looks + st.look;
      } else {
        // Without a look, a dialog already shown modeless gets the change at the next look; any
        // other waits, due 0, for apply_modeless_at_show.
        auto it = s.dialogs.find(st.number);
        m.due = it != s.dialogs.end() && it->second.shown && !it->second.modal ? s.looks + 1 : 0;
      }
      s.modeless.push_back(m);
    } else if (st.kind == ScriptStep::Kind::close || st.kind == ScriptStep::Kind::click) {
      PendingEvent e;
      e.record.fill(0);
      if (st.kind == ScriptStep::Kind::close) {
        e.type = kCloseRequest;
        e.due = s.looks + st.number;
      } else {
        e.type = kMouseButtonDown;
        // A click's record carries the mouse button in entry 1 and the position in entries 5 and
        // 6; the rest stay 0.
        e.record[1] = st.button;
        e.record[5] = st.x;
        e.record[6] = st.y;
        e.due = s.looks + 1;
      }
      s.events.push_back(e);
    } else {
      return;
    }
    ++sc.next;
  }
}

// The queued events and modeless changes must go, since the changes point into the steps being
// replaced. The auto repeat count starts afresh, and the new script's leading close, click, auto
// and modeless statements are taken at once.
void install_script(Script&& parsed) {
  State& s = state();
  s.script = std::move(parsed);
  s.events.clear();
  s.modeless.clear();
  s.auto_repeat = AutoRepeat{};
  take_events(s);
}

// Reads line by line with a trailing carriage return dropped; the loop runs up to pos equal to the
// size so that a last line without a newline is read, and each branch breaks at the end of the
// text. Every error stops the program with the script name and line.
Script parse_script(std::string_view text, const std::string& name) {
  Script sc;
  sc.loaded = true;
  sc.name = name;
  int line_no = 0;
  // Field and button lines attach to this step; message, close and click lines end it, while auto
  // leaves it as it was.
  int dialog_step = -1;  // index of the dialog step whose field lines may follow
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> w = split_words(line);
    if (w.empty() || w[0][0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    const std::string& key = w[0];
    auto need = [&](size_t lo, size_t hi) {
      if (w.size() < lo || w.size() > hi) script_error(name, line_no, "wrong number of values", line);
    };
    // Reads word i as a whole integer of at least lo, or stops the program.
    auto number = [&](size_t i, int lo) {
      int v = 0;
      if (!parse_int(w[i], v) || v < lo) script_error(name, line_no, "not a valid number '" + w[i] + "'", line);
      return v;
    };
    ScriptStep st;
    st.line = line_no;
    if (key == "dialog") {
      need(2, 2);
      st.kind = ScriptStep::Kind::dialog;
      st.number = number(1, 1);
      sc.steps.push_back(st);
      dialog_step = static_cast<int>(sc.steps.size()) - 1;
    } else if (key == "message" || key == "close") {
      need(2, 2);
      st.kind = key == "message" ? ScriptStep::Kind::message : ScriptStep::Kind::close;
      st.number = number(1, 1);
      sc.steps.push_back(st);
      dialog_step = -1;
    } else if (key == "click") {
      need(3, 4);
      st.kind = ScriptStep::Kind::click;
      st.x = number(1, 0);
      st.y = number(2, 0);
      // The mouse button is 1 unless a fourth word gives it.
      st.button = w.size() == 4 ? number(3, 1) : 1;
      sc.steps.push_back(st);
      dialog_step = -1;
    } else if (key == "modeless") {
      need(2, 3);
      st.kind = ScriptStep::Kind::modeless;
      st.number = number(1, 1);
      // A look of at least 1 counts from where the statement is taken; 0 means when the dialog is
      // shown.
      st.look = w.size() == 3 ? number(2, 1) : 0;
      sc.steps.push_back(st);
      dialog_step = static_cast<int>(sc.steps.size()) - 1;
    } else if (key == "auto") {
      need(1, 1);
      st.kind = ScriptStep::Kind::automatic;
      sc.steps.push_back(st);
    } else if (key == "button" || key == "radio" || key == "check" || key == "int" || key == "real" || key == "text" ||
               key == "track" || key == "list") {
      if (dialog_step < 0) script_error(name, line_no, "a field setting without a dialog statement before it", line);
      ScriptStep& d = sc.steps[dialog_step];
      if (key == "button") {
        need(2, 2);
        (d.kind == ScriptStep::Kind::modeless ? d.press : d.close_button) = number(1, 1);
        // continue skips the end check at the bottom of the loop, so it is made here too.
        if (end == text.size()) break;
        continue;
      }
      ScriptFieldSet set;
      set.line = line_no;
      if (key == "text") {
        if (w.size() < 2) script_error(name, line_no, "wrong number of values", line);
        set.kind = ScriptFieldSet::Kind::text;
        set.field = number(1, 1);
        // The rest of the line after the field number, as typed.
        size_t at = line.find(w[1], line.find("text") + 4) + w[1].size();
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        set.value = std::string(line.substr(at));
      } else if (key == "radio") {
        // A radio line only names the button to select.
        need(2, 2);
        set.kind = ScriptFieldSet::Kind::radio;
        set.field = number(1, 1);
      } else {
        need(3, 3);
        set.field = number(1, 1);
        set.value = w[2];
        if (key == "check") {
          set.kind = ScriptFieldSet::Kind::check;
          if (set.value != "0" && set.value != "1") script_error(name, line_no, "a check box is 0 or 1", line);
        } else if (key == "real") {
          set.kind = ScriptFieldSet::Kind::real;
          if (!is_real(set.value)) script_error(name, line_no, "not a valid real '" + set.value + "'", line);
        } else {
          set.kind = key == "int"     ? ScriptFieldSet::Kind::integer
                     : key == "track" ? ScriptFieldSet::Kind::track
                                      : ScriptFieldSet::Kind::list;
          int v = 0;
          // int and track take any int, while a list entry must be 0 or more; the value is kept as
          // its word.
          if (!parse_int(set.value, v) || (key == "list" && v < 0))
            script_error(name, line_no, "not a valid number '" + set.value + "'", line);
        }
      }
      d.sets.push_back(std::move(set));
    } else {
      script_error(name, line_no, "unknown statement '" + key + "'", line);
    }
    if (end == text.size()) break;
  }
  return sc;
}

// Gives, for example, dialog 7 "Options", or just dialog 7 when the resource has no caption.
std::string dialog_name(const LoadedDialog& d) {
  std::string s = "dialog " + std::to_string(d.number());
  if (!d.resource->caption.empty()) s += " \"" + d.resource->caption + "\"";
  return s;
}

std::string where(const Script& sc, const ScriptStep& st) {
  return " (kit script " + sc.name + " line " + std::to_string(st.line) + ")";
}

// The changes of a modeless statement, made in dialog d; a press queues its button message.
void apply_modeless(State& s, const Script& sc, const ScriptStep& st, LoadedDialog* d) {
  if (!d)
    fail("Kit script " + sc.name + " line " + std::to_string(st.line) + ": dialog " + std::to_string(st.number) +
         " is not loaded when its modeless changes are due");
  for (const ScriptFieldSet& set : st.sets) {
    std::string problem;
    if (!apply_script_set(*d, set, problem))
      fail("Kit script " + sc.name + " line " + std::to_string(set.line) + ": " + problem);
    trace("script_modeless", st.number, set.field, set.value);
  }
  if (st.press > 0) {
    const Field* b = d->find(st.press);
    if (!b || b->resource->kind != ControlKind::button)
      fail("Kit script " + sc.name + " line " + std::to_string(st.line) + ": " + dialog_name(*d) + " has no button " +
           std::to_string(st.press));
    PendingEvent e;
    e.type = kDialogButton;
    e.record.fill(0);
    // Entry 0 carries the dialog number and entry 1 the button.
    e.record[0] = st.number;
    e.record[1] = st.press;
    e.due = s.looks;
    s.events.push_back(e);
    trace("script_modeless", st.number, "button", st.press);
  }
}

// Makes the pending modeless changes that `due` picks, in the order of the script: in `shown`,
// or in the dialog of their number as loaded now.
template <typename Due>
void apply_pending_modeless(State& s, Due due, LoadedDialog* shown) {
  // m is a copy, as erasing shifts the entries; i stays put after an erase, since the next entry
  // moves into its place. Each entry is erased before it is applied, so it is applied once.
  for (size_t i = 0; i < s.modeless.size();) {
    const PendingModeless m = s.modeless[i];
    if (!due(m)) {
      ++i;
      continue;
    }
    s.modeless.erase(s.modeless.begin() + static_cast<long>(i));
    // With no dialog given, the one loaded under the statement's number is used; none leaves d
    // null, which apply_modeless reports.
    LoadedDialog* d = shown;
    if (!d) {
      auto it = s.dialogs.find(m.step->number);
      if (it != s.dialogs.end()) d = &it->second;
    }
    apply_modeless(s, s.script, *m.step, d);
  }
}

// The modeless changes due at this look.
void apply_due_modeless(State& s) {
  // Due 0 marks a change waiting for its dialog's showing, which this never picks.
  apply_pending_modeless(
      s, [&](const PendingModeless& m) { return m.due != 0 && m.due <= s.looks; }, nullptr);
}

// Equal only when both lists have the same length and each pair agrees in resource, text, value,
// range bounds and enabled state.
bool same_fields(const std::vector<Field>& a, const std::vector<Field>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].resource != b[i].resource || a[i].text != b[i].text || a[i].value != b[i].value || a[i].low != b[i].low ||
        a[i].high != b[i].high || a[i].enabled != b[i].enabled)
      return false;
  return true;
}

// Closes d with OK for auto. A dialog that asks again until its input is valid, shown again with
// exactly the fields that auto left it with, refuses that answer and would come back for ever:
// after kAutoRepeatLimit such closes in a row the program stops as for a dialog the script does
// not expect (0 and `why`). A look at the window's messages between two showings (a time step: the
// run goes on, and a close statement can end it) or another modal dialog starts the count afresh.
int close_for_auto(State& s, const Script& sc, LoadedDialog& d, std::string& why) {
  // Starts a new count at 1 when none runs or the dialog or its fields differ. With the limit L,
  // showings 1 to L of the same dialog with the same fields close with 1 and showing L+1 gets 0.
  // Looks and scripted dialogs set the count back to 0; message boxes leave it.
  AutoRepeat& r = s.auto_repeat;
  if (r.closes == 0 || r.dialog != d.number() || !same_fields(r.fields, d.fields)) {
    r.dialog = d.number();
    r.fields = d.fields;
    r.closes = 1;
    return 1;
  }
  if (r.closes < kAutoRepeatLimit) {
    ++r.closes;
    return 1;
  }
  // Names the auto line of the script, or, with no script, the preset answer.
  const std::string answer =
      sc.auto_line > 0
          ? "the answer of auto (kit script " + sc.name + " line " + std::to_string(sc.auto_line) + ")"
          : std::string("its preset answer (no kit script: every dialog closes with its fields as they are)");
  why = "Modal " + dialog_name(d) + " refuses " + answer + ": it came back with the same fields after each of " +
        std::to_string(r.closes) + " such closes in a row; a kit script must answer it with values it accepts";
  return 0;
}

class HeadlessBackend : public Backend {
 public:
  // Takes what can be taken first, so the next statement, if any, is a dialog or message
  // statement. A dialog statement of this number sets the fields, checks its close button and is
  // consumed; a mismatch or a used-up script closes through auto when it is on, and otherwise
  // gives 0 with why.
  int modal_dialog(LoadedDialog& d, std::string& why) override {
    State& s = state();
    Script& sc = script();
    take_events(s);
    if (sc.next < sc.steps.size()) {
      ScriptStep& st = sc.steps[sc.next];
      if (st.kind == ScriptStep::Kind::dialog && st.number == d.number()) {
        // A scripted answer breaks any run of auto closes.
        s.auto_repeat.closes = 0;
        for (const ScriptFieldSet& set : st.sets) {
          std::string problem;
          if (!apply_script_set(d, set, problem)) {
            why = "Kit script " + sc.name + " line " + std::to_string(set.line) + ": " + problem;
            return 0;
          }
        }
        // The close button must be a push button of the dialog; on any failure above the statement
        // stays unconsumed.
        if (!d.find(st.close_button) || d.find(st.close_button)->resource->kind != ControlKind::button) {
          why = "Kit script " + sc.name + " line " + std::to_string(st.line) + ": " + dialog_name(d) +
                " has no button " + std::to_string(st.close_button);
          return 0;
        }
        ++sc.next;
        // Statements after it are taken now, so their looks count from this point.
        take_events(s);
        return st.close_button;
      }
      // Under auto an unexpected dialog is closed without consuming the statement that waits.
      if (sc.automatic) return close_for_auto(s, sc, d, why);
      why =
          "Unexpected modal " + dialog_name(d) + ": the kit script expects " +
          (st.kind == ScriptStep::Kind::dialog ? "dialog " + std::to_string(st.number) : std::string("a message box")) +
          where(sc, st);
      return 0;
    }
    if (sc.automatic) return close_for_auto(s, sc, d, why);
    why = "Modal " + dialog_name(d) + " shown with the kit script " + sc.name + " used up";
    return 0;
  }

  // A message statement answers with its button number, which must not exceed the box's count;
  // under auto an unexpected box, or one after the script is used up, gets its default button and
  // consumes nothing.
  int message_box(const MessageBoxRequest& m, std::string& why) override {
    State& s = state();
    Script& sc = script();
    take_events(s);
    std::string name = "message box \"" + std::string(m.title) + "\"";
    if (sc.next < sc.steps.size()) {
      ScriptStep& st = sc.steps[sc.next];
      if (st.kind == ScriptStep::Kind::message) {
        if (st.number > m.button_count) {
          why = "Kit script " + sc.name + " line " + std::to_string(st.line) + ": " + name + " has no button " +
                std::to_string(st.number);
          return 0;
        }
        ++sc.next;
        take_events(s);
        return st.number;
      }
      if (sc.automatic) return m.default_button;
      // The next statement is a dialog statement here, as only dialog and message statements are
      // left next.
      why = "Unexpected " + name + ": the kit script expects dialog " + std::to_string(st.number) + where(sc, st);
      return 0;
    }
    if (sc.automatic) return m.default_button;
    why = "The " + name + " was shown with the kit script " + sc.name + " used up";
    return 0;
  }

  // Each call is one look: it counts it, ends any run of auto closes, makes the modeless changes
  // now due and returns the first queued event, in queue order, whose look has come; with none the
  // record is filled with -1.
  int look_message(EventRecord& r) override {
    State& s = state();
    // Loads the script if needed, so its leading events are queued before this look is counted.
    script();
    ++s.looks;
    s.auto_repeat.closes = 0;
    apply_due_modeless(s);
    for (auto it = s.events.begin(); it != s.events.end(); ++it) {
      if (it->due <= s.looks) {
        r = it->record;
        int type = it->type;
        s.events.erase(it);
        return type;
      }
    }
    r.fill(-1);
    return kNoEvent;
  }

  // Never waits: a close request comes at once, with a zeroed record.
  int wait_message(EventRecord& r) override {
    r.fill(0);
    return kCloseRequest;
  }
};

}  // namespace

// Applies into d, in script order, the changes of its number that wait for its showing.
void apply_modeless_at_show(LoadedDialog& d) {
  apply_pending_modeless(
      state(), [&](const PendingModeless& m) { return m.due == 0 && m.step->number == d.number(); }, &d);
}

// Only for a run ending with status 0 after a script was loaded; each unapplied modeless statement
// gets one line on standard error.
void report_unapplied_modeless(int status) {
  if (status != 0 || g_state == nullptr) return;
  const State& s = *g_state;
  const Script& sc = s.script;
  if (!sc.loaded) return;
  auto say = [&](const ScriptStep& st, const std::string& why) {
    std::fprintf(stderr, "Kit script %s line %d: modeless %d was never applied: %s\n", sc.name.c_str(), st.line,
                 st.number, why.c_str());
  };
  // Taken but not due yet: a dialog never shown, or a look the run never reached.
  for (const PendingModeless& m : s.modeless)
    say(*m.step, m.due == 0 ? "dialog " + std::to_string(m.step->number) + " was never shown"
                            : std::string("the run ended before its look"));
  // Never taken: a dialog or message box before it never came.
  for (size_t i = sc.next; i < sc.steps.size(); ++i)
    if (sc.steps[i].kind == ScriptStep::Kind::modeless) say(sc.steps[i], "the statements before it were not all used");
  std::fflush(stderr);
}

// Loads on first use from the file KIT_SCRIPT names; unset or empty gives a script named (none)
// with no steps and auto on, so modal dialogs close through auto and message boxes take their
// default.
Script& script() {
  State& s = state();
  if (!s.script.loaded) {
    const char* path = std::getenv("KIT_SCRIPT");
    if (path && *path) {
      load_script_file(path);
    } else {
      s.script.loaded = true;
      s.script.name = "(none)";
      s.script.automatic = true;
    }
  }
  return s.script;
}

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace detail

using namespace detail;

void load_script_file(const std::string& path) {
  // Read to its end with the system's error kept: a directory opens, and only its read fails.
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) fail("The kit script " + path + " could not be read: " + system_reason(errno));
  std::string text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, got);
  const bool failed = std::ferror(f) != 0;
  const int error = errno;
  std::fclose(f);
  if (failed) fail("The kit script " + path + " could not be read" + failure_reason(error));
  // The trace line comes only after the whole file was read.
  trace("load_script_file", path);
  install_script(parse_script(text, path));
}

void load_script_text(std::string_view text, std::string_view name) {
  // Traced before parsing, so a script error follows its load line in the transcript.
  trace("load_script_text", name);
  install_script(parse_script(text, std::string(name)));
}

// Used up when no dialog or message statement remains; leftover close, click, auto and modeless
// statements do not count.
bool script_used_up() {
  Script& sc = script();
  for (size_t i = sc.next; i < sc.steps.size(); ++i)
    if (sc.steps[i].kind == ScriptStep::Kind::dialog || sc.steps[i].kind == ScriptStep::Kind::message) return false;
  return true;
}

// Installs the backend into the process state, creating that state if needed.
void set_backend(std::unique_ptr<Backend> backend) { install_backend(state(), std::move(backend)); }

}  // namespace kit
