// The restart reader: a set written by a run and read back into fresh records gives the same set
// when written again, byte for byte, under every combination of the switches; the log lines of
// the read; and bad sets, each refused with one line naming the file before anything is
// allocated from what the set says about itself.
#include "run/restart_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/memory.hpp"
#include "data/gas_species.hpp"
#include "kit/session.hpp"
#include "run/restart_items.hpp"
#include "run/restart_writer.hpp"
#include "run/time_step_loop.hpp"
#include "tests/core/restart_switches.hpp"
#include "tests/data/case_text.hpp"
#include "tests/run/kybo_session.hpp"

namespace {

namespace fs = std::filesystem;

const char* const kSetNames[] = {"KYBOP.RES",  "PP.SCR",     "PT.SCR",     "PV.SCR",     "IP.SCR",
                                 "IPC.SCR",    "KYBOV4.RES", "KYBOM4.RES", "IR.SCR",     "NCFEL.SCR",
                                 "NCCFEL.SCR", "CS.SCR",     "CCELL.SCR",  "ICCELL.SCR", "KYBOV2.RES"};

std::map<std::string, std::string> set_on_disk() {
  std::map<std::string, std::string> out;
  for (const char* name : kSetNames)
    if (fs::exists(name)) out[name] = read_file(name);
  return out;
}

template <typename T>
void put_at(const std::string& name, int64_t offset, T v) {
  std::string bytes = read_file(name);
  if (offset < 0) offset += static_cast<int64_t>(bytes.size());
  ASSERT_LE(offset + static_cast<int64_t>(sizeof v), static_cast<int64_t>(bytes.size()));
  std::memcpy(bytes.data() + offset, &v, sizeof v);
  write_file(name, bytes);
}

std::string line(const FreeFormatLine& l) { return l.lines().front(); }

// A new run of the small base case, its surface a plate across the whole region, stopped in its
// first time step.
class RestartReader : public KyboSession {
 protected:
  void SetUp() override {
    KyboSession::SetUp();
    write_file("KYBOD.DAT", with(with(kBaseCase, "start", "-20.0, 0.0 start"), "end", "20.0, 0.0 end"));
    ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kCloseAtLoop), 0) << file("DIAG.TXT");
  }

  // Every record back to a fresh process's state, then the read, with the log recorded.
  static void read_into_fresh_records(const RestartReadFault& fault = {}) {
    reset_process_state(false);
    kit::load_script_text("message 1\n", "test script");
    diag_log().set_recording(true);
    diag_log().clear_recorded();
    READ_RESTART(fault);
  }
  static const std::vector<std::string>& log() { return diag_log().recorded(); }
};

// Write, read into fresh records, write again: the same bytes in every file, over vibration x
// radial weighting x indexing. The molecule slots beyond NM carry values of their own, so the
// whole capacity must come back, not only the molecules in use.
TEST_F(RestartReader, ARoundTripGivesTheSameSetForEveryCombination) {
  const fs::path top = fs::current_path();
  Molecules& m = MOLECULES;
  ASSERT_LT(m.NM, m.MNM);
  m.PP(1, m.MNM) = 7.5f;
  m.PT(m.MNM) = 3.25e-4;
  m.IP(1, m.MNM) = 1;
  RUN_STATE.TIME = 1.25e-3;
  for (int combo = 0; combo < 8; ++combo) {
    const bool vib = combo & 1, rw = combo & 2, ci = combo & 4;
    SCOPED_TRACE(std::string(vib ? "vibration" : "no vibration") + (rw ? ", radial weighting" : "") +
                 (ci ? ", continuous indexing" : ""));
    restart_switches::set_switches(vib, rw, ci);

    const fs::path dir = top / ("combo" + std::to_string(combo));
    fs::create_directory(dir);
    fs::current_path(dir);
    ASSERT_TRUE(write_restart_set());
    const auto written = set_on_disk();
    read_into_fresh_records();
    // The delay buffer's partner is not in the set: it comes back zero.
    if (rw) {
      EXPECT_EQ(MOLECULES.BUFFER_IPC.extent(2), 7);
    }
    ASSERT_TRUE(write_restart_set());
    const auto again = set_on_disk();
    fs::current_path(top);
    EXPECT_EQ(again.size(), written.size());
    for (const auto& [name, bytes] : written) EXPECT_TRUE(again.at(name) == bytes) << name << " differs";
    // The records now hold the run as read: the next combination builds on them.
  }
}

// K steps of the core phases (entry, move, indexing, collisions, sample), as the loop takes them.
void core_steps(int k) {
  const TimeStepPhases p = system_phases();
  RUN_STATE.NEAREST_NEIGHBOR_ACTIVE =
      subcell_switch(DATA_SET.NEAREST_NEIGHBOR_OPTION, DATA_SET.FLOW_GEOMETRY, DATA_SET.RADIAL_WEIGHTING);
  for (int i = 0; i < k; ++i) {
    RUN_STATE.TIME += static_cast<double>(RUN_STATE.DTM);
    p.enter();
    p.move();
    if (DATA_SET.CONTINUOUS_INDEXING == 0) p.index();
    p.collide();
    p.sample();
  }
}

// A run restored from its set goes on as the writing run does: K steps of each, from the same
// state of the random generator, end in identical sets. Whatever the reader left out of the
// state would show here.
TEST_F(RestartReader, ARestoredRunGoesOnAsTheWritingRun) {
  const fs::path top = fs::current_path();
  constexpr int kSteps = 5;
  fs::create_directory("saved");
  fs::create_directory("writer");
  fs::create_directory("restored");
  fs::current_path(top / "saved");
  ASSERT_TRUE(write_restart_set());
  const RandomState generator = g_random_state;
  core_steps(kSteps);
  fs::current_path(top / "writer");
  ASSERT_TRUE(write_restart_set());
  const auto by_writer = set_on_disk();
  ASSERT_GT(MOLECULES.NM, 0);
  ASSERT_NE(by_writer.at("PP.SCR"), read_file(top / "saved" / "PP.SCR")) << "the steps moved nothing";

  fs::current_path(top / "saved");
  read_into_fresh_records();
  g_random_state = generator;
  core_steps(kSteps);
  fs::current_path(top / "restored");
  ASSERT_TRUE(write_restart_set());
  const auto by_restored = set_on_disk();
  fs::current_path(top);
  ASSERT_EQ(by_restored.size(), by_writer.size());
  for (const auto& [name, bytes] : by_writer) EXPECT_TRUE(by_restored.at(name) == bytes) << name << " differs";
}

// The log of a good read: the molecule count once the molecules are in, then the cells whose
// mcs/mfp ratio is strictly above 4; a molecule output file is not continued; extra bytes at the
// end of a raw file and stale files that the header does not call for are ignored.
TEST_F(RestartReader, LogLinesAndWhatTheReadLeavesAside) {
  ASSERT_GE(CELLS.NCELLS, 3);
  SAMPLES.CELL_PROPS.fill(1.0f);
  SAMPLES.CELL_PROPS(16, 1) = 4.0f;
  SAMPLES.CELL_PROPS(16, 2) = std::nextafter(4.0f, 5.0f);
  SAMPLES.CELL_PROPS(16, 3) = NAN;
  SAMPLES.CELL_PROPS(16, CELLS.NCELLS) = 9.5f;
  MOLECULES.MOF_ACTIVE = 1;
  const int32_t nm = MOLECULES.NM;
  ASSERT_EQ(GAS_SPECIES.MAX_VIB_MODES, 0);
  ASSERT_EQ(DATA_SET.CONTINUOUS_INDEXING, 0);
  ASSERT_TRUE(write_restart_set());
  // A set as written before the manifest, which would refuse the lengthened file.
  fs::remove(kRestartManifest);
  write_file("PP.SCR", read_file("PP.SCR") + "extra bytes");
  write_file("KYBOV4.RES", "stale");
  write_file("IR.SCR", "stale");

  read_into_fresh_records();
  const std::vector<std::string> expected = {
      line(FreeFormatLine("NM at restart", nm)),
      line(FreeFormatLine("mcs/mfp in cell", int32_t{2}, " is", std::nextafter(4.0f, 5.0f))),
      line(FreeFormatLine("mcs/mfp in cell", CELLS.NCELLS, " is", 9.5f)),
  };
  EXPECT_EQ(log(), expected);
  EXPECT_EQ(MOLECULES.NM, nm);
  EXPECT_EQ(MOLECULES.MOF_ACTIVE, 0);
  // Normal indexing: IR has its saved length and nothing from the disk.
  EXPECT_EQ(MOLECULES.IR.extent(1), MOLECULES.IR_LENGTH);
  EXPECT_EQ(CELLS.IRCELL.extent(1), 1);
}

// Items 10 and 34 both give the sampling cell capacity; the later one stands.
TEST_F(RestartReader, TheLaterCapacityItemStands) {
  ASSERT_TRUE(write_restart_set());
  fs::remove(kRestartManifest);  // a set as written before the manifest, whose header is changed
  const int32_t capacity = CELLS.SAMPLING_CELL_CAPACITY;
  put_at<int32_t>("KYBOP.RES", 4 + 4 * 9, capacity + 5);
  read_into_fresh_records();
  EXPECT_EQ(CELLS.SAMPLING_CELL_CAPACITY, capacity);
}

// An allocation that fails writes its one line with its status and stops; the text of the group
// without vibration and with radial weighting has two blanks after PROGRAM.
TEST_F(RestartReader, AFailedAllocationWritesOneLine) {
  const fs::path top = fs::current_path();
  fs::create_directory("plain");
  fs::create_directory("weighted");
  fs::current_path(top / "plain");
  ASSERT_TRUE(write_restart_set());
  restart_switches::add_radial_weighting();
  fs::current_path(top / "weighted");
  ASSERT_TRUE(write_restart_set());

  EXPECT_THROW(read_into_fresh_records({.failing_allocation = 40}), ProgramStop);
  EXPECT_EQ(log(), std::vector<std::string>{line(FreeFormatLine("PROGRAM  COULD NOT ALLOCATE RESTART VARIABLES",
                                                                int32_t{kAllocationFailureStatus}))});
  fs::current_path(top / "plain");
  EXPECT_THROW(read_into_fresh_records({.failing_allocation = 5}), ProgramStop);
  EXPECT_EQ(log(), std::vector<std::string>{line(FreeFormatLine("PROGRAM COULD NOT ALLOCATE RESTART VARIABLES",
                                                                int32_t{kAllocationFailureStatus}))});
  fs::current_path(top);
}

// Bad sets. Each stops with exit 1 after one line naming the file (and the item or the sizes
// where they apply); nothing on disk is created or changed, and a set refused by its header or
// its framing leaves every array unallocated. A missing KYBOP.RES is not created.
TEST_F(RestartReader, BadSetsAreRefusedBeforeAnythingIsAllocated) {
  ASSERT_TRUE(write_restart_set());
  // A set as written before the manifest: the header and framing checks alone (the manifest,
  // checked first, is tested with the damaged sets of restart_damage_test.cpp).
  fs::remove(kRestartManifest);
  const auto good = set_on_disk();
  const int32_t mnm = MOLECULES.MNM, ccc = CELLS.COLLISION_CELL_CAPACITY;
  const std::string pp_short = line(FreeFormatLine("PP.SCR ERROR", 8 * mnm, 8 * mnm - 1));
  const std::string iccell_missing = line(FreeFormatLine("ICCELL.SCR ERROR", 16 * ccc, int32_t{-1}));
  struct Case {
    const char* what;
    void (*spoil)();
    std::string expect;  // text of the one line (the whole line where it is given exactly)
    bool exact = false;
  };
  const Case cases[] = {
      {"KYBOP.RES missing", [] { fs::remove("KYBOP.RES"); }, "KYBOP.RES IS MISSING"},
      {"KYBOP.RES 159 bytes", [] { write_file("KYBOP.RES", read_file("KYBOP.RES").substr(0, 159)); },
       "KYBOP.RES HOLDS"},
      {"KYBOP.RES count 151", [] { put_at<int32_t>("KYBOP.RES", 0, 151); }, "KYBOP.RES COUNTS"},
      {"KYBOP.RES trailing count 151", [] { put_at<int32_t>("KYBOP.RES", -4, 151); }, "KYBOP.RES COUNTS"},
      {"a negative extent", [] { put_at<int32_t>("KYBOP.RES", 4 + 4 * 4, -1); }, "ITEM NUM_LINES IS"},
      {"PV_DIM 5", [] { put_at<int32_t>("KYBOP.RES", 4 + 4 * 13, 5); }, "ITEM PV_DIM IS"},
      {"CONTINUOUS_INDEXING 2", [] { put_at<int32_t>("KYBOP.RES", 4 + 4 * 34, 2); }, "ITEM CONTINUOUS_INDEXING IS"},
      {"DIM_REACTIONS 0", [] { put_at<int32_t>("KYBOP.RES", 4 + 4 * 25, 0); }, "ITEM DIM_REACTIONS IS"},
      {"IR_LENGTH near 2^31 with normal indexing", [] { put_at<int32_t>("KYBOP.RES", 4 + 4 * 16, 2147483000); },
       "ITEM IR_LENGTH IS"},
      {"MNM near 2^31", [] { put_at<int32_t>("KYBOP.RES", 4 + 4 * 12, 2147483000); }, "PP.SCR ITEM PP GIVES"},
      {"extents whose product overflows 64 bits",
       [] {
         for (int item : {7, 8, 32, 33}) put_at<int32_t>("KYBOP.RES", 4 + 4 * (item - 1), 2147483000);
       },
       "NCFEL.SCR ITEM NCFEL GIVES"},
      {"KYBOV2.RES 4 bytes short",
       [] {
         const std::string b = read_file("KYBOV2.RES");
         write_file("KYBOV2.RES", b.substr(0, b.size() - 4));
       },
       "KYBOV2.RES HOLDS"},
      {"KYBOM4.RES with a wrong trailing count", [] { put_at<int32_t>("KYBOM4.RES", -4, 12); }, "KYBOM4.RES COUNTS"},
      {"KYBOM4.RES missing", [] { fs::remove("KYBOM4.RES"); }, "KYBOM4.RES IS MISSING"},
      {"PP.SCR one byte short",
       [] {
         const std::string b = read_file("PP.SCR");
         write_file("PP.SCR", b.substr(0, b.size() - 1));
       },
       pp_short, true},
      {"ICCELL.SCR missing", [] { fs::remove("ICCELL.SCR"); }, iccell_missing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, bytes] : good) write_file(name, bytes);
    c.spoil();
    const auto spoiled = set_on_disk();
    try {
      read_into_fresh_records();
      ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.exit_status(), 1);
    }
    ASSERT_EQ(log().size(), 1u);
    if (c.exact)
      EXPECT_EQ(log()[0], c.expect);
    else
      EXPECT_NE(log()[0].find(c.expect), std::string::npos) << log()[0];
    EXPECT_EQ(set_on_disk(), spoiled);
    // Only a missing header is told to the user in a message box (the script's one answer).
    EXPECT_EQ(kit::script_used_up(), std::string(c.what) == "KYBOP.RES missing");
    EXPECT_FALSE(MOLECULES.PP.allocated());
    EXPECT_FALSE(CELLS.CCELL.allocated());
    EXPECT_FALSE(SAMPLES.CS.allocated());
  }
}

// A wrong check integer: the molecule count, the text and the value read; no listing follows.
TEST_F(RestartReader, AWrongCheckIntegerStopsTheRead) {
  SAMPLES.CELL_PROPS(16, 1) = 9.0f;
  ASSERT_TRUE(write_restart_set());
  fs::remove(kRestartManifest);  // a set as written before the manifest
  const int32_t nm = MOLECULES.NM;
  put_at<int32_t>("KYBOV2.RES", -8, 1234566);
  EXPECT_THROW(read_into_fresh_records(), ProgramStop);
  const std::vector<std::string> expected = {
      line(FreeFormatLine("NM at restart", nm)),
      line(FreeFormatLine(nm, " Molecules, Check integer", int32_t{1234566})),
  };
  EXPECT_EQ(log(), expected);
}

}  // namespace
