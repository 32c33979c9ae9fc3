// Interrupts (SIGINT, SIGTERM) of a program's run.
//
// From catch_interrupts() on, an interrupt ends the process at once, but never in the middle of
// a line: the diagnostic log and every open text file are flushed with the lines they hold and
// the process ends by the signal's default action, so that its parent sees which signal ended
// it. A line being written when the signal arrives is finished first (the writers bracket each
// line with a WholeLineWrite).
//
// The time-step loop defers them: from defer_interrupts() the first interrupt only marks the run
// to end after its step (interrupt_requested()); the handler then goes back to ending at once, so
// a second interrupt ends the process at once, its files whole. end_deferral() also goes back.
//
// Before catch_interrupts() (and in tests that never call it) the signals keep their default
// action.
#pragma once

#include <cstdint>
#include <cstdio>

void catch_interrupts();
void defer_interrupts();
void end_deferral();
// True once an interrupt arrived while they were deferred (until the next defer_interrupts()).
bool interrupt_requested();

// The files an interrupt that ends the process at once flushes: the log and the text files
// register themselves while they are open. Registering a file twice keeps one entry; at most 64.
void flush_on_interrupt(std::FILE* file);
void forget_on_interrupt(std::FILE* file);

// Brackets the write of a whole line (or the close of a file): an interrupt that arrives inside
// ends the process once the outermost bracket has ended.
class WholeLineWrite {
 public:
  WholeLineWrite();
  ~WholeLineWrite();
  WholeLineWrite(const WholeLineWrite&) = delete;
  WholeLineWrite& operator=(const WholeLineWrite&) = delete;
};

// The restart set a run can be continued from, as its program keeps it: the output interval that
// wrote it (OUTPUT_INTERVAL_COUNT, from 1), kSetUpRestartSet for the set written by a new run's
// set-up, kNoRestartSet while no set of the run stands (a new run whose set-up could not write
// one). A write that fails before its commit leaves it as it was: the set before stays on disk. A
// write committed by its manifest names its set even when a file of it could not then be put in
// place: the next start completes that set.
inline constexpr int32_t kNoRestartSet = -1;
inline constexpr int32_t kSetUpRestartSet = 0;

// The log lines of a run ended by an interrupt after its step: that it was interrupted and which
// restart set of it stands to continue from, or that none does. Then the program stops (exit 0,
// or 1 when an output of the run has failed).
[[noreturn]] void stop_after_interrupt(int32_t restart_set);
