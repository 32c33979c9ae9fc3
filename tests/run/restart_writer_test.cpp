// The restart writer: the header's layout, the sizes of the raw array files and which files a
// run writes, the record files' layouts read from both ends, identical sets from identical
// states, and the staged write that keeps the previous set whole when any file fails.
#include "run/restart_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/restart_manifest.hpp"
#include "data/gas_species.hpp"
#include "data/surface_data.hpp"
#include "run/restart_items.hpp"
#include "tests/core/restart_switches.hpp"
#include "tests/data/case_text.hpp"
#include "tests/run/kybo_session.hpp"

namespace {

namespace fs = std::filesystem;

const char* const kSetNames[] = {"KYBOP.RES",  "PP.SCR",     "PT.SCR",     "PV.SCR",     "IP.SCR",
                                 "IPC.SCR",    "KYBOV4.RES", "KYBOM4.RES", "IR.SCR",     "NCFEL.SCR",
                                 "NCCFEL.SCR", "CS.SCR",     "CCELL.SCR",  "ICCELL.SCR", "KYBOV2.RES"};

template <typename T>
T value_at(const std::string& bytes, size_t offset) {
  T v{};
  EXPECT_LE(offset + sizeof v, bytes.size());
  if (offset + sizeof v <= bytes.size()) std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

// Every file of the set in the working directory, by name (absent files are not listed).
std::map<std::string, std::string> restart_files_on_disk() {
  std::map<std::string, std::string> out;
  for (const char* name : kSetNames)
    if (fs::exists(name)) out[name] = read_file(name);
  return out;
}

std::vector<std::string> temporary_files() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::current_path()))
    if (e.path().extension() == ".TMP") out.push_back(e.path().filename().string());
  return out;
}

// Offset in a record file (the leading count included) of the named item, by the item table.
size_t offset_in_record(std::span<const RestartItem> items, const std::string& name, const RestartHeader& h) {
  size_t at = 4;
  for (const RestartItem& item : items) {
    if (name == item.name) return at;
    at += static_cast<size_t>(item.byte_count(h));
  }
  ADD_FAILURE() << "no item " << name;
  return 0;
}

// A new run of the small plane case of the reader's tests (one monatomic species), its surface a
// plate of two solid intervals across the whole region, through its initial flow and the first
// restart set.
class RestartWriter : public KyboSession {
 protected:
  void SetUp() override {
    KyboSession::SetUp();
    write_file("KYBOD.DAT", with(with(kBaseCase, "start", "-20.0, 0.0 start"), "end", "20.0, 0.0 end"));
    ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kCloseAtLoop), 0) << file("DIAG.TXT");
    diag_log().set_recording(true);
    diag_log().clear_recorded();
  }
};

TEST_F(RestartWriter, TheNewRunSavesItselfAfterItsInitialState) {
  const std::vector<std::string> log = diag_lines();
  const auto at = std::find(log.begin(), log.end(), " INITIAL STATE SET");
  ASSERT_NE(at, log.end());
  ASSERT_LT(at + 2, log.end());
  EXPECT_EQ(at[1], " RESTART FILE WRITTEN");
  EXPECT_TRUE(at[2] == " Sub-cells Implemented" || at[2] == " No Sub-cells") << at[2];
  // Plane flow of one monatomic species, normal indexing: 13 files.
  const auto files = restart_files_on_disk();
  EXPECT_EQ(files.size(), 13u);
  EXPECT_FALSE(files.contains("KYBOV4.RES"));
  EXPECT_FALSE(files.contains("IR.SCR"));
  EXPECT_TRUE(temporary_files().empty());
  // The molecule arrays go whole, slots beyond NM included.
  ASSERT_EQ(files.at("PP.SCR").size(), MOLECULES.PP.byte_size());
  EXPECT_EQ(std::memcmp(files.at("PP.SCR").data(), MOLECULES.PP.data(), MOLECULES.PP.byte_size()), 0);
  EXPECT_GT(MOLECULES.MNM, MOLECULES.NM);
}

TEST_F(RestartWriter, HeaderIs160BytesWithItsItemsAtTheirOffsets) {
  const std::string p = file("KYBOP.RES");
  ASSERT_EQ(p.size(), 160u);
  EXPECT_EQ(value_at<int32_t>(p, 0), 152);
  EXPECT_EQ(value_at<int32_t>(p, 156), 152);
  // (byte offset, value): item k at 4 + 4 (k - 1).
  const std::pair<size_t, int32_t> items[] = {
      {4, SURFACE_DATA.NUM_SURFACES},
      {12, GAS_SPECIES.NUM_SPECIES},
      {20, GEOMETRY.NUM_LINES},
      {28, GEOMETRY.NUM_X_DIVISIONS},
      {32, GEOMETRY.NUM_Y_DIVISIONS},
      {40, CELLS.SAMPLING_CELL_CAPACITY},
      {52, MOLECULES.MNM},
      {56, MOLECULES.PV_DIM},
      {60, MOLECULES.IP_DIM},
      {64, MOLECULES.IPC_DIM},
      {68, MOLECULES.IR_LENGTH},
      {72, RUN_STATE.IPS_SIZE},
      {76, RUN_STATE.ISCH_SIZE},
      {92, DATA_SET.RADIAL_WEIGHTING},
      {96, DATA_SET.STEADY_FLOW},
      {100, GAS_SPECIES.MAX_VIB_MODES},
      {104, REACTION_TABLES.DIM_REACTIONS},
      {116, RUN_STATE.MAX_SURFACE_LINES},
      {120, SURFACE_DATA.NUM_SOLID_INTERVALS},
      {128, GEOMETRY.ELEMENTS_PER_DIVISION_X},
      {136, CELLS.SAMPLING_CELL_CAPACITY},
      {140, DATA_SET.CONTINUOUS_INDEXING},
      {144, 0},  // NONEQ_PARAMETER as it stands when the new run saves itself, before it becomes 1
      {148, CELLS.COLLISION_CELL_CAPACITY},
      {152, SURFACE_DATA.NUM_SOLID_GROUPS},
  };
  for (const auto& [offset, value] : items) EXPECT_EQ(value_at<int32_t>(p, offset), value) << "offset " << offset;
  // The case: one species, 2 solid intervals in one group, IP_DIM 2, IR of one slot.
  EXPECT_EQ(value_at<int32_t>(p, 12), 1);
  EXPECT_EQ(value_at<int32_t>(p, 60), 2);
  EXPECT_EQ(value_at<int32_t>(p, 68), 1);
  EXPECT_EQ(value_at<int32_t>(p, 120), 2);
  EXPECT_EQ(value_at<int32_t>(p, 152), 1);
  EXPECT_GT(value_at<int32_t>(p, 40), 0);
}

// The four combinations of vibration and radial weighting, each with and without continuous
// indexing, in a directory of their own: which files are written and how long each is.
TEST_F(RestartWriter, FileSizesFollowTheHeaderForEveryCombination) {
  const fs::path top = fs::current_path();
  for (int combo = 0; combo < 8; ++combo) {
    const bool vib = combo & 1, rw = combo & 2, ci = combo & 4;
    SCOPED_TRACE(std::string(vib ? "vibration" : "no vibration") + (rw ? ", radial weighting" : "") +
                 (ci ? ", continuous indexing" : ""));
    restart_switches::set_switches(vib, rw, ci);

    const fs::path dir = top / ("combo" + std::to_string(combo));
    fs::create_directory(dir);
    fs::current_path(dir);
    ASSERT_TRUE(WRITE_RESTART(1));
    const auto files = restart_files_on_disk();
    fs::current_path(top);

    const std::string p = files.at("KYBOP.RES");
    auto h = [&](int item) -> int64_t { return value_at<int32_t>(p, 4 + 4 * (item - 1)); };
    const int64_t mnm = h(13), pv = h(14), ipd = h(15), ipc = h(16), scc = h(10), ccc = h(37), ns = h(3), mvm = h(25),
                  dbc = h(22);
    EXPECT_EQ(mvm, vib ? 2 : 0);
    EXPECT_EQ(h(23), rw ? 1 : 0);
    EXPECT_EQ(h(35), ci ? 1 : 0);
    EXPECT_EQ(h(17), ci ? 6 * mnm : 1);
    std::map<std::string, int64_t> expected = {
        {"KYBOP.RES", 160},
        {"PP.SCR", 8 * mnm},
        {"PT.SCR", 8 * mnm},
        {"PV.SCR", 4 * pv * mnm},
        {"IP.SCR", 4 * ipd * mnm},
        {"IPC.SCR", 4 * ipc * mnm},
        {"NCFEL.SCR", 4 * h(8) * h(7) * h(33) * h(32)},
        {"NCCFEL.SCR", 4 * h(8) * h(7) * h(33) * h(32)},
        {"CS.SCR", 8 * (9 + mvm) * scc * ns},
        {"CCELL.SCR", 44 * ccc},
        {"ICCELL.SCR", 16 * ccc},
        // IPS, ISCH and NM; the delay buffer with radial weighting.
        {"KYBOM4.RES", 8 + 4 * (3 * h(18) + 2 * h(19) + 1) +
                           (rw ? 8 * dbc + 4 * pv * dbc + mvm * dbc + 8 * dbc + 4 * dbc + 4 * ipd * dbc + 4 : 0)},
    };
    if (vib) expected["KYBOV4.RES"] = 8 + mvm * mnm;
    if (ci) expected["IR.SCR"] = 24 * mnm;
    expected["KYBOV2.RES"] = static_cast<int64_t>(files.at("KYBOV2.RES").size());  // its own test below
    std::map<std::string, int64_t> actual;
    for (const auto& [name, bytes] : files) actual[name] = static_cast<int64_t>(bytes.size());
    EXPECT_EQ(actual, expected);
    // Both counts of each record file give its data length.
    for (const char* name : {"KYBOM4.RES", "KYBOV4.RES", "KYBOV2.RES"}) {
      if (!files.contains(name)) continue;
      const std::string& r = files.at(name);
      EXPECT_EQ(value_at<int32_t>(r, 0), static_cast<int32_t>(r.size() - 8)) << name;
      EXPECT_EQ(value_at<int32_t>(r, r.size() - 4), static_cast<int32_t>(r.size() - 8)) << name;
    }
    if (rw) {
      // NMB closes the buffer's layout.
      const std::string& m = files.at("KYBOM4.RES");
      EXPECT_EQ(value_at<int32_t>(m, m.size() - 8), 3);
      EXPECT_EQ(value_at<int32_t>(m, 4 + 4 * (3 * h(18) + 2 * h(19))), MOLECULES.NM);
    }
  }
}

// KYBOV2.RES in both variants: the vibrational items add 4 NS + 12 MVM NS bytes and shift
// NUM_REACTIONS from item 125 to 128; read from the end, the last items stand where the layout
// puts them; read from the start and through the table, selected items hold the records' values.
TEST_F(RestartWriter, RecordFileKybov2InBothVariants) {
  RUN_STATE.TIME = 1.25e-3;
  RUN_STATE.COLLISION_COUNT = 123456789.0;
  DISPLAY_STATE.FLOW_VALUE_LOW = -1.5f;
  DISPLAY_STATE.FLOW_VALUE_HIGH = 2.5f;
  DISPLAY_STATE.FLOW_VALUE_SPAN = 4.0f;
  DISPLAY_STATE.STREAMLINE_X[49] = 7.0f;
  ASSERT_TRUE(WRITE_RESTART(1));
  const std::string plain = file("KYBOV2.RES");
  restart_switches::add_vibration();
  GAS_SPECIES.SPECIES_VIB_MODES(1) = 2;
  GAS_SPECIES.VIB_CHAR_TEMP(2, 1) = 3371.0f;
  ASSERT_TRUE(WRITE_RESTART(1));
  const std::string vib = file("KYBOV2.RES");

  const int64_t ns = GAS_SPECIES.NUM_SPECIES, mvm = 2, nsg = SURFACE_DATA.NUM_SOLID_GROUPS;
  EXPECT_EQ(static_cast<int64_t>(vib.size() - plain.size()), 4 * ns + 4 * mvm * ns + 8 * mvm * ns);

  RestartHeader h = restart_header_from_records();
  for (const std::string* r : {&plain, &vib}) {
    const bool with_vib = r == &vib;
    SCOPED_TRACE(with_vib ? "with vibration" : "without vibration");
    h.MAX_VIB_MODES = with_vib ? 2 : 0;
    const size_t n = r->size();
    ASSERT_EQ(value_at<int32_t>(*r, 0), static_cast<int32_t>(n - 8));
    ASSERT_EQ(value_at<int32_t>(*r, n - 4), static_cast<int32_t>(n - 8));
    // The last data bytes: 87 D6 12 00, then FLOW_VALUE_SPAN, _HIGH, _LOW before them, the
    // solid groups (3 reals, then 2 doubles per group) and NCCELLS.
    EXPECT_EQ(r->substr(n - 8, 4), std::string("\x87\xD6\x12\x00", 4));
    EXPECT_EQ(value_at<float>(*r, n - 12), 4.0f);
    EXPECT_EQ(value_at<float>(*r, n - 16), 2.5f);
    EXPECT_EQ(value_at<float>(*r, n - 20), -1.5f);
    const size_t solid_group = n - 20 - 12 * nsg;
    EXPECT_EQ(value_at<float>(*r, solid_group), GEOMETRY.SOLID_GROUP(1, 1));
    EXPECT_EQ(value_at<int32_t>(*r, solid_group - 16 * nsg - 4), CELLS.NCCELLS);
    // From the start: FLOW_GEOMETRY, SCALE_FACTOR, the point count of each surface.
    EXPECT_EQ(value_at<int32_t>(*r, 4), DATA_SET.FLOW_GEOMETRY);
    EXPECT_EQ(value_at<float>(*r, 8), DATA_SET.SCALE_FACTOR);
    EXPECT_EQ(value_at<int32_t>(*r, 12), SURFACE_DATA.SURFACE_POINT_COUNT(1));
    // Through the table.
    const auto items = kybov2_items();
    EXPECT_EQ(record_byte_count(items, h), static_cast<int64_t>(n - 8));
    EXPECT_EQ(value_at<double>(*r, offset_in_record(items, "TIME", h)), 1.25e-3);
    EXPECT_EQ(value_at<double>(*r, offset_in_record(items, "COLLISION_COUNT", h)), 123456789.0);
    EXPECT_EQ(value_at<float>(*r, offset_in_record(items, "STREAMLINE_X", h) + 49 * 4), 7.0f);
    const size_t markers = offset_in_record(items, "RESTART_MARKER_PAIR", h);
    EXPECT_EQ(value_at<int32_t>(*r, markers), RUN_STATE.RESTART_MARKER_PAIR[0]);
    EXPECT_EQ(value_at<int32_t>(*r, markers + 8), RUN_STATE.RESTART_MARKER_WORD);
    EXPECT_EQ(value_at<int32_t>(*r, offset_in_record(items, "NCELLS", h)), CELLS.NCELLS);
    if (with_vib) {
      EXPECT_EQ(value_at<float>(*r, offset_in_record(items, "VIB_CHAR_TEMP", h) + 4), 3371.0f);
    }
    // NUM_REACTIONS is item 128 with vibration, 125 without; the check integer 233 or 230.
    int present = 0, num_reactions = 0;
    for (const RestartItem& item : items)
      if (item.is_present(h) && (++present, std::string(item.name) == "NUM_REACTIONS")) num_reactions = present;
    EXPECT_EQ(num_reactions, with_vib ? 128 : 125);
    EXPECT_EQ(present, with_vib ? 233 : 230);
  }
}

TEST_F(RestartWriter, BothArgumentsAndRepeatedWritesGiveIdenticalFiles) {
  restart_switches::add_continuous_indexing();
  restart_switches::add_radial_weighting();
  ASSERT_TRUE(WRITE_RESTART(0));
  const auto first = restart_files_on_disk();
  EXPECT_EQ(first.size(), 14u);
  ASSERT_TRUE(WRITE_RESTART(1));
  EXPECT_EQ(restart_files_on_disk(), first);
  ASSERT_TRUE(WRITE_RESTART(1));
  EXPECT_EQ(restart_files_on_disk(), first);
  EXPECT_TRUE(diag_log().recorded().empty());
}

// A run without vibration or continuous indexing leaves the KYBOV4.RES and IR.SCR of an earlier
// run as they were.
TEST_F(RestartWriter, FilesTheRunDoesNotUseAreLeftAlone) {
  restart_switches::add_vibration();
  restart_switches::add_continuous_indexing();
  ASSERT_TRUE(WRITE_RESTART(1));
  const auto earlier = restart_files_on_disk();
  ASSERT_EQ(earlier.size(), 15u);
  GAS_SPECIES.MAX_VIB_MODES = 0;
  SAMPLES.CS.allocate(Dim(0, 8), CELLS.SAMPLING_CELL_CAPACITY, GAS_SPECIES.NUM_SPECIES);
  DATA_SET.CONTINUOUS_INDEXING = 0;
  MOLECULES.IR_LENGTH = 1;
  CELLS.IRCELL.allocate(1);
  ASSERT_TRUE(WRITE_RESTART(1));
  const auto later = restart_files_on_disk();
  EXPECT_EQ(later.at("KYBOV4.RES"), earlier.at("KYBOV4.RES"));
  EXPECT_EQ(later.at("IR.SCR"), earlier.at("IR.SCR"));
  EXPECT_NE(later.at("CS.SCR"), earlier.at("CS.SCR"));
}

// A failure at the open, the write or the close of any file (a full disk, a refused file, a kill
// part way) leaves the previous set byte for byte, no temporary file, and the file's log line;
// a raw array file's line with the expected count and -1 comes first.
TEST_F(RestartWriter, AFailedFileLeavesThePreviousSetWhole) {
  const auto previous = restart_files_on_disk();
  const RestartHeader h = restart_header_from_records();
  std::vector<const RestartFile*> written;
  for (const RestartFile& f : restart_set_files())
    if (f.is_present(h)) written.push_back(&f);
  ASSERT_EQ(written.size(), 13u);
  RUN_STATE.TIME += 1.0;  // every new set would differ from the previous one
  for (int k = 1; k <= static_cast<int>(written.size()); ++k) {
    for (RestartFault::Stage stage :
         {RestartFault::Stage::open, RestartFault::Stage::write, RestartFault::Stage::close}) {
      const RestartFile& f = *written[k - 1];
      SCOPED_TRACE(std::string(f.name) + " stage " + std::to_string(static_cast<int>(stage)));
      diag_log().clear_recorded();
      EXPECT_FALSE(write_restart_set({k, stage}));
      EXPECT_EQ(restart_files_on_disk(), previous);
      EXPECT_TRUE(temporary_files().empty());
      std::vector<std::string> lines;
      if (f.kind == RestartFileKind::raw_array)
        lines = FreeFormatLine(f.error_text, static_cast<int32_t>(f.items.front().byte_count(h)), int32_t{-1}).lines();
      lines.push_back(FreeFormatLine("RESTART FILE ", f.name, " COULD NOT BE WRITTEN").lines().front());
      EXPECT_EQ(diag_log().recorded(), lines);
    }
  }
  // Without a fault the new set replaces the old one.
  ASSERT_TRUE(write_restart_set());
  EXPECT_NE(restart_files_on_disk().at("KYBOV2.RES"), previous.at("KYBOV2.RES"));
}

// A temporary file that cannot be created (a directory stands in its place): PP.SCR's line in
// the error line's columns, then the line naming the temporary file with the system's reason
// (where a user finds what is in the way), the previous set whole, and
// the caller's line for a set not written.
TEST_F(RestartWriter, AFileThatCannotBeCreatedIsReportedAndTheRunGoesOn) {
  const auto previous = restart_files_on_disk();
  fs::create_directory(restart_temporary_name("PP.SCR"));
  RUN_STATE.TIME += 1.0;
  EXPECT_FALSE(WRITE_RESTART(1));
  const std::string expected = std::string(" PP.SCR ERROR") + format_i4(8 * MOLECULES.MNM) + "          -1";
  EXPECT_EQ(expected.size(), 37u);
  const std::string reason = " RESTART FILE PP.SCR.TMP COULD NOT BE WRITTEN: Is a directory";
  EXPECT_EQ(diag_log().recorded(), (std::vector<std::string>{expected, reason}));
  EXPECT_EQ(restart_files_on_disk(), previous);

  // The whole new run: the set-up logs the failure, on standard error too, and goes on to its
  // end, which is a failure (status 1).
  testing::internal::CaptureStderr();
  const int status = run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kCloseAtLoop);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find(reason), std::string::npos) << err;
  const std::vector<std::string> log = diag_lines();
  const auto at = std::find(log.begin(), log.end(), " RESTART FILE NOT WRITTEN");
  ASSERT_NE(at, log.end()) << file("DIAG.TXT");
  EXPECT_EQ(at[-1], reason);
  EXPECT_EQ(at[-2].substr(0, 13), " PP.SCR ERROR");
  EXPECT_TRUE(reached_the_loop(log));
}

// A record file whose temporary name cannot be created: the line names that name and the
// system's reason.
TEST_F(RestartWriter, ARecordFileThatCannotBeCreatedGivesTheSystemsReason) {
  const auto previous = restart_files_on_disk();
  fs::create_directory(restart_temporary_name("KYBOM4.RES"));
  RUN_STATE.TIME += 1.0;
  EXPECT_FALSE(WRITE_RESTART(1));
  EXPECT_EQ(diag_log().recorded(),
            std::vector<std::string>{" RESTART FILE KYBOM4.RES.TMP COULD NOT BE WRITTEN: Is a directory"});
  EXPECT_EQ(restart_files_on_disk(), previous);
}

// A record item that does not hold what the header implies would put the reader out of step:
// the set is not written.
TEST_F(RestartWriter, AnItemOfTheWrongSizeIsRefused) {
  const auto previous = restart_files_on_disk();
  SAMPLES.CELL_PROPS.allocate(Dim(0, 23), CELLS.SAMPLING_CELL_CAPACITY + 1);
  EXPECT_FALSE(WRITE_RESTART(1));
  const int32_t cap = CELLS.SAMPLING_CELL_CAPACITY;
  std::vector<std::string> expected = FreeFormatLine("RESTART ITEM ", "CELL_PROPS", " OF ", "KYBOV2.RES", " HOLDS",
                                                     96 * (cap + 1), " BYTES, THE HEADER GIVES", 96 * cap)
                                          .lines();
  expected.push_back(" RESTART FILE KYBOV2.RES COULD NOT BE WRITTEN");
  EXPECT_EQ(diag_log().recorded(), expected);
  EXPECT_EQ(restart_files_on_disk(), previous);
  EXPECT_TRUE(temporary_files().empty());
}

// The first two steps of the run sample and end an output interval at once; the third is
// interrupted (SIGINT), so that the run ends after it naming the restart set that stands.
int g_poll_step = 0;
void output_twice_then_interrupt() {
  if (++g_poll_step <= 2) RUN_STATE.NEXT_SAMPLE_TIME = RUN_STATE.NEXT_OUTPUT_TIME = 0.0f;
  if (g_poll_step == 3) std::raise(SIGINT);
  g_system_poll();
}

// A file whose rename keeps failing after the manifest has committed the set (the writer's seam
// refuses PP.SCR's rename as a file in use): output interval 1's set stands with PP.SCR staged,
// said with the system's reason and exit status 1, but not called not written; interval 2's write
// cannot complete that set and ends as not written before it stages anything, so the interrupt
// names interval 1, whose staged PP.SCR is kept, and the next start completes the set and
// continues from it.
TEST_F(RestartWriter, ARenameFailingAfterTheCommitLeavesThatSetToContinueFrom) {
  reset_process_state(false);
  kit::load_script_text("dialog 116\nradio 1069\ndialog 167\n", "test script");
  set_failing_rename(2);
  g_poll_step = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_program([] { return run_main_with_poll(output_twice_then_interrupt); }), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string reason = " RESTART FILE PP.SCR.TMP COULD NOT BE PUT IN PLACE: Device or resource busy";
  EXPECT_NE(err.find(reason), std::string::npos) << err;
  const std::vector<std::string> log = diag_lines();
  EXPECT_EQ(std::count(log.begin(), log.end(), reason), 2) << file("DIAG.TXT");
  const auto not_written = std::find(log.begin(), log.end(), " RESTART FILE NOT WRITTEN");
  ASSERT_NE(not_written, log.end()) << file("DIAG.TXT");
  EXPECT_EQ(not_written[-1], reason) << "output interval 2 stages nothing";
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], " THE RUN WAS INTERRUPTED AFTER ITS TIME STEP");
  EXPECT_EQ(log.back(), FreeFormatLine("IT CAN BE CONTINUED FROM THE RESTART SET OF OUTPUT INTERVAL", 1).lines()[0]);
  EXPECT_TRUE(fs::exists(restart_temporary_name("PP.SCR")));

  ASSERT_EQ(run_kybo("dialog 116\nradio 1069\ndialog 167\nclose 1\n", 1280, false), 0) << file("DIAG.TXT");
  EXPECT_EQ(RUN_STATE.OUTPUT_INTERVAL_COUNT, 1);
  EXPECT_TRUE(temporary_files().empty());
}

}  // namespace
