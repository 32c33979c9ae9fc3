// The kit's process-wide state, shared by its source files. Not for callers: they use the
// operation headers (dialogs.hpp, graphics.hpp, ...).
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/backend.hpp"
#include "kit/events.hpp"
#include "kit/image.hpp"
#include "kit/session.hpp"

namespace kit::detail {

// ---- the headless script ----

struct ScriptFieldSet {
  enum class Kind { radio, check, integer, real, text, track, list };
  Kind kind = Kind::radio;
  int field = 0;
  std::string value;
  int line = 0;
};

struct ScriptStep {
  enum class Kind { dialog, message, close, click, automatic, modeless };
  Kind kind = Kind::dialog;
  int number = 0;                // dialog N, message B, close K
  int x = 0, y = 0, button = 1;  // click
  std::vector<ScriptFieldSet> sets;
  int close_button = 1;
  int line = 0;
  int look = 0;   // modeless: the message look (counted from the statement) when due, 0 at show
  int press = 0;  // modeless: the push button pressed after the field changes, 0 none
};

struct Script {
  bool loaded = false;
  std::string name;
  std::vector<ScriptStep> steps;
  size_t next = 0;
  bool automatic = false;
  int auto_line = 0;  // the line of the auto statement taken, 0 without a script
};

// The modal dialog that auto closed last and how many times in a row it has come back with the
// same fields, with no look at the window's messages and no other modal dialog between (message
// boxes may come between). A dialog that refuses the answer of auto comes back so for ever; the
// backend stops the program after kAutoRepeatLimit (session.hpp) such closes (script.cpp).
struct AutoRepeat {
  int dialog = 0;             // 0 none
  std::vector<Field> fields;  // as they were when auto closed it
  int closes = 0;
};

// A change of a modeless dialog that the script makes as a user would: due at a message look, or
// (due 0) when the dialog is shown modeless.
struct PendingModeless {
  const ScriptStep* step = nullptr;
  long due = 0;
};

struct PendingEvent {
  int type = kNoEvent;
  EventRecord record{};
  long due = 0;  // the message look (counted from 1) from which it may be taken
};

// ---- windows and drawing ----

struct Window {
  Image image;
  std::string caption;
  int x = 0, y = 0, flags = 0;
};

struct Graphics {
  bool bitmap_target = false;
  int target = 0;                             // window handle (0 the main window) or bitmap handle
  float area[4] = {0.0f, 0.0f, 1.0f, 1.0f};   // x1, y1, x2, y2 as fractions from the lower left
  float units[4] = {0.0f, 0.0f, 1.0f, 1.0f};  // left, bottom, right, top
  int colour = 0;
  int fill_style = 0;
  float pen_x = 0.0f, pen_y = 0.0f;
  int text_foreground = 0, text_background = 15;
  float marker_size = 1.0f;
  std::array<uint32_t, 256> palette{};
  // Pixel mapping of the current target, area and units, kept up to date by every change.
  Image* image = nullptr;
  int clip_x0 = 0, clip_y0 = 0, clip_x1 = -1, clip_y1 = -1;  // inclusive pixel bounds of the area
  double sx = 0.0, ox = 0.0, sy = 0.0, oy = 0.0;             // pixel = units * s + o
};

// The drawing calls, each counted in the pass summary of the transcript (session.hpp), in the
// order the summary lists them.
enum DrawCall : int {
  kSelectWindow,
  kSelectBitmap,
  kSetArea,
  kSetUnits,
  kSetColour,
  kSetPaletteEntry,
  kRestoreDefaultPalette,
  kSetFillStyle,
  kDrawRectangle,
  kMoveTo,
  kLineTo,
  kDrawLine,
  kDrawPoint,
  kSetMarkerSize,
  kDrawMarker,
  kDrawArrow,
  kClearWindow,
  kClearWindowRect,
  kClearArea,
  kSetTextColours,
  kDrawText,
  kDrawTextWorld,
  kDrawInteger,
  kDrawIntegerWorld,
  kDrawReal,
  kDrawRealWorld,
  kTextWidth,
  kDrawCallCount
};

struct State {
  State();
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  int screen_width = 1280;
  int screen_height = 1024;

  Script script;
  std::vector<PendingEvent> events;
  std::vector<PendingModeless> modeless;
  long looks = 0;
  AutoRepeat auto_repeat;

  bool tracing = false;  // recording or a transcript file
  bool recording = false;
  TranscriptLevel level = TranscriptLevel::passes;
  std::vector<std::string> transcript;
  std::FILE* transcript_file = nullptr;
  std::string transcript_path;
  int transcript_error = 0;                   // the system's error number of the first failed write, 0 while none
  std::unique_ptr<char[]> transcript_buffer;  // the file's stdio buffer, large: lines come by the million
  std::array<long, kDrawCallCount> pass{};    // drawing calls of the open pass, by kind
  bool pass_open = false;

  std::map<int, LoadedDialog> dialogs;
  int selected = 0;

  std::map<int, Window> windows;  // 0 the main window, which always exists
  int next_child = 1;
  std::map<int, Image> bitmaps;
  int next_bitmap = 1;
  Graphics gr;

  std::map<int, std::FILE*> files;
  int next_file = 1;
  int last_os_error = 0;

  // The backend, and whether it has a screen (its has_screen(), kept here because every drawing
  // call asks). A backend set aside by set_console_mode(true) comes back with (false).
  std::unique_ptr<Backend> backend;
  bool screen = true;
  std::unique_ptr<Backend> set_aside;
};

extern State* g_state;
State& create_state();
inline State& state() { return g_state ? *g_state : create_state(); }

// The gate of the dialog, window and drawing families: false when the backend has no screen (the
// console program), and the call then does nothing but give its neutral result (0, an empty
// text, false). The backend decides (backend.hpp); no call keeps a mode of its own.
inline bool on_screen() { return state().screen; }
void install_backend(State& s, std::unique_ptr<Backend> backend);

Script& script();  // loads KIT_SCRIPT on first use
// Makes the script's pending changes of dialog d that wait for it to be shown modeless
// (script.cpp).
void apply_modeless_at_show(LoadedDialog& d);
// At the end of a program that was not stopped for an error (status 0): each modeless statement
// of the script that was never applied, with the reason, on standard error (script.cpp). A
// script whose files were never chosen would otherwise end the run with status 0 and no word.
void report_unapplied_modeless(int status);
std::unique_ptr<Backend> make_headless_backend();
std::unique_ptr<Backend> make_console_backend();

// Selects a radio button of a loaded dialog and clears the others of its group (dialogs.cpp):
// what a user's click does, for backends with a screen.
void select_radio(LoadedDialog& dialog, Field& field);

// Stops the program with one log line; the transcript gets "op ... -> stop" first when given.
[[noreturn]] void fail(const std::string& message);

// ---- the transcript ----

struct Word {
  std::string_view text;  // written without quotes
};

void append_quoted(std::string& s, std::string_view text);

template <typename T>
void append_arg(std::string& s, const T& v) {
  s += ' ';
  if constexpr (std::is_same_v<T, Word>) {
    s += v.text;
  } else if constexpr (std::is_same_v<T, bool>) {
    s += v ? '1' : '0';
  } else if constexpr (std::is_arithmetic_v<T>) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
  } else {
    append_quoted(s, std::string_view(v));
  }
}

// A line of a call that is not a drawing call: it ends the open drawing pass first.
void write_trace(std::string line);
// A line of a drawing call at level all: it leaves the pass open.
void write_line(State& s, std::string line);
// Writes the summary line of the open drawing pass, if any, and closes the pass.
void end_drawing_pass(State& s);

template <typename... A>
void trace(std::string_view op, const A&... args) {
  if (!state().tracing) return;
  std::string s(op);
  (append_arg(s, args), ...);
  write_trace(std::move(s));
}

template <typename R, typename... A>
R traced(R result, std::string_view op, const A&... args) {
  if (!state().tracing) return result;
  std::string s(op);
  (append_arg(s, args), ...);
  s += " ->";
  append_arg(s, result);
  write_trace(std::move(s));
  return result;
}

// A drawing call: counted in the open pass; its own line only at level all.
extern const char* const kDrawCallNames[];

template <typename... A>
void trace_draw(DrawCall call, const A&... args) {
  State& st = state();
  if (!st.tracing) return;
  ++st.pass[call];
  st.pass_open = true;
  if (st.level != TranscriptLevel::all) return;
  std::string s(kDrawCallNames[call]);
  (append_arg(s, args), ...);
  write_line(st, std::move(s));
}

template <typename R, typename... A>
R traced_draw(R result, DrawCall call, const A&... args) {
  State& st = state();
  if (!st.tracing) return result;
  ++st.pass[call];
  st.pass_open = true;
  if (st.level != TranscriptLevel::all) return result;
  std::string s(kDrawCallNames[call]);
  (append_arg(s, args), ...);
  s += " ->";
  append_arg(s, result);
  write_line(st, std::move(s));
  return result;
}

}  // namespace kit::detail
