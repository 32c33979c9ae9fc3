#include "kit/session.hpp"

#include <cstdlib>

#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "kit/kit_state.hpp"

namespace kit {
namespace detail {

State* g_state = nullptr;

void reset_graphics(State& s);  // graphics.cpp

State::State() {
  windows[0].image.resize(1020, 715);
  backend = make_headless_backend();
}

State::~State() {
  for (auto& [handle, f] : files) std::fclose(f);
  if (transcript_file) std::fclose(transcript_file);
}

State& create_state() {
  g_state = new State;
  reset_graphics(*g_state);
  if (const char* path = std::getenv("KIT_TRANSCRIPT"); path && *path) {
    // The first state of the process starts the file afresh; a reset (tests) appends to it.
    static bool opened_before = false;
    g_state->transcript_file = std::fopen(path, opened_before ? "ab" : "wb");
    opened_before = true;
    if (!g_state->transcript_file) fail("The kit transcript file " + std::string(path) + " could not be opened");
    g_state->tracing = true;
  }
  return *g_state;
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

void write_trace(std::string line) {
  State& s = state();
  if (s.transcript_file) {
    std::fputs(line.c_str(), s.transcript_file);
    std::fputc('\n', s.transcript_file);
    std::fflush(s.transcript_file);
  }
  if (s.recording) s.transcript.push_back(std::move(line));
}

}  // namespace detail

using namespace detail;

void init() {
  trace("init");
  script();
}

void reset() {
  delete g_state;
  g_state = nullptr;
  create_state();
}

static const RecordRegistration kit_record{"window kit", &reset};

void set_console_mode(bool on) {
  trace("set_console_mode", on);
  state().console = on;
}

bool console_mode() { return state().console; }

void set_screen_width(int pixels) { state().screen_width = pixels; }

void set_transcript_recording(bool on) {
  State& s = state();
  s.recording = on;
  s.tracing = on || s.transcript_file != nullptr;
}

const std::vector<std::string>& transcript() { return state().transcript; }

void clear_transcript() { state().transcript.clear(); }

}  // namespace kit
