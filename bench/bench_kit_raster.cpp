// links: kybo_kit
// The flowfield display draws its 480 x 480 cell raster as one point per raster cell, each in
// its own palette entry, and the run start clears the whole main window. Neither may allocate
// per pixel: the allocation counter below reports the allocations of one whole drawing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "kit/graphics.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc and free underneath).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void set_up_flow_area() {
  kit::reset();
  kit::open_main_window(67, 0, 0, 1020, 715, 0, "bench");
  kit::select_window(0);
  kit::set_area(0.5f, 0.1f, 1.0f, 0.6f);
  kit::set_units(-0.05f, -0.05f, 1.05f, 1.05f);
}

static void BM_CellRaster480(benchmark::State& state) {
  set_up_flow_area();
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    for (int i = 1; i <= 480; ++i) {
      const float x = (i - 0.5f) / 480.0f;
      for (int j = 1; j <= 480; ++j) {
        kit::set_colour(1 + (i + j) % 254);
        kit::draw_point(x, (j - 0.5f) / 480.0f);
      }
    }
    allocations = g_allocations.load() - before;
  }
  state.counters["allocations_per_drawing"] = static_cast<double>(allocations);
  state.SetItemsProcessed(state.iterations() * 480 * 480);
}
BENCHMARK(BM_CellRaster480);

static void BM_ClearMainWindow(benchmark::State& state) {
  set_up_flow_area();
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    kit::clear_window();
    allocations = g_allocations.load() - before;
  }
  state.counters["allocations_per_clear"] = static_cast<double>(allocations);
  state.SetItemsProcessed(state.iterations() * 1020 * 715);
}
BENCHMARK(BM_ClearMainWindow);
