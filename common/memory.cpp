/*
 * Two ways of failing: a failed allocation logs its message with the status and stops the program
 * as an error.
 */
#include "common/memory.hpp"

#include <cstdio>
#include <string>

#include "common/diag_log.hpp"
#include "common/stop.hpp"

void allocation_failure(std::string_view message, int status) {
  diag(message, static_cast<int32_t>(status));
  stop_program(StopKind::error, std::string(message));
}

// Writes the subscript and its bounds straight to stderr and aborts the process; no log line is
// written and there is no orderly stop.
void array_bounds_failure(int dim, int64_t index, int64_t lo, int64_t hi) {
  std::fprintf(stderr, "array subscript %lld of dimension %d outside %lld..%lld\n", static_cast<long long>(index), dim,
               static_cast<long long>(lo), static_cast<long long>(hi));
  std::abort();
}
