/*
 * Owns the one process-wide State through g_state: create_state builds it, registers the
 * end-of-program hooks once per process and reads the transcript level and file from the
 * environment, and reset swaps it for a fresh one. Every traced call goes through write_trace,
 * which first closes any open drawing pass so that the pass's summary line comes before the call's
 * own line. write_line sends each line to the buffered file and, while recording, to the in-memory
 * record. The first file error is kept in transcript_error and reported once by
 * complete_transcript.
 */
#include "kit/session.hpp"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <iterator>

#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "kit/kit_state.hpp"

namespace kit {
namespace detail {

// Null until create_state runs; flush_transcript tests for that because its atexit hook may run in
// a process that never made a state.
State* g_state = nullptr;

void reset_graphics(State& s);  // graphics.cpp

// end_drawing_pass names count s.pass[k] by entry k, so this order is the order of the kinds in
// every pass line and must stay in step with how pass is indexed.
const char* const kDrawCallNames[] = {
    "select_window",
    "select_bitmap",
    "set_area",
    "set_units",
    "set_colour",
    "set_palette_entry",
    "restore_default_palette",
    "set_fill_style",
    "draw_rectangle",
    "move_to",
    "line_to",
    "draw_line",
    "draw_point",
    "set_marker_size",
    "draw_marker",
    "draw_arrow",
    "clear_window",
    "clear_window_rect",
    "clear_area",
    "set_text_colours",
    "draw_text",
    "draw_text_world",
    "draw_integer",
    "draw_integer_world",
    "draw_real",
    "draw_real_world",
    "text_width",
};
static_assert(std::size(kDrawCallNames) == kDrawCallCount);

namespace {

// The transcript file takes lines by the million at level all: a large buffer, written out when
// full and when the transcript is completed, never per line.
constexpr size_t kTranscriptBuffer = size_t{1} << 20;

}  // namespace

State::State() {
  windows[0].image.resize(1020, 715);
  backend = make_headless_backend();
}

// Ends an open pass before the transcript file is closed, so its line still reaches the file.
State::~State() {
  end_drawing_pass(*this);
  for (auto& [handle, f] : files) std::fclose(f);
  if (transcript_file) std::fclose(transcript_file);
}

State& create_state() {
  // reset calls create_state again, and without this guard every reset would add one more set of
  // end-of-program hooks.
  static bool first = true;
  if (first) {
    // The transcript is completed however the program ends: through run_program or by leaving
    // main or calling exit.
    at_program_end([](int) { complete_transcript(); });
    at_program_end(report_unapplied_modeless);
    std::atexit(flush_transcript);
    first = false;
  }
  g_state = new State;
  reset_graphics(*g_state);
  // Unset or empty leaves the level State was built with; "passes" is accepted as it is, and
  // anything else stops the program.
  if (const char* level = std::getenv("KIT_TRANSCRIPT_LEVEL"); level && *level) {
    const std::string l(level);
    if (l == "all") {
      g_state->level = TranscriptLevel::all;
    } else if (l != "passes") {
      fail("The kit transcript level KIT_TRANSCRIPT_LEVEL=" + l + " is neither passes nor all");
    }
  }
  if (const char* path = std::getenv("KIT_TRANSCRIPT"); path && *path) {
    // The first state of the process starts the file afresh; a reset (tests) appends to it.
    static bool opened_before = false;
    // Cleared so that system_reason reports the error of this fopen and not an earlier one.
    errno = 0;
    g_state->transcript_file = std::fopen(path, opened_before ? "ab" : "wb");
    opened_before = true;
    if (!g_state->transcript_file)
      fail("The kit transcript file " + std::string(path) + " could not be opened: " + system_reason(errno));
    g_state->transcript_path = path;
    // The state owns the buffer, and the destructor body closes the file before members are
    // destroyed, so the FILE never writes into freed memory.
    g_state->transcript_buffer = std::make_unique<char[]>(kTranscriptBuffer);
    std::setvbuf(g_state->transcript_file, g_state->transcript_buffer.get(), _IOFBF, kTranscriptBuffer);
    g_state->tracing = true;
  }
  return *g_state;
}

void install_backend(State& s, std::unique_ptr<Backend> backend) {
  s.backend = std::move(backend);
  // screen follows the backend, which is what console_mode reports, negated.
  s.screen = s.backend->has_screen();
}

void fail(const std::string& message) {
  diag(message);
  stop_program(StopKind::error, message);
}

void append_quoted(std::string& s, std::string_view text) {
  s += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  s += '"';
}

// The newline is added for the file only and removed again, so the in-memory record holds bare
// lines. Only the first failed write is kept, and EIO is used when fwrite fails without setting
// errno.
void write_line(State& s, std::string line) {
  if (s.transcript_file) {
    line += '\n';
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), s.transcript_file) != line.size() && s.transcript_error == 0)
      s.transcript_error = errno != 0 ? errno : EIO;
    line.pop_back();
  }
  if (s.recording) s.transcript.push_back(std::move(line));
}

void write_trace(std::string line) {
  State& s = state();
  end_drawing_pass(s);
  write_line(s, std::move(line));
}

// pass_open is cleared first, and each count is zeroed as it is written, so the next drawing call
// starts a fresh pass. For example, 3 move_to and 2 line_to calls give a line with move_to 3 and
// line_to 2 in table order, then the hash.
void end_drawing_pass(State& s) {
  if (!s.pass_open) return;
  s.pass_open = false;
  std::string line = "drawing_pass";
  line += s.gr.bitmap_target ? " bitmap" : " window";
  append_arg(line, s.gr.target);
  for (int k = 0; k < kDrawCallCount; ++k) {
    if (s.pass[k] == 0) continue;
    append_arg(line, Word{kDrawCallNames[k]});
    append_arg(line, s.pass[k]);
    s.pass[k] = 0;
  }
  // 64-bit FNV-1a over red, green and blue of every pixel of the target.
  uint64_t hash = 14695981039346656037u;
  // Only the low 24 bits of each pixel are hashed, so the top byte never changes the result, and
  // the cost grows with the target's pixel count.
  for (uint32_t p : s.gr.image->pixels)
    for (int shift : {16, 8, 0}) hash = (hash ^ ((p >> shift) & 0xFFu)) * 1099511628211u;
  char hex[24];
  std::snprintf(hex, sizeof hex, " -> %016" PRIx64, hash);
  line += hex;
  write_line(s, std::move(line));
}

}  // namespace detail

using namespace detail;

namespace {
WindowBackendFactory g_window_factory = nullptr;  // survives reset(): it belongs to the program
}  // namespace

// Console mode comes first; a non-empty KIT_SCRIPT keeps a scripted run headless even when a
// display is set; with neither, headless.
BackendChoice choose_backend(bool console, const char* kit_script, const char* display) {
  if (console) return BackendChoice::console;
  if (kit_script && *kit_script) return BackendChoice::headless;
  if (display && *display) return BackendChoice::window;
  return BackendChoice::headless;
}

void register_window_backend(WindowBackendFactory factory) { g_window_factory = factory; }

void init() {
  trace("init");
  const char* display = std::getenv("DISPLAY");
  // Without a registered factory, the window choice keeps the backend the state already has. The
  // script is read after the backend is settled.
  if (choose_backend(console_mode(), std::getenv("KIT_SCRIPT"), display) == BackendChoice::window && g_window_factory)
    set_backend(g_window_factory(display));
  script();
}

void reset() {
  // The destructor ends the open pass and closes the file; the new state reopens the same
  // KIT_TRANSCRIPT path for appending.
  delete g_state;
  g_state = nullptr;
  create_state();
}

static const RecordRegistration kit_record{"window kit", &reset};

void set_console_mode(bool on) {
  trace("set_console_mode", on);
  State& s = state();
  // Nothing to do when the mode already matches: on with no screen, or off with one.
  if (on == !s.screen) return;
  if (on) {
    // The screen backend is taken out before install_backend overwrites it, then kept in set_aside
    // so that turning console mode off restores it; if nothing was set aside, off installs a new
    // headless backend.
    std::unique_ptr<Backend> screen_backend = std::move(s.backend);
    install_backend(s, make_console_backend());
    s.set_aside = std::move(screen_backend);
  } else {
    install_backend(s, s.set_aside ? std::move(s.set_aside) : make_headless_backend());
  }
}

bool console_mode() { return !state().screen; }

void set_screen_width(int pixels) { state().screen_width = pixels; }
void set_screen_height(int pixels) { state().screen_height = pixels; }

void set_transcript_level(TranscriptLevel level) { state().level = level; }

void set_transcript_recording(bool on) {
  State& s = state();
  end_drawing_pass(s);  // a pass belongs to the record it was drawn under
  s.recording = on;
  // Tracing stays on while a file is open, even after recording stops.
  s.tracing = on || s.transcript_file != nullptr;
}

const std::vector<std::string>& transcript() { return state().transcript; }

void clear_transcript() {
  State& s = state();
  end_drawing_pass(s);  // the file keeps the pass's line
  s.transcript.clear();
}

void flush_transcript() {
  if (!g_state) return;
  State& s = *g_state;
  end_drawing_pass(s);
  errno = 0;
  // Same first-error rule as write_line, with EIO when fflush leaves errno at zero.
  if (s.transcript_file && std::fflush(s.transcript_file) != 0 && s.transcript_error == 0)
    s.transcript_error = errno != 0 ? errno : EIO;
}

void complete_transcript() {
  flush_transcript();
  if (!g_state || g_state->transcript_error == 0) return;
  diag_output_failure("The kit transcript file ", g_state->transcript_path,
                      " could not be written: ", system_reason(g_state->transcript_error));
  g_state->transcript_error = 0;  // said once
}

}  // namespace kit
