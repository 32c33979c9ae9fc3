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
  enum class Kind { dialog, message, close, click, automatic };
  Kind kind = Kind::dialog;
  int number = 0;                // dialog N, message B, close K
  int x = 0, y = 0, button = 1;  // click
  std::vector<ScriptFieldSet> sets;
  int close_button = 1;
  int line = 0;
};

struct Script {
  bool loaded = false;
  std::string name;
  std::vector<ScriptStep> steps;
  size_t next = 0;
  bool automatic = false;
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

struct State {
  State();
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  bool console = false;
  int screen_width = 1280;

  Script script;
  std::vector<PendingEvent> events;
  long looks = 0;

  bool tracing = false;  // recording or a transcript file
  bool recording = false;
  std::vector<std::string> transcript;
  std::FILE* transcript_file = nullptr;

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

  std::unique_ptr<Backend> backend;
};

extern State* g_state;
State& create_state();
inline State& state() { return g_state ? *g_state : create_state(); }

Script& script();  // loads KIT_SCRIPT on first use
std::unique_ptr<Backend> make_headless_backend();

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

void write_trace(std::string line);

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

}  // namespace kit::detail
