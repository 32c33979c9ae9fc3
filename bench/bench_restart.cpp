// links: kybo_run
// The restart file set of demonstration case 6 after its initial flow (6.6 million molecule
// slots, about 4 million molecules, 266,000 collision cells): the whole staged write with its
// syncs, renames and manifest, in megabytes per second, beside one plain write and sync of as
// many bytes from one buffer (the disk's own speed on this machine) and the CRC-32 of as many.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/crc32.hpp"
#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "core/initial_flow.hpp"
#include "data/demo_cases.hpp"
#include "data/read_data.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "run/restart_writer.hpp"

namespace {

namespace fs = std::filesystem;

// A working directory of the benchmark's own, with case 6 set up in it once.
struct Case6 {
  fs::path dir, old;
  Case6() {
    char tmpl[] = "/tmp/kybo_bench_XXXXXX";
    dir = ::mkdtemp(tmpl);
    old = fs::current_path();
    fs::current_path(dir);
    reset_all_records();
    run_demo_case(6, 0);
    READ_DATA();
    SET_SURFACES();
    SET_DIVISIONS();
    SET_GEOMETRY_CELLS();
    SET_INITIAL_FLOW();
    diag_log().clear_recorded();
  }
  ~Case6() {
    fs::current_path(old);
    fs::remove_all(dir);
  }
};

Case6& case6() {
  static Case6 c;
  return c;
}

int64_t set_bytes() {
  int64_t n = 0;
  for (const auto& e : fs::directory_iterator(fs::current_path()))
    if (e.path().extension() == ".SCR" || e.path().extension() == ".RES") n += static_cast<int64_t>(e.file_size());
  return n;
}

void BM_WriteRestartSet(benchmark::State& state) {
  case6();
  for (auto _ : state)
    if (!WRITE_RESTART(1)) state.SkipWithError("the set was not written");
  const double bytes = static_cast<double>(set_bytes());
  state.counters["MB_per_set"] = bytes / 1e6;
  state.counters["MB_per_s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteRestartSet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same number of bytes in one file, one write and one sync.
void BM_PlainWriteOfAsManyBytes(benchmark::State& state) {
  case6();
  const std::vector<unsigned char> buffer(static_cast<size_t>(set_bytes()), 1);
  for (auto _ : state) {
    std::FILE* f = std::fopen("PLAIN.BIN", "wb");
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    std::fflush(f);
    ::fsync(fileno(f));
    std::fclose(f);
  }
  std::remove("PLAIN.BIN");
  state.counters["MB_per_s"] =
      benchmark::Counter(static_cast<double>(buffer.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainWriteOfAsManyBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The CRC-32 of as many bytes from memory: what the manifest adds to the write, which forms the
// check as the bytes go out.
void BM_Crc32OfAsManyBytes(benchmark::State& state) {
  case6();
  const std::vector<unsigned char> buffer(static_cast<size_t>(set_bytes()), 1);
  for (auto _ : state) benchmark::DoNotOptimize(crc32_update(0, buffer.data(), buffer.size()));
  state.counters["MB_per_s"] =
      benchmark::Counter(static_cast<double>(buffer.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Crc32OfAsManyBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
