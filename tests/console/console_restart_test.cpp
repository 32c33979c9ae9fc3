// The console program's restart set: its layout byte by byte, its variants, a round trip that
// gives the same bytes again, a restored run that goes on as the writing run, the staged write
// that leaves the previous set whole, and bad sets, each refused with one line naming the file
// before anything is created or allocated.
#include "console/console_restart.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/memory.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "console/console_restart_items.hpp"
#include "core/collision_step.hpp"
#include "core/entry.hpp"
#include "core/molecule_index.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "core/sampling.hpp"
#include "data/case_records.hpp"
#include "geometry/geometry.hpp"
#include "run/restart_writer.hpp"
#include "tests/core/restart_switches.hpp"
#include "tests/core/stream_box.hpp"
#include "tests/support/program_variant.hpp"

namespace {

namespace fs = std::filesystem;

const char* const kSetNames[] = {"PARAMETERS.SCR", "KYBOM1.RES", "KYBOM2.RES", "KYBOM3.RES", "KYBOM6.RES",
                                 "LOG.SCR",        "KYBOM4.RES", "KYBOM5.RES", "GEOM.SCR",   "KYBOV2.RES"};

std::map<std::string, std::string> set_on_disk() {
  std::map<std::string, std::string> out;
  for (const char* name : kSetNames)
    if (fs::exists(name)) out[name] = read_file(name);
  return out;
}

std::vector<std::string> directory() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

template <typename T>
T value_at(const std::string& bytes, size_t offset) {
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

template <typename T>
void put_at(const std::string& name, int64_t offset, T v) {
  std::string bytes = read_file(name);
  if (offset < 0) offset += static_cast<int64_t>(bytes.size());
  ASSERT_LE(offset + static_cast<int64_t>(sizeof v), static_cast<int64_t>(bytes.size()));
  std::memcpy(bytes.data() + offset, &v, sizeof v);
  write_file(name, bytes);
}

// The item of a file of the set at which two versions of it first differ, for the message.
std::string first_difference(const std::string& name, const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const RestartHeader h = restart_header_from_records();
  int64_t offset = 0;
  for (const RestartItem& item : console_restart_file(name.c_str()).items) {
    offset += item.byte_count(h);
    if (static_cast<int64_t>(at) < offset) return name + " differs in " + item.name;
  }
  return name + " differs in length";
}

const std::vector<std::string>& log() { return diag_log().recorded(); }

// Every record back to a fresh process's state, then the read, with the log recorded.
void read_into_fresh_records(const ConsoleRestartFault& fault = {}) {
  reset_all_records();
  set_console_program(true);
  diag_log().set_recording(true);
  diag_log().clear_recorded();
  READ_CONSOLE_RESTART(fault);
}

bool set_written(const ConsoleRestartFault& fault = {}) {
  diag_log().set_recording(true);
  diag_log().clear_recorded();
  return WRITE_CONSOLE_RESTART(0, fault);
}

// K steps of the core phases (entry, move, indexing, collisions, sample), as the loop takes them.
void core_steps(int k) {
  RUN_STATE.NEAREST_NEIGHBOR_ACTIVE = 1;
  for (int i = 0; i < k; ++i) {
    RUN_STATE.TIME += static_cast<double>(RUN_STATE.DTM);
    MOLECULES_ENTER();
    MOVE_MOLECULES();
    if (DATA_SET.CONTINUOUS_INDEXING == 0) INDEX_ALL();
    COLLISIONS();
    SAMPLE_FLOW();
  }
}

// A new run of the data set reader's small case (argon stream past a plate across the region),
// set up through the shared routines as the console program sets one up.
class ConsoleRestart : public ::testing::Test {
 protected:
  void SetUp() override {
    set_up_stream_box(with(with(kBaseCase, "start", "-20.0, 0.0 start"), "end", "20.0, 0.0 end"), /*ipc_dim=*/1);
    ASSERT_GT(MOLECULES.NM, 0);
    ASSERT_LT(MOLECULES.NM, MOLECULES.MNM);
    ASSERT_GT(GEOMETRY.NUM_LINES, 0);
  }
  void TearDown() override {
    diag_log().set_recording(false);
    set_console_program(false);
  }
  TempWorkDir dir_;
};

// The fixed places of the layout, and the sizes the header implies, in the case as set up with
// values of its own in the items whose place is fixed.
TEST_F(ConsoleRestart, LayoutOfTheFilesByteByByte) {
  RUN_STATE.COMPUTE_TIME_TOTAL = 0x0102030405060708;
  RUN_STATE.TIME = 1.25e-3;
  SAMPLES.REACTION_COUNT(1) = 17.0;
  ASSERT_TRUE(set_written());
  const auto set = set_on_disk();
  const Molecules& m = MOLECULES;
  const int64_t mnm = m.MNM, nl = GEOMETRY.NUM_LINES, ns = GAS_SPECIES.NUM_SPECIES;
  const int64_t scc = CELLS.SAMPLING_CELL_CAPACITY, nsurf = SURFACE_DATA.NUM_SURFACES;
  const int64_t msl = RUN_STATE.MAX_SURFACE_LINES, dr = REACTION_TABLES.DIM_REACTIONS;
  const int64_t dsr = REACTION_TABLES.DIM_SURFACE_REACTIONS;
  const Geometry& g = GEOMETRY;
  const int64_t elements =
      int64_t{g.NUM_Y_DIVISIONS} * g.NUM_X_DIVISIONS * g.ELEMENTS_PER_DIVISION_Y * g.ELEMENTS_PER_DIVISION_X;

  EXPECT_EQ(set.count("KYBOM5.RES"), 0u) << "normal indexing writes no KYBOM5.RES";
  const std::string& p = set.at("PARAMETERS.SCR");
  ASSERT_EQ(p.size(), 148u);
  EXPECT_EQ(value_at<int32_t>(p, 8), GAS_SPECIES.NUM_SPECIES);
  EXPECT_EQ(value_at<int32_t>(p, 48), m.MNM);
  EXPECT_EQ(value_at<int32_t>(p, 96), GAS_SPECIES.MAX_VIB_MODES);
  EXPECT_EQ(value_at<int32_t>(p, 144), SURFACE_DATA.NUM_SOLID_GROUPS);
  EXPECT_EQ(set.at("KYBOM1.RES").size(), static_cast<size_t>(16 * mnm));
  EXPECT_EQ(set.at("KYBOM2.RES").size(), static_cast<size_t>(4 * m.PV_DIM * mnm));

  const std::string& log_scr = set.at("LOG.SCR");
  EXPECT_EQ(value_at<int32_t>(log_scr, 0), m.NM);
  EXPECT_EQ(value_at<int64_t>(log_scr, 4), 0x0102030405060708);
  EXPECT_EQ(value_at<double>(log_scr, 28), 1.25e-3);
  EXPECT_EQ(value_at<double>(log_scr, 68), 17.0);
  EXPECT_EQ(log_scr.size(), static_cast<size_t>(68 + 8 * dr + 8 * dsr + 1600 + 52 * nl + 96 * scc + 48 * scc * ns +
                                                4 * (33 + ns) * nsurf * msl + 64 * nsurf + 52));

  const std::string& geom = set.at("GEOM.SCR");
  EXPECT_EQ(value_at<int32_t>(geom, 44), CELLS.NCFEL(1, 1, 1, 1));
  EXPECT_EQ(value_at<int32_t>(geom, 44 + 4 * elements), CELLS.NCCFEL(1, 1, 1, 1));
  EXPECT_EQ(geom.size(), static_cast<size_t>(44 + 8 * elements + 8 * nsurf + 4));

  for (const char* name : {"LOG.SCR", "GEOM.SCR", "KYBOV2.RES"})
    EXPECT_EQ(set.at(name).substr(set.at(name).size() - 4), std::string("\x87\xD6\x12\x00", 4)) << name;

  // A molecule output file being built is saved as such, and not continued by the read.
  MOLECULES.MOF_ACTIVE = 1;
  ASSERT_TRUE(set_written());
  EXPECT_EQ(value_at<int32_t>(read_file("KYBOV2.RES"), 4 * nsurf + 8), 1);
  read_into_fresh_records();
  EXPECT_EQ(MOLECULES.MOF_ACTIVE, 0);
  EXPECT_EQ(RUN_STATE.COMPUTE_TIME_TOTAL, 0x0102030405060708);
}

// Over vibration x radial weighting x indexing: KYBOM4.RES in its four variants, KYBOV2.RES in
// its two, FLAG 0 and 1 alike, and write -> fresh records -> read -> write gives the same bytes.
// The molecule slots beyond NM hold values of their own: the whole capacity must come back.
TEST_F(ConsoleRestart, VariantsAndARoundTripGiveTheSameBytes) {
  const fs::path top = fs::current_path();
  Molecules& m = MOLECULES;
  m.PP(1, m.MNM) = 7.5f;
  m.PT(m.MNM) = 3.25e-4;
  m.IP(1, m.MNM) = 1;
  SAMPLES.SURFACE_FORCE_SAMPLE(2, 1, 2) = 4.5;
  std::map<bool, std::string> kybov2_by_vibration;
  for (int combo = 0; combo < 8; ++combo) {
    const bool vib = combo & 1, rw = combo & 2, ci = combo & 4;
    SCOPED_TRACE(std::string(vib ? "vibration" : "no vibration") + (rw ? ", radial weighting" : "") +
                 (ci ? ", continuous indexing" : ""));
    restart_switches::set_switches(vib, rw, ci);

    const fs::path dir = top / ("combo" + std::to_string(combo));
    fs::create_directory(dir);
    fs::current_path(dir);
    ASSERT_TRUE(set_written());
    const auto written = set_on_disk();
    ASSERT_TRUE(WRITE_CONSOLE_RESTART(1));
    EXPECT_TRUE(set_on_disk() == written) << "FLAG 1 writes other bytes than FLAG 0";
    EXPECT_EQ(written.count("KYBOM5.RES"), ci ? 1u : 0u);

    // KYBOM4.RES: IPS, VIB_LEVEL with vibration, ISCH, then with radial weighting the buffer
    // (its vibrational levels empty without vibration) and NMB.
    const int64_t mvm = vib ? 2 : 0, dbc = m.DELAY_BUFFER_CAPACITY;
    const int64_t buffer =
        rw ? 8 * dbc + 4 * m.PV_DIM * dbc + mvm * dbc + 8 * dbc + 4 * dbc + 4 * m.IP_DIM * dbc + 4 : 0;
    EXPECT_EQ(written.at("KYBOM4.RES").size(),
              static_cast<size_t>(12 * RUN_STATE.IPS_SIZE + mvm * m.MNM + 8 * RUN_STATE.ISCH_SIZE + buffer));
    if (!rw && !ci) kybov2_by_vibration[vib] = written.at("KYBOV2.RES");

    read_into_fresh_records();
    EXPECT_EQ(GEOMETRY.ICHECK.size(), static_cast<size_t>(4 * GEOMETRY.MNSEG));
    if (rw) {
      EXPECT_EQ(m.BUFFER_IPC.extent(2), 7);
      EXPECT_TRUE(std::all_of(m.BUFFER_IPC.data(), m.BUFFER_IPC.data() + m.BUFFER_IPC.size(),
                              [](int32_t v) { return v == 0; }));
    }
    ASSERT_TRUE(set_written());
    const auto again = set_on_disk();
    fs::current_path(top);
    EXPECT_EQ(again.size(), written.size());
    for (const auto& [name, bytes] : written)
      EXPECT_TRUE(again.at(name) == bytes) << first_difference(name, bytes, again.at(name));
    // The records now hold the run as read: the next combination builds on them.
  }

  // Without vibration KYBOV2.RES lacks items 97 to 99 and CS has 2 rows fewer; its last 56 items
  // are the same bytes.
  const std::string &with_vib = kybov2_by_vibration.at(true), &without = kybov2_by_vibration.at(false);
  const int64_t ns = GAS_SPECIES.NUM_SPECIES, scc = CELLS.SAMPLING_CELL_CAPACITY;
  EXPECT_EQ(static_cast<int64_t>(with_vib.size() - without.size()),
            8 * 2 * scc * ns + 4 * ns + 4 * 2 * ns + 8 * 2 * ns);
  const ConsoleFile& v2 = console_restart_file("KYBOV2.RES");
  RestartHeader h = restart_header_from_records();
  int64_t tail = 0;
  for (size_t k = v2.items.size() - 56; k < v2.items.size(); ++k) tail += v2.items[k].byte_count(h);
  EXPECT_EQ(std::string(v2.items[v2.items.size() - 56].name), "NUM_THIRD_BODY_TABLES");
  EXPECT_TRUE(with_vib.substr(with_vib.size() - tail) == without.substr(without.size() - tail));
}

// A run restored from its set goes on as the writing run does: K steps of each, from the same
// state of the generator and with the delay buffer's partners zero in both, end in identical
// sets. Whatever the set left out of the state would show here.
TEST_F(ConsoleRestart, ARestoredRunGoesOnAsTheWritingRun) {
  const fs::path top = fs::current_path();
  constexpr int kSteps = 5;
  for (const char* d : {"saved", "writer", "restored"}) fs::create_directory(d);
  for (bool rw : {false, true}) {
    SCOPED_TRACE(rw ? "radial weighting" : "plane");
    if (rw) restart_switches::add_radial_weighting();
    fs::current_path(top / "saved");
    ASSERT_TRUE(set_written());
    const RandomState generator = g_random_state;
    MOLECULES.BUFFER_IPC.zero();
    core_steps(kSteps);
    fs::current_path(top / "writer");
    ASSERT_TRUE(set_written());
    const auto by_writer = set_on_disk();
    ASSERT_NE(by_writer.at("KYBOM1.RES"), read_file(top / "saved" / "KYBOM1.RES")) << "the steps moved nothing";

    fs::current_path(top / "saved");
    read_into_fresh_records();
    g_random_state = generator;
    core_steps(kSteps);
    fs::current_path(top / "restored");
    ASSERT_TRUE(set_written());
    const auto by_restored = set_on_disk();
    fs::current_path(top);
    ASSERT_EQ(by_restored.size(), by_writer.size());
    for (const auto& [name, bytes] : by_writer)
      EXPECT_TRUE(by_restored.at(name) == bytes) << first_difference(name, bytes, by_restored.at(name));
  }
}

// A write that fails at its fifth file (KYBOM6.RES), or at a member whose size is not the one
// the header implies (which the reader could not read back), reports failure with its lines,
// leaves no temporary file and the previous set whole, which reads back and writes the same
// bytes. With normal indexing an old KYBOM5.RES stays as it was.
TEST_F(ConsoleRestart, AFailedWriteLeavesThePreviousSetWhole) {
  write_file("KYBOM5.RES", "an earlier run's list");
  ASSERT_TRUE(set_written());
  const auto previous = set_on_disk();
  const auto files = directory();
  EXPECT_EQ(previous.at("KYBOM5.RES"), "an earlier run's list");

  RUN_STATE.TIME += 1.0;
  MOLECULES.PP(1, 1) += 1.0f;
  EXPECT_FALSE(set_written({.failing_file = 5}));
  EXPECT_EQ(log(), std::vector<std::string>{FreeFormatLine("KYBOM6.RES", " RESTART FILE NOT WRITTEN").lines().front()});
  EXPECT_EQ(directory(), files) << "a temporary file is left";
  EXPECT_TRUE(set_on_disk() == previous);

  Array1<float> vmp;
  vmp.assign_copy(GAS_SPECIES.VMP);
  GAS_SPECIES.VMP.allocate(GAS_SPECIES.NUM_SPECIES + 1);
  EXPECT_FALSE(set_written());
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  EXPECT_EQ(log(), (std::vector<std::string>{
                       FreeFormatLine("KYBOV2.RES", " ITEM ", "VMP", " HOLDS", 4 * (ns + 1), "BYTES, HEADER", 4 * ns)
                           .lines()
                           .front(),
                       FreeFormatLine("KYBOV2.RES", " RESTART FILE NOT WRITTEN").lines().front()}));
  EXPECT_EQ(directory(), files) << "a temporary file is left";
  EXPECT_TRUE(set_on_disk() == previous);
  GAS_SPECIES.VMP.assign_copy(vmp);

  read_into_fresh_records();
  ASSERT_TRUE(set_written());
  EXPECT_TRUE(set_on_disk() == previous);
}

// Bad sets. Each stops with exit 1 after its line naming the file; nothing is created on disk and
// nothing is allocated. A missing PARAMETERS.SCR is not created.
TEST_F(ConsoleRestart, BadSetsAreRefusedBeforeAnythingIsAllocated) {
  const fs::path top = fs::current_path();
  ASSERT_TRUE(set_written());
  // A set as written before the manifest: the header, size and check word checks alone (the
  // manifest, checked first, is tested with the damaged sets of console_restart_damage_test.cpp).
  fs::remove(kConsoleRestartManifest);
  const auto good = set_on_disk();
  // KYBO's own KYBOM4.RES and KYBOV2.RES of the same run, which share the names.
  fs::create_directory("kybo");
  fs::current_path(top / "kybo");
  ASSERT_TRUE(write_restart_set());
  const std::string kybo_m4 = read_file("KYBOM4.RES"), kybo_v2 = read_file("KYBOV2.RES");
  fs::current_path(top);
  fs::remove_all("kybo");
  const int32_t nm = MOLECULES.NM;

  auto truncated = [](const char* name, int64_t by) {
    return [name, by] {
      std::string b = read_file(name);
      write_file(name, by < 0 ? b.substr(0, b.size() + by) : b + std::string(by, '\0'));
    };
  };
  auto size_line = [&](const char* name, int64_t by) {
    const int64_t n = static_cast<int64_t>(good.at(name).size());
    return FreeFormatLine(name, " HOLDS", static_cast<int32_t>(n + by), "BYTES, THE HEADER GIVES",
                          static_cast<int32_t>(n))
        .lines()
        .front();
  };
  struct Case {
    std::string what;
    std::function<void()> damage;
    std::vector<std::string> lines;  // the log's lines, each a start of the line
  };
  std::vector<Case> cases = {
      {"no set at all",
       [] { fs::remove("PARAMETERS.SCR"); },
       {" PARAMETERS.SCR IS MISSING: THERE IS NO RUN TO CONTINUE"}},
      {"a header of 147 bytes",
       truncated("PARAMETERS.SCR", -1),
       {" PARAMETERS.SCR HOLDS         147 BYTES, NOT         148"}},
      {"a negative count",
       [] { put_at<int32_t>("PARAMETERS.SCR", 8, -1); },
       {" PARAMETERS.SCR ITEM NUM_SPECIES OUT OF RANGE:          -1"}},
      {"PV_DIM 7",
       [] { put_at<int32_t>("PARAMETERS.SCR", 52, 7); },
       {" PARAMETERS.SCR ITEM PV_DIM OUT OF RANGE:           7"}},
      {"MAX_VIB_MODES -1",
       [] { put_at<int32_t>("PARAMETERS.SCR", 96, -1); },
       {" PARAMETERS.SCR ITEM MAX_VIB_MODES OUT OF RANGE:          -1"}},
      {"MNM near 2^31", [] { put_at<int32_t>("PARAMETERS.SCR", 48, 0x7ffffff0); }, {" KYBOM1.RES HOLDS"}},
      {"a wrong check word in LOG.SCR alone",
       [] { put_at<int32_t>("LOG.SCR", -4, 1234568); },
       {" RESTART FILE LOG.SCR DOES NOT END IN ITS CHECK INTEGER",
        FreeFormatLine(nm, " Molecules, Check integer", int32_t{1234568}).lines().front()}},
      {"a wrong check word in GEOM.SCR alone",
       [] { put_at<int32_t>("GEOM.SCR", -4, 0); },
       {" RESTART FILE GEOM.SCR DOES NOT END IN ITS CHECK INTEGER",
        FreeFormatLine(nm, " Molecules, Check integer", int32_t{0}).lines().front()}},
      {"KYBO's KYBOM4.RES", [&] { write_file("KYBOM4.RES", kybo_m4); }, {" KYBOM4.RES HOLDS"}},
      {"KYBO's KYBOV2.RES", [&] { write_file("KYBOV2.RES", kybo_v2); }, {" KYBOV2.RES HOLDS"}},
  };
  for (const char* name :
       {"KYBOM1.RES", "KYBOM2.RES", "KYBOM3.RES", "KYBOM6.RES", "LOG.SCR", "KYBOM4.RES", "GEOM.SCR", "KYBOV2.RES"})
    for (int64_t by : {-1, 1})
      cases.push_back({std::string(name) + (by < 0 ? " one byte short" : " one byte long"),
                       truncated(name, by),
                       {size_line(name, by)}});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, bytes] : good) write_file(name, bytes);
    c.damage();
    const auto files = directory();
    try {
      read_into_fresh_records();
      ADD_FAILURE() << "the set was read";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.exit_status(), 1);
    }
    ASSERT_EQ(log().size(), c.lines.size());
    for (size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(log()[k].rfind(c.lines[k], 0), 0u) << log()[k];
    EXPECT_EQ(directory(), files);
    EXPECT_FALSE(MOLECULES.PP.allocated());
    EXPECT_FALSE(GAS_SPECIES.SPECIES_PROPS.allocated());
    EXPECT_FALSE(CELLS.IRCELL.allocated());
  }
}

// A failed allocation writes one line, with two blanks after PROGRAM for radial weighting
// without vibration, and stops; IRCELL, allocated after the group of 86 arrays (93 with radial
// weighting), has its own line.
TEST_F(ConsoleRestart, AFailedAllocationWritesOneLine) {
  const fs::path top = fs::current_path();
  for (const char* d : {"plain", "weighted"}) fs::create_directory(d);
  fs::current_path(top / "plain");
  ASSERT_TRUE(set_written());
  restart_switches::add_radial_weighting();
  fs::current_path(top / "weighted");
  ASSERT_TRUE(set_written());

  struct Case {
    const char* dir;
    int failing;
    const char* text;
  };
  const Case cases[] = {
      {"weighted", 40, "PROGRAM  COULD NOT ALLOCATE RESTART VARIABLES"},
      {"plain", 5, "PROGRAM COULD NOT ALLOCATE RESTART VARIABLES"},
      {"plain", 86, "PROGRAM COULD NOT ALLOCATE RESTART VARIABLES"},
      {"plain", 87, "PROGRAM COULD NOT ALLOCATE IRCELL"},
      {"weighted", 93, "PROGRAM  COULD NOT ALLOCATE RESTART VARIABLES"},
      {"weighted", 94, "PROGRAM COULD NOT ALLOCATE IRCELL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    fs::current_path(top / c.dir);
    EXPECT_THROW(read_into_fresh_records({.failing_allocation = c.failing}), ProgramStop);
    EXPECT_EQ(log(),
              std::vector<std::string>{FreeFormatLine(c.text, int32_t{kAllocationFailureStatus}).lines().front()});
  }
  fs::current_path(top);
}

}  // namespace
