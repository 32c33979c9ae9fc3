#include "common/interrupt.hpp"

#include <signal.h>

#include <csignal>

#include "common/diag_log.hpp"
#include "common/stop.hpp"

namespace {

enum Mode : int { kDefault = 0, kAtOnce = 1, kDeferred = 2 };

volatile std::sig_atomic_t g_mode = kDefault;
volatile std::sig_atomic_t g_requested = 0;
// The signal of an end at once that waits for a line to be finished, or 0.
volatile std::sig_atomic_t g_waiting_signal = 0;
// Depth of the WholeLineWrite brackets open now.
volatile std::sig_atomic_t g_writing = 0;

// A fixed table, so that the handler reads it without allocating; a slot is nullptr when free.
constexpr int kMaxFiles = 64;
std::FILE* volatile g_files[kMaxFiles] = {};

// Only called while no line is being written: flushing a stream nobody is writing is safe in a
// single-threaded program, and fflush allocates nothing.
void end_now(int signal_number) {
  for (std::FILE* f : g_files)
    if (f) std::fflush(f);
  std::fflush(stdout);
  std::fflush(stderr);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

extern "C" void on_interrupt(int signal_number) {
  if (g_mode == kDeferred) {
    g_requested = 1;
    g_mode = kAtOnce;
    return;
  }
  if (g_writing > 0) {
    g_waiting_signal = signal_number;
    return;
  }
  end_now(signal_number);
}

void install_handler() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void catch_interrupts() {
  g_mode = kAtOnce;
  install_handler();
}

void defer_interrupts() {
  g_requested = 0;
  const bool installed = g_mode != kDefault;
  g_mode = kDeferred;
  if (!installed) install_handler();
}

void end_deferral() {
  if (g_mode == kDeferred) g_mode = kAtOnce;
}

bool interrupt_requested() { return g_requested != 0; }

WholeLineWrite::WholeLineWrite() { g_writing = g_writing + 1; }

WholeLineWrite::~WholeLineWrite() {
  g_writing = g_writing - 1;
  if (g_writing == 0 && g_waiting_signal != 0) end_now(g_waiting_signal);
}

void flush_on_interrupt(std::FILE* file) {
  const WholeLineWrite bracket;
  int free_slot = -1;
  for (int k = 0; k < kMaxFiles; ++k) {
    if (g_files[k] == file) return;
    if (!g_files[k] && free_slot < 0) free_slot = k;
  }
  if (free_slot >= 0) g_files[free_slot] = file;
}

void forget_on_interrupt(std::FILE* file) {
  const WholeLineWrite bracket;
  for (std::FILE* volatile& f : g_files)
    if (f == file) f = nullptr;
}

void stop_after_interrupt(int32_t restart_set) {
  // Lines of our own, each within the 80 columns of a log line; a log in a file shows them on
  // the terminal too.
  diag_log().set_echo(true);
  diag("THE RUN WAS INTERRUPTED AFTER ITS TIME STEP");
  if (restart_set > kSetUpRestartSet)
    diag("IT CAN BE CONTINUED FROM THE RESTART SET OF OUTPUT INTERVAL", restart_set);
  else if (restart_set == kSetUpRestartSet)
    diag("IT CAN BE CONTINUED FROM THE RESTART SET OF ITS SET-UP");
  else
    diag("NO RESTART SET OF IT WAS WRITTEN: IT CANNOT BE CONTINUED");
  diag_log().set_echo(false);
  stop_program(StopKind::user, "interrupted");
}
