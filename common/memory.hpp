// Allocation with the system's failure report.
//
// A failed allocation writes its message (such as "PROGRAM COULD NOT ALLOCATE INITIAL
// MOLECULES") and the status code to the diagnostic log, and the program stops: it never goes
// on with a missing array.
#pragma once

#include <new>
#include <string_view>

#include "common/array.hpp"

// The status code reported for a failed allocation (the run-time library's "insufficient
// virtual memory").
constexpr int kAllocationFailureStatus = 41;

[[noreturn]] void allocation_failure(std::string_view message, int status = kAllocationFailureStatus);

template <typename T, int N, typename... D>
void allocate_or_stop(Array<T, N>& a, std::string_view message, D... dims) {
  try {
    a.allocate(dims...);
  } catch (const std::bad_alloc&) {
    allocation_failure(message);
  }
}

template <typename T, int N, typename... D>
void reallocate_or_stop(Array<T, N>& a, std::string_view message, D... dims) {
  try {
    a.reallocate(dims...);
  } catch (const std::bad_alloc&) {
    allocation_failure(message);
  }
}
