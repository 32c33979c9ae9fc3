// Every demonstration case through every start of KYBO. A short new run of the case's data set
// leaves its restart set; then, each in a copy of the files it left, the run is continued with
// its sample, continued with a new sample, and continued after its cells have been adapted. Each
// start must read the set (its molecule number at restart that of the set), run on until it has
// sampled the flow twice (a fault of the restored records strikes at the first sample) and end
// with status 0, with no NaN or Infinity in the files it writes.
//
// The restart read must also give every record the shape that the new run had: each array of
// each record allocated or not as it was, with the same extents, at the same point of the run
// (the first look at the window's messages after the set was written, before any step of the
// continued run). A gas that rotates without vibrating once came back without its table of
// vibrational modes, which every rotating species reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/records.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/demo_sets.hpp"

namespace {

// What the test's poll sees of a run: it stops the run, as the user's close does, once the run
// has taken `samples_wanted` flowfield samples since its first step, or after `steps_allowed`
// steps.
struct Watch {
  int samples_wanted = 0;
  int steps_allowed = 0;
  int polls = 0;
  int samples = 0;
  int32_t interval_seen = -1;
  std::vector<RecordArrays> shapes_of_set;  // at the first look after the last restart set written
  int32_t nm_of_set = 0;                    // the molecules then: those of the set
  // The shapes that the run's first look must find: the new run's, for a continued run (checked
  // there, before a step that a missing array could end).
  const std::vector<RecordArrays>* expected_shapes = nullptr;
};
Watch g_watch;

std::vector<std::string> shape_differences(const std::vector<RecordArrays>& before,
                                           const std::vector<RecordArrays>& after);

void watching_poll() {
  g_system_poll();
  Watch& w = g_watch;
  if (++w.polls == 1) {
    if (w.expected_shapes)
      for (const std::string& d : shape_differences(*w.expected_shapes, record_array_shapes())) ADD_FAILURE() << d;
    diag_log().set_recording(true);
  }
  if (RUN_STATE.OUTPUT_INTERVAL_COUNT != w.interval_seen) {
    w.interval_seen = RUN_STATE.OUTPUT_INTERVAL_COUNT;
    w.shapes_of_set = record_array_shapes();
    w.nm_of_set = MOLECULES.NM;
  }
  for (const std::string& l : diag_log().recorded()) w.samples += l.rfind(" Flowfield sample", 0) == 0;
  diag_log().clear_recorded();
  if ((w.samples_wanted > 0 && w.samples >= w.samples_wanted) || w.polls > w.steps_allowed)
    stop_program(StopKind::user, "the test's close");
}

std::string shape_text(const ArrayShape& a) {
  if (!a.allocated) return "not allocated";
  std::ostringstream out;
  out << a.element_type << " (";
  for (int k = 0; k < a.rank; ++k) out << (k ? ", " : "") << a.dims[k].lo << ":" << a.dims[k].hi;
  out << ")";
  return out.str();
}

bool same_shape(const ArrayShape& a, const ArrayShape& b) {
  if (a.allocated != b.allocated || a.rank != b.rank) return false;
  if (!a.allocated) return true;
  for (int k = 0; k < a.rank; ++k)
    if (a.dims[k].count() != b.dims[k].count() || (a.dims[k].count() > 0 && a.dims[k].lo != b.dims[k].lo)) return false;
  return true;
}

// Every array whose shape after the restart differs from the new run's, one line each: the record,
// the member's byte offset in it, and the two shapes.
std::vector<std::string> shape_differences(const std::vector<RecordArrays>& before,
                                           const std::vector<RecordArrays>& after) {
  std::vector<std::string> out;
  for (size_t r = 0; r < before.size() && r < after.size(); ++r) {
    const RecordArrays &b = before[r], &a = after[r];
    if (!b.complete || !a.complete || b.arrays.size() != a.arrays.size()) {
      out.push_back(b.record + ": its arrays could not all be listed");
      continue;
    }
    for (size_t k = 0; k < b.arrays.size(); ++k)
      if (!same_shape(b.arrays[k].second, a.arrays[k].second))
        out.push_back(b.record + " + " + std::to_string(b.arrays[k].first) + ": new run " +
                      shape_text(b.arrays[k].second) + ", after the restart " + shape_text(a.arrays[k].second));
  }
  return out;
}

struct Start {
  const char* name;
  const char* script;
};

// Choice 1 with dialog 167 as offered (the sample continued) and with a new sample; choice 2 with
// the preset cell targets.
const Start kStarts[] = {
    {"the sample continued", "dialog 116\nradio 1069\ndialog 167\nauto\n"},
    {"a new sample", "dialog 116\nradio 1069\ndialog 167\nradio 1006\nauto\n"},
    {"the cells adapted", "dialog 116\nradio 1090\nauto\n"},
};

class EveryStart : public KyboSession, public ::testing::WithParamInterface<DemoSet> {
 protected:
  // The program with the test's poll; the exit status.
  int run_watched(const std::string& script, int samples_wanted, int steps_allowed,
                  const std::vector<RecordArrays>* expected_shapes = nullptr) {
    g_watch = Watch{};
    g_watch.samples_wanted = samples_wanted;
    g_watch.steps_allowed = steps_allowed;
    g_watch.expected_shapes = expected_shapes;
    reset_process_state(false);
    kit::load_script_text(script, "test script");
    return run_program([] { return run_main_with_poll(watching_poll); });
  }

  static void copy_files(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directory(to);
    for (const auto& e : std::filesystem::directory_iterator(from))
      if (e.is_regular_file()) std::filesystem::copy_file(e.path(), to / e.path().filename());
  }
};

TEST_P(EveryStart, ContinuesAndAdaptsFromTheRestartSetOfANewRun) {
  const DemoSet& set = GetParam();
  const std::filesystem::path root = dir_.path();
  std::filesystem::create_directory(root / "new");
  std::filesystem::current_path(root / "new");
  write_file("KYBOD.DAT", demo_set_text(set));
  // The data set as it stands, without the editor; three steps.
  ASSERT_EQ(run_watched("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n", 0, 3), 0);
  const Watch made = g_watch;
  ASSERT_GT(made.nm_of_set, 0);
  ASSERT_TRUE(exists("new/KYBOP.RES"));

  for (const Start& start : kStarts) {
    SCOPED_TRACE(start.name);
    const std::filesystem::path here = root / (std::string("start ") + std::to_string(&start - kStarts));
    copy_files(root / "new", here);
    std::filesystem::current_path(here);
    // The first start (the sample continued) must find every record shaped as the new run had it.
    EXPECT_EQ(run_watched(start.script, 2, 2000, &start == kStarts ? &made.shapes_of_set : nullptr), 0);
    const std::vector<std::string> log = text_lines(read_file("DIAG.TXT"));
    const std::string restart_line = FreeFormatLine("NM at restart", made.nm_of_set).lines()[0];
    const auto read = std::find(log.begin(), log.end(), restart_line);
    ASSERT_NE(read, log.end()) << restart_line;
    const auto samples =
        std::count_if(read, log.end(), [](const std::string& l) { return l.rfind(" Flowfield sample", 0) == 0; });
    EXPECT_GE(samples, 2);
    EXPECT_EQ(file_with_a_non_number(), "");
    std::filesystem::current_path(root);
  }
}

INSTANTIATE_TEST_SUITE_P(DemonstrationCases, EveryStart, ::testing::ValuesIn(demo_sets_of_this_build()),
                         [](const ::testing::TestParamInfo<DemoSet>& p) { return demo_set_name(p.param); });

}  // namespace
