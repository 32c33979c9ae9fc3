// The molecule files: the record layout and its length, the output file's store and line
// crossings, the input file's set-up and entry, and the chain of a recorded stream fed to a
// second run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/binary_file.hpp"
#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "core/entry.hpp"
#include "core/molecule_file_dialogs.hpp"
#include "core/molecule_input.hpp"
#include "core/molecule_output.hpp"
#include "core/molecule_record.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/case_records.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "kit/session.hpp"
#include "tests/geometry/cell_grid.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

int count_lines(const std::string& text) {
  const std::vector<std::string>& lines = diag_log().recorded();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

std::vector<unsigned char> file_bytes(const std::string& name) {
  const std::string text = read_file(name);
  return std::vector<unsigned char>(text.begin(), text.end());
}

// Runs `body` and returns the kind of the stop it ended in, or -1 when it did not stop.
int stop_kind(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramStop& stop) {
    return static_cast<int>(stop.kind());
  }
  return -1;
}
constexpr int kUserStop = static_cast<int>(StopKind::user), kErrorStop = static_cast<int>(StopKind::error);

// A plane 4 by 2 box of 4 by 2 unit divisions (2 by 2 elements), one collision cell per division
// with half step 0.5, scale factor `scale`; `species` species, PV_DIM `pv_dim`, `modes` vibrational
// modes, and a store with room for 5,000 molecules. The kit answers dialogs from `script`.
void make_case(float scale = 1.0f, int32_t species = 1, int32_t pv_dim = 3, int32_t modes = 0,
               const std::string& script = "") {
  cell_grid::make_grid(0.0f, 4.0f, 0.0f, 2.0f, 4, 2, 2);
  DataSet& d = DATA_SET;
  d.SCALE_FACTOR = scale;
  for (int s = 1; s <= 4; ++s) d.SIDE_CODE(s) = 4;
  Cells& c = CELLS;
  for (int col = 1; col <= 4; ++col)
    for (int row = 1; row <= 2; ++row)
      for (int e = 1; e <= 2; ++e)
        for (int f = 1; f <= 2; ++f) c.NCCFEL(row, col, e, f) = c.NCFEL(row, col, e, f) = (col - 1) * 2 + row;
  c.NCCELLS = c.NCELLS = c.COLLISION_CELL_CAPACITY = 8;
  c.CCELL.allocate(11, 8);
  c.ICCELL.allocate(4, 8);
  for (int k = 1; k <= 8; ++k) c.CCELL(CCELL_HALF_STEP, k) = 0.5f;
  GAS_SPECIES.NUM_SPECIES = species;
  GAS_SPECIES.MAX_VIB_MODES = modes;
  Molecules& m = MOLECULES;
  const int32_t mnm = 5000;
  m.MNM = mnm, m.PV_DIM = pv_dim, m.IP_DIM = species > 1 ? 3 : 2, m.IPC_DIM = 1, m.NM = 0, m.IR_LENGTH = 1;
  m.FNUM = 1.0E12f;
  m.PP.allocate(2, mnm);
  m.PV.allocate(pv_dim, mnm);
  m.PT.allocate(mnm);
  m.IP.allocate(m.IP_DIM, mnm);
  m.IPC.allocate(1, mnm);
  m.IR.allocate(1);
  m.VIB_LEVEL.allocate(modes, mnm);
  RUN_STATE.DTM = 1.0f;
  set_console_program(false);
  kit::load_script_text(script, "test script");
}

// The script of dialogs 205 and 206 for a file of the given boundary code (1 to 7).
std::string boundary_script(int code, int nmof, int noof, bool stop = false) {
  static const char* radio[8] = {"", "1005", "1006", "1023", "1069", "1090", "1091", "1073"};
  return "dialog 205\nradio 1006\ndialog 206\nradio " + std::string(radio[code]) + "\nint 1015 " +
         std::to_string(nmof) + "\nint 1046 " + std::to_string(noof) + "\ncheck 1037 " + (stop ? "1" : "0") + "\n";
}

// Molecule n of the store with distinct values: position (0.1 n, 0.05 n), velocity (n, -n, 2n)
// and rotational energy n 1E-21, species 1 + n % species, vibrational levels n % 5 + mode.
void fill_molecules(int32_t count) {
  Molecules& m = MOLECULES;
  m.NM = count;
  for (int32_t n = 1; n <= count; ++n) {
    m.PP(1, n) = 0.1f * n, m.PP(2, n) = 0.05f * n;
    m.PV(1, n) = float(n), m.PV(2, n) = -float(n), m.PV(3, n) = 2.0f * n;
    if (m.PV_DIM == 4) m.PV(4, n) = 1.0E-21f * n;
    if (m.IP_DIM == 3) m.IP(3, n) = 1 + n % GAS_SPECIES.NUM_SPECIES;
    for (int32_t k = 1; k <= GAS_SPECIES.MAX_VIB_MODES; ++k) m.VIB_LEVEL(k, n) = static_cast<int8_t>(n % 5 + k);
  }
}

class MoleculeFiles : public ::testing::Test {
 protected:
  void TearDown() override { kit::reset(); }
  TempWorkDir dir_;
};

// ---- The record ----

// The record length (PV_DIM, modes, NMOF) in 4-byte words: the formula (modes + 1) NMOF / 4 +
// NMOF (PV_DIM + 4) + 4, and the words of the items where the formula leaves too little room.
TEST(MoleculeRecord, Lengths) {
  struct Case {
    int32_t pv_dim, modes, nm;
    int64_t words, item_bytes;
  } cases[] = {
      {4, 0, 10000, 82504, 320016},
      {3, 0, 100, 729, 2816},
      {4, 2, 100, 879, 3416},
      {4, 1, 1, 13, 49},  // the formula's 12 words cannot hold 49 bytes
      {4, 5, 1, 14, 53},  // 13 by the formula
  };
  for (const Case& c : cases) {
    EXPECT_EQ(molecule_record_length(c.nm, c.pv_dim, c.modes), c.words) << c.pv_dim << " " << c.modes << " " << c.nm;
    EXPECT_EQ(molecule_record_item_bytes(c.nm, c.pv_dim, c.modes), c.item_bytes);
    EXPECT_GE(molecule_record_length(c.nm, c.pv_dim, c.modes) * 4, c.item_bytes);
  }
  EXPECT_EQ(molecule_record_length(10000, 4, 0) * 4, 330016);
}

// A file of two records of three molecules each (PV_DIM 4, one vibrational mode, two species),
// scale factor 2, left by the minimum-x option: byte for byte as laid out by hand, the third
// coordinate 0, the record padded with zeros, record 2 at R 4 bytes, TIMI in record 1 and TIMF in
// record 2, both in seconds; then the file is closed and the moves stop recording.
TEST_F(MoleculeFiles, GoldenRecord) {
  make_case(2.0f, 2, 4, 1, boundary_script(1, 3, 2));
  fill_molecules(6);
  MOL_FILE_OUTPUT_OPEN();
  Molecules& m = MOLECULES;
  ASSERT_EQ(m.MOF_SOURCE, 3);
  ASSERT_EQ(m.MOF_BOUNDARY, 1);
  ASSERT_EQ(m.MOF_RECORD_LENGTH, 29);  // (2 x 3) / 4 + 3 x 8 + 4 = 29 words for 115 bytes
  m.MOF_ACTIVE = 1;
  for (int32_t n = 1; n <= 6; ++n) {
    RUN_STATE.TIME = 10.0 * n;
    mol_file_leaving(n, 1);
  }
  EXPECT_EQ(m.MOF_ACTIVE, 0);
  mol_file_leaving(1, 1);  // the file is complete: nothing more
  EXPECT_EQ(m.MOF_POSITION, 0);

  std::vector<unsigned char> expected;
  auto put = [&](auto v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    expected.insert(expected.end(), p, p + sizeof v);
  };
  for (int record = 1; record <= 2; ++record) {
    const int first = 3 * record - 2;
    put(int32_t{0}), put(int32_t{1}), put(1.0E12f);
    for (int n = first; n < first + 3; ++n) put(0.0f / 2.0f), put(0.05f * n / 2.0f), put(0.0f);
    for (int n = first; n < first + 3; ++n) put(float(n)), put(-float(n)), put(2.0f * n), put(1.0E-21f * n);
    for (int n = first; n < first + 3; ++n) put(int32_t{1 + n % 2});
    for (int n = first; n < first + 3; ++n) put(static_cast<int8_t>(n % 5 + 1));
    put(record == 1 ? 5.0f : 30.0f);     // TIME 10 and 60 over the scale factor 2
    put(static_cast<unsigned char>(0));  // padding to 29 words
  }
  const std::vector<unsigned char> bytes = file_bytes("DSMOF.DAT");
  ASSERT_EQ(bytes.size(), 2u * 29 * 4);
  EXPECT_EQ(bytes, expected);
  // The log in order.
  const std::vector<std::string>& log = diag_log().recorded();
  std::vector<std::string> seen;
  for (const std::string& l : log)
    for (const char* t : {"OUTPUT RECORD LENGTH", "TIMI", "TIMF", "OUTPUT FILE RECORD"})
      if (l.find(t) != std::string::npos) seen.push_back(t);
  EXPECT_EQ(seen, (std::vector<std::string>{"OUTPUT RECORD LENGTH", "TIMI", "OUTPUT FILE RECORD", "TIMF",
                                            "OUTPUT FILE RECORD"}));
  EXPECT_EQ(count_lines(" OUTPUT FILE RECORD            2  COMPLETED "), 1);
}

// The store: NOOF x NMOF calls fill the file exactly, with no molecule dropped; a single record
// carries TIMF; NMOF = 1 writes a record at every call; the times are seconds for every
// boundary code; the stop option ends the program (a user's stop) with the file complete.
TEST_F(MoleculeFiles, StoreFillsTheFileExactly) {
  struct Case {
    int code, nmof, noof;
    bool stop;
  } cases[] = {{1, 3, 1, false}, {2, 1, 4, false}, {3, 2, 3, false}, {4, 5, 2, false},
               {5, 4, 2, false}, {6, 2, 2, true},  {7, 3, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("boundary code " + std::to_string(c.code));
    make_case(4.0f, 1, 3, 0, boundary_script(c.code, c.nmof, c.noof, c.stop));
    fill_molecules(c.nmof * c.noof);
    MOL_FILE_OUTPUT_OPEN();
    Molecules& m = MOLECULES;
    m.MOF_ACTIVE = 1;
    const int calls = c.nmof * c.noof;
    const int kind = stop_kind([&] {
      for (int32_t n = 1; n <= calls; ++n) {
        RUN_STATE.TIME = 8.0 * n;
        MOL_FILE_STORE(n, m.PP(1, n), m.PP(2, n));
        // Every record is written as soon as it holds NMOF molecules.
        if (n < calls) {
          ASSERT_EQ(m.MOF_RECORD, 1 + n / c.nmof);
        }
      }
    });
    EXPECT_EQ(kind, c.stop ? kUserStop : -1);
    EXPECT_EQ(m.MOF_ACTIVE, c.stop ? 1 : 0);
    EXPECT_FLOAT_EQ(m.TIMI, 2.0f);  // TIME 8 over the scale factor 4
    EXPECT_FLOAT_EQ(m.TIMF, 2.0f * static_cast<float>(calls));
    const int64_t R = m.MOF_RECORD_LENGTH;
    const std::vector<unsigned char> bytes = file_bytes("DSMOF.DAT");
    ASSERT_EQ(static_cast<int64_t>(bytes.size()), c.noof * R * 4);
    // Each record's last molecule is the NMOF-th of its calls (velocity u = n), its time item
    // TIMI, TIMF or 0.
    const int64_t time_at = molecule_record_item_bytes(c.nmof, 3, 0) - 4;
    for (int k = 1; k <= c.noof; ++k) {
      const unsigned char* rec = bytes.data() + (k - 1) * R * 4;
      float u = 0, t = 0;
      std::memcpy(&u, rec + 12 + 12 * c.nmof + 12 * (c.nmof - 1), 4);
      std::memcpy(&t, rec + time_at, 4);
      EXPECT_EQ(u, float(k * c.nmof)) << "record " << k;
      const float expect_t = k == c.noof ? m.TIMF : k == 1 ? m.TIMI : 0.0f;
      EXPECT_EQ(t, expect_t) << "record " << k;
    }
    EXPECT_EQ(count_lines("TIMF"), 1);
    EXPECT_EQ(count_lines(" COMPLETED"), c.noof);
    kit::reset();
  }
}

// Where the moves' calls record a molecule (positions in m, scale factor 2): a side at its own
// coordinate with the molecule's other one; every leaving molecule by the side it crossed; the
// flow plane always when w DT carries it out of the unit slab on the chosen side, never when it
// carries it the other way.
TEST_F(MoleculeFiles, MovesRecordBySideAndFlowPlane) {
  struct Case {
    int code, side;
    float wdt;
    bool stored;
    float x, y;  // m
  } cases[] = {
      {1, 1, 0, true, 0.0f, 0.25f},      {2, 2, 0, true, 2.0f, 0.25f},     {3, 3, 0, true, 0.25f, 0.0f},
      {4, 4, 0, true, 0.25f, 1.0f},      {1, 2, 0, false, 0, 0},           {7, 2, 0, true, 2.0f, 0.25f},
      {7, 3, 0, true, 0.25f, 0.0f},      {6, 0, 1.0f, true, 0.25f, 0.25f}, {6, 0, -1.0f, false, 0, 0},
      {5, 0, -1.0f, true, 0.25f, 0.25f}, {5, 0, 1.0f, false, 0, 0},        {7, 0, 5.0f, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " side " + std::to_string(c.side));
    make_case(2.0f, 1, 3, 0, boundary_script(c.code, 10, 1));
    MOL_FILE_OUTPUT_OPEN();
    Molecules& m = MOLECULES;
    m.MOF_ACTIVE = 1;
    m.NM = 1;
    m.PP(1, 1) = 0.5f, m.PP(2, 1) = 0.5f;
    if (c.side > 0) {
      mol_file_leaving(1, c.side);
    } else {
      mol_file_flow_plane(1, c.wdt);
    }
    ASSERT_EQ(m.MOF_POSITION, c.stored ? 1 : 0);
    if (c.stored) {
      EXPECT_FLOAT_EQ(m.MOF_PP(1, 1), c.x);
      EXPECT_FLOAT_EQ(m.MOF_PP(2, 1), c.y);
      EXPECT_EQ(m.MOF_PP(3, 1), 0.0f);
    }
    kit::reset();
  }
}

// ---- Line crossings ----

// Paths against output lines, plane and axially symmetric (y the radius, the end radius yb of the
// segments below sqrt(5) for a path from radius 1 with dz = 2; the radius at a fraction t of a
// path is taken as r(t) = sqrt((ya + t (yb - ya))^2 + (t dz)^2)). The sloping line from
// (1, 1) to (3, 2) has A = 1, B = -2, C = 1: the origin's side is f > 0. The horizontal line
// y = 2 (r = 2) from x = 1 to 3 is located by x, the line x = 2 from y = 1 to 3 by y. Direction 1
// records paths towards the side opposite the origin, 2 towards the origin's side.
TEST(CrossLine, Table) {
  const float kRoot5 = std::sqrt(5.0f);
  const float kRadius = std::sqrt((1.0f + 0.5f * (kRoot5 - 1.0f)) * (1.0f + 0.5f * (kRoot5 - 1.0f)) + 1.0f);
  struct Case {
    const char* what;
    bool axial;
    int side;
    float x1, y1, x2, y2;
    float xa, ya, xb, yb, dz;
    bool stored;
    float xc, yc;
  } cases[] = {
      {"sloping, towards the origin, direction 2", false, 2, 1, 1, 3, 2, 1, 2, 3, 1, 0, true, 2.0f, 1.5f},
      {"sloping, towards the origin, direction 1", false, 1, 1, 1, 3, 2, 1, 2, 3, 1, 0, false, 0, 0},
      {"sloping, away from the origin, direction 1", false, 1, 1, 1, 3, 2, 3, 1, 1, 2, 0, true, 2.0f, 1.5f},
      {"sloping, away from the origin, direction 2", false, 2, 1, 1, 3, 2, 3, 1, 1, 2, 0, false, 0, 0},
      {"starting on the line counts either way", false, 2, 1, 1, 3, 2, 2, 1.5f, 2, 3, 0, true, 2.0f, 1.5f},
      {"ending on the line counts", false, 2, 1, 1, 3, 2, 2, 3, 2, 1.5f, 0, true, 2.0f, 1.5f},
      {"ending on the line, the other direction", false, 1, 1, 1, 3, 2, 2, 3, 2, 1.5f, 0, false, 0, 0},
      {"beyond the end of the line", false, 1, 1, 1, 3, 2, 5, 2, 5, 4, 0, false, 0, 0},
      {"short of the line", false, 1, 1, 1, 3, 2, 1.5f, 1.5f, 1.6f, 1.5f, 0, false, 0, 0},
      {"horizontal, located by x", false, 1, 1, 2, 3, 2, 2.5f, 1, 2.5f, 3, 0, true, 2.5f, 2.0f},
      {"horizontal, beyond its end in x", false, 1, 1, 2, 3, 2, 4, 1, 4, 3, 0, false, 0, 0},
      {"vertical, located by y", false, 1, 2, 1, 2, 3, 1, 2.5f, 3, 2.5f, 0, true, 2.0f, 2.5f},
      {"vertical, beyond its end in y", false, 1, 2, 1, 2, 3, 1, 4, 3, 4, 0, false, 0, 0},
      // Axially symmetric: a path at x = 2 from radius 1 out of the meridian plane meets the
      // sloping line (radius 1.5 there).
      {"axi sloping, path out of the meridian plane", true, 1, 1, 1, 3, 2, 2, 1, 2, kRoot5, 2, true, 2.0f, 1.5f},
      {"axi sloping, wrong direction", true, 2, 1, 1, 3, 2, 2, 1, 2, kRoot5, 2, false, 0, 0},
      {"axi parallel to the axis, located by x", true, 1, 1, 2, 3, 2, 2, 1, 2, 3, 0, true, 2.0f, 2.0f},
      {"axi parallel to the axis, beyond its end", true, 1, 1, 2, 3, 2, 4, 1, 4, 3, 0, false, 0, 0},
      {"axi perpendicular to the axis", true, 1, 2, 1, 2, 3, 1, 2, 3, 2, 0, true, 2.0f, 2.0f},
      {"axi perpendicular, radius r(1/2) of the path", true, 1, 2, 1, 2, 3, 1, 1, 3, kRoot5, 2, true, 2.0f, kRadius},
      {"axi perpendicular, beyond its end", true, 1, 2, 1, 2, 3, 1, 3.5f, 3, 3.5f, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_all_records();
    DATA_SET.FLOW_GEOMETRY = c.axial ? 1 : 0;
    DATA_SET.SCALE_FACTOR = 1.0f;
    Molecules& m = MOLECULES;
    m.PV_DIM = 3, m.IP_DIM = 2, m.NM = 1;
    m.PP.allocate(2, 1), m.PV.allocate(3, 1), m.IP.allocate(2, 1);
    m.NMOF = 100, m.NOOF = 1, m.MOF_RECORD = 1, m.MOF_ACTIVE = 1, m.MOF_SIDE = c.side;
    m.MOF_PP.allocate(3, 100), m.MOF_PV.allocate(3, 100), m.MOF_SPECIES.allocate(100), m.MOF_VIB_LEVEL.allocate(0, 100);
    m.MOF_LINE_X1 = c.x1, m.MOF_LINE_Y1 = c.y1, m.MOF_LINE_X2 = c.x2, m.MOF_LINE_Y2 = c.y2;
    m.MOF_LINE_A = c.y2 - c.y1, m.MOF_LINE_B = c.x1 - c.x2, m.MOF_LINE_C = c.x2 * c.y1 - c.x1 * c.y2;
    CROSS_LINE(1, c.xa, c.ya, c.xb, c.yb, c.dz);
    ASSERT_EQ(m.MOF_POSITION, c.stored ? 1 : 0);
    if (c.stored) {
      EXPECT_NEAR(m.MOF_PP(1, 1), c.xc, 1e-5f);
      EXPECT_NEAR(m.MOF_PP(2, 1), c.yc, 1e-5f);
    }
  }
}

// ---- The input file ----

struct InputRecord {
  float time = 0.0f;
  float fnum = 1.0E12f;
  // Molecule j of record k: at (0.5 + 0.1 j, 0.5 + 0.1 k) in m, velocity (1000 k + j, 0, 0).
};

// Writes DSMIF.DAT of `noif` records of `nmif` molecules (PV_DIM 3, no vibration, species 1)
// with times `t1` in the first and `tn` in the last record, through the output file's writer;
// `spoil(k, buffers)` may change a record before it is written.
void write_input_file(int32_t nmif, int32_t noif, float t1, float tn, float fnum = 1.0E12f,
                      const std::function<void(int32_t, MoleculeRecordBuffers&)>& spoil = {}) {
  Array<float, 2> pp, pv;
  Array<int32_t, 1> species;
  Array<int8_t, 2> vib;
  pp.allocate(3, nmif), pv.allocate(3, nmif), species.allocate(nmif), vib.allocate(0, nmif);
  MoleculeRecordBuffers b{pp, pv, species, vib, nmif, 3, 0};
  const int32_t words = static_cast<int32_t>(molecule_record_length(nmif, 3, 0));
  FixedRecordFile f;
  ASSERT_TRUE(f.open("DSMIF.DAT", words, FixedRecordFile::Mode::write));
  for (int32_t k = 1; k <= noif; ++k) {
    for (int32_t j = 1; j <= nmif; ++j) {
      pp(1, j) = 0.5f + 0.1f * static_cast<float>(j % 30), pp(2, j) = 0.5f + 0.01f * static_cast<float>(k % 100);
      pv(1, j) = 1000.0f * k + j, pv(2, j) = 0.0f, pv(3, j) = 0.0f;
      species(j) = 1;
    }
    if (spoil) spoil(k, b);
    MoleculeRecordHead head{0, 3, fnum, k == 1 ? t1 : k == noif ? tn : 0.0f};
    std::vector<unsigned char> bytes;
    pack_molecule_record(head, b, bytes);
    ASSERT_TRUE(f.write(k, bytes.data(), bytes.size()));
  }
  ASSERT_TRUE(f.close());
}

std::string input_script(int nmif, int noif) {
  return "dialog 202\nint 1015 " + std::to_string(nmif) + "\nint 1046 " + std::to_string(noif) + "\n";
}

// FENT = (FNUMF / FNUM) NOIF NMIF / ((TIMF - TIMI) S): 4 records of 10 molecules over 2 s at
// scale factor 2 give 40 molecules in 4 internal time units; a run with FNUM = 2 FNUMF takes half.
// The dialog is shown again while its counts cannot describe a file.
TEST_F(MoleculeFiles, EntryRateFromTheFile) {
  struct Case {
    float fnum, fent;
  } cases[] = {{1.0E12f, 10.0f}, {2.0E12f, 5.0f}, {0.5E12f, 20.0f}};
  for (const Case& c : cases) {
    write_input_file(10, 4, 1.0f, 3.0f);
    make_case(2.0f, 1, 3, 0, input_script(0, 4) + input_script(10, 1) + input_script(10, 4));
    MOLECULES.FNUM = c.fnum;
    MOL_FILE_INPUT_OPEN();
    const Molecules& m = MOLECULES;
    EXPECT_FLOAT_EQ(m.FENT, c.fent);
    EXPECT_EQ(m.FENT_REMAINDER, 0.0f);
    EXPECT_EQ(m.MIF_RECORD_LENGTH, molecule_record_length(10, 3, 0));
    EXPECT_GE(m.MIF_RECORD, 1);
    EXPECT_LT(m.MIF_RECORD, 4);  // the last record is never chosen at the set-up
    for (const char* line : {"Input file record length", "TIME INTERVAL", "first input molecule", "IFXF,ITBFF,FNUMF",
                             "PPG", "PVG", "NOIF,NMIF,FNUMF", "FENT ="})
      EXPECT_EQ(count_lines(line), 1) << line;
    EXPECT_TRUE(kit::script_used_up());
    kit::reset();
  }
}

// NMIF = 10: five molecules come from the record loaded at the set-up, then six from each record
// loaded later, none twice; each enters at its recorded position with its recorded velocity, in
// the cell there, with no remembered partner. NMIF = 1: every molecule loads a record.
TEST_F(MoleculeFiles, MoleculesTakenFromTheRecords) {
  for (const int32_t nmif : {10, 1}) {
    SCOPED_TRACE("NMIF " + std::to_string(nmif));
    write_input_file(nmif, 6, 0.0f, 1.0f);
    make_case(1.0f, 1, 3, 0, input_script(nmif, 6));
    DATA_SET.FILE_MOLECULES_FLAG = 1;
    MOL_FILE_INPUT_OPEN();
    Molecules& m = MOLECULES;
    m.IPC.fill(-7);
    m.FENT = 7.0f;  // 7 molecules a step, 35 in all
    const int32_t first_record = m.MIF_RECORD;
    for (int k = 0; k < 5; ++k) enter_from_molecule_file();
    ASSERT_EQ(m.NM, 35);
    // The record loaded at the set-up gives NMIF / 2 molecules, every later one NMIF / 2 + 1.
    int32_t n = 1, loads = 0;
    for (int32_t group = 0; n <= m.NM; ++group) {
      const int32_t size = group == 0 ? nmif / 2 : nmif / 2 + 1;
      std::set<int> seen;
      const int record = group == 0 ? first_record : static_cast<int>(m.PV(1, n)) / 1000;
      loads += group > 0;
      for (int32_t i = 0; i < size && n <= m.NM; ++i, ++n) {
        const int j = static_cast<int>(m.PV(1, n)) % 1000;
        ASSERT_EQ(static_cast<int>(m.PV(1, n)) / 1000, record) << "molecule " << n;
        EXPECT_TRUE(seen.insert(j).second) << "molecule " << j << " of record " << record << " taken twice";
        EXPECT_FLOAT_EQ(m.PP(1, n), 0.5f + 0.1f * static_cast<float>(j % 30));
        EXPECT_FLOAT_EQ(m.PP(2, n), 0.5f + 0.01f * static_cast<float>(record));
        int32_t cell = 0;
        FIND_COLLISION_CELL(cell, m.PP(1, n), m.PP(2, n));
        EXPECT_EQ(m.IP(2, n), cell);
        EXPECT_EQ(m.IPC(1, n), 0);
      }
    }
    EXPECT_EQ(count_lines("CHANGE TO RECORD"), loads);
    EXPECT_EQ(loads, nmif == 1 ? 35 : 5);
    kit::reset();
  }
}

// A file that cannot be the one described, or that holds an impossible molecule, stops the run
// with a line naming the file and what is wrong; a missing file is not created.
TEST_F(MoleculeFiles, BadInputFiles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void()> write;
    const char* line;
  } cases[] = {
      {"missing", [] {}, "DSMIF.DAT IS MISSING; NEEDED   1216.00000000000"},
      {"fewer records than entered", [] { write_input_file(10, 3, 0.0f, 1.0f); },
       "DSMIF.DAT SIZE   912.000000000000       BYTES, NOT   1216.0"},
      {"other molecules per record", [] { write_input_file(12, 4, 0.0f, 1.0f); },
       "DSMIF.DAT SIZE   1456.00000000000       BYTES, NOT   1216.0"},
      {"no time between first and last record", [] { write_input_file(10, 4, 1.0f, 1.0f); }, "DO NOT INCREASE"},
      {"species 0",
       [] { write_input_file(10, 4, 0, 1, 1E12f, [](int32_t, MoleculeRecordBuffers& b) { b.species(3) = 0; }); },
       "DSMIF.DAT RECORD           1  MOLECULE           3  HAS SPECIES           0"},
      {"species beyond the gas",
       [] { write_input_file(10, 4, 0, 1, 1E12f, [](int32_t, MoleculeRecordBuffers& b) { b.species(2) = 2; }); },
       "DSMIF.DAT RECORD           1  MOLECULE           2  HAS SPECIES           2"},
      {"position not a number",
       [=] { write_input_file(10, 4, 0, 1, 1E12f, [=](int32_t, MoleculeRecordBuffers& b) { b.pp(2, 5) = nan; }); },
       "MOLECULE           5  POSITION NOT FINITE"},
      {"velocity not a number",
       [=] { write_input_file(10, 4, 0, 1, 1E12f, [=](int32_t, MoleculeRecordBuffers& b) { b.pv(1, 1) = nan; }); },
       "MOLECULE           1  VELOCITY NOT FINITE"},
      {"velocity above that of light",
       [] { write_input_file(10, 4, 0, 1, 1E12f, [](int32_t, MoleculeRecordBuffers& b) { b.pv(2, 4) = 1.0E20f; }); },
       "DSMIF.DAT RECORD           1  MOLECULE           4  FASTER THAN LIGHT"},
      // The flow region is 4 m by 2 m.
      {"molecule far outside the region",
       [] { write_input_file(10, 4, 0, 1, 1E12f, [](int32_t, MoleculeRecordBuffers& b) { b.pp(1, 6) = 1.0E6f; }); },
       "DSMIF.DAT RECORD           1  MOLECULE           6  LIES OUTSIDE THE FLOW"},
      {"molecule just below the region",
       [] { write_input_file(10, 4, 0, 1, 1E12f, [](int32_t, MoleculeRecordBuffers& b) { b.pp(2, 2) = -0.01f; }); },
       "MOLECULE           2  LIES OUTSIDE THE FLOW"},
      {"flow geometry 99",
       [] {
         write_input_file(10, 4, 0.0f, 1.0f);
         std::fstream f("DSMIF.DAT", std::ios::in | std::ios::out | std::ios::binary);
         const int32_t code = 99;
         f.write(reinterpret_cast<const char*>(&code), sizeof code);  // the first word of record 1
       },
       "DSMIF.DAT RECORD           1  FLOW GEOMETRY          99  IS NEITHER 0 NOR 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("DSMIF.DAT");
    c.write();
    make_case(1.0f, 1, 3, 0, input_script(10, 4));
    EXPECT_EQ(stop_kind([] { MOL_FILE_INPUT_OPEN(); }), kErrorStop);
    EXPECT_EQ(count_lines(c.line), 1);
    if (std::string(c.what) == "missing") {
      EXPECT_FALSE(std::filesystem::exists("DSMIF.DAT")) << "created";
    }
    kit::reset();
  }
}

// A level below 0 in a file of a vibrating gas is refused too.
TEST_F(MoleculeFiles, NegativeVibrationalLevelIsRefused) {
  Array<float, 2> pp, pv;
  Array<int32_t, 1> species;
  Array<int8_t, 2> vib;
  pp.allocate(3, 4), pv.allocate(3, 4), species.allocate(4), vib.allocate(1, 4);
  species.fill(1);
  vib(1, 4) = -3;
  MoleculeRecordBuffers b{pp, pv, species, vib, 4, 3, 1};
  FixedRecordFile f;
  ASSERT_TRUE(f.open("X.DAT", static_cast<int32_t>(molecule_record_length(4, 3, 1)), FixedRecordFile::Mode::write));
  std::vector<unsigned char> bytes;
  pack_molecule_record({}, b, bytes);
  ASSERT_TRUE(f.write(1, bytes.data(), bytes.size()));
  f.close();
  ASSERT_TRUE(f.open("X.DAT", static_cast<int32_t>(molecule_record_length(4, 3, 1)), FixedRecordFile::Mode::read));
  EXPECT_EQ(stop_kind([&] { read_molecule_record(f, "X.DAT", 1, b, 1); }), kErrorStop);
  EXPECT_EQ(count_lines("X.DAT RECORD           1  MOLECULE           4  LEVEL BELOW 0"), 1);
}

// A recorded molecule outside every collision cell of this run, with none near it, stops the run.
TEST_F(MoleculeFiles, FileMoleculeOutsideTheFlowStops) {
  write_input_file(10, 4, 0.0f, 1.0f, 1E12f, [](int32_t, MoleculeRecordBuffers& b) {
    for (int32_t j = 1; j <= 10; ++j) b.pp(1, j) = 3.9f;
  });
  make_case(1.0f, 1, 3, 0, input_script(10, 4));
  // The last column of divisions lies outside the flow.
  for (int row = 1; row <= 2; ++row)
    for (int e = 1; e <= 2; ++e)
      for (int f = 1; f <= 2; ++f) CELLS.NCCFEL(row, 4, e, f) = -1;
  DATA_SET.FILE_MOLECULES_FLAG = 1;
  MOL_FILE_INPUT_OPEN();
  MOLECULES.FENT = 1.0f;
  EXPECT_EQ(stop_kind([] { enter_from_molecule_file(); }), kErrorStop);
  EXPECT_EQ(count_lines("NO CELL FOR FILE ENTRY MOL"), 1);
  EXPECT_EQ(count_lines("CHECK POSITIONING OF FILE I/O BOUNDARIES"), 1);
}

}  // namespace

namespace {

// The dialogs come back while a count is below 1; in axially symmetric flow dialog 206 has no
// minimum-y side and no flow-plane options.
TEST_F(MoleculeFiles, OutputDialogsAskAgainForCounts) {
  make_case(1.0f, 1, 3, 0,
            "dialog 205\nradio 1006\ndialog 206\nint 1015 0\ndialog 206\nradio 1069\nint 1046 0\n"
            "dialog 206\nradio 1069\nint 1015 7\nint 1046 3\ncheck 1037 1\n");
  DATA_SET.FLOW_GEOMETRY = 1;
  kit::clear_transcript();
  MOL_FILE_OUTPUT_OPEN();
  EXPECT_TRUE(kit::script_used_up());
  const Molecules& m = MOLECULES;
  EXPECT_EQ(m.MOF_BOUNDARY, 4);
  EXPECT_EQ(m.NMOF, 7);
  EXPECT_EQ(m.NOOF, 3);
  EXPECT_EQ(m.MOF_STOP, 1);
  int disabled = 0;
  for (const std::string& l : kit::transcript())
    if (l.find("dialog_field_state") != std::string::npos) ++disabled;
  EXPECT_EQ(disabled, 9);  // 1023, 1090 and 1091 at each of the three showings

  // A line file (1, 1) to (3, 1.5): dialog 204 comes back for a count below 1 and for a line
  // through the origin.
  kit::reset();
  make_case(1.0f, 1, 3, 0,
            "dialog 205\ndialog 204\nreal 1007 1\nreal 1008 1\nreal 1009 3\nreal 1010 1.5\nint 1046 0\n"
            "dialog 204\nreal 1007 1\nreal 1008 0.5\nreal 1009 2\nreal 1010 1\n"
            "dialog 204\nradio 1006\nreal 1007 1\nreal 1008 1\nreal 1009 3\nreal 1010 1.5\nint 1015 4\n");
  MOL_FILE_OUTPUT_OPEN();
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_EQ(m.MOF_SOURCE, 2);
  EXPECT_EQ(m.MOF_SIDE, 2);
  EXPECT_EQ(m.NMOF, 4);
  EXPECT_EQ(m.NOOF, 100);
  EXPECT_FLOAT_EQ(m.MOF_LINE_A, 0.5f);
  EXPECT_FLOAT_EQ(m.MOF_LINE_B, -2.0f);
  EXPECT_FLOAT_EQ(m.MOF_LINE_C, 1.5f);  // x2 y1 - x1 y2
}

// A continued run loads a record of the file the restart set describes, by the set-up's rule.
TEST_F(MoleculeFiles, ContinuedRunReloadsARecord) {
  write_input_file(10, 4, 0.0f, 1.0f);
  make_case();
  Molecules& m = MOLECULES;
  m.NMIF = 10, m.NOIF = 4, m.MIF_RECORD_LENGTH = static_cast<int32_t>(molecule_record_length(10, 3, 0));
  m.MIF_POSITION = 3;
  reload_molecule_input_record();
  EXPECT_EQ(m.MIF_POSITION, 0);
  ASSERT_GE(m.MIF_RECORD, 1);
  ASSERT_LT(m.MIF_RECORD, 4);
  EXPECT_FLOAT_EQ(m.MIF_PV(1, 7), 1000.0f * m.MIF_RECORD + 7);
  EXPECT_EQ(count_lines(" OF DSMIF HAS BEEN READ"), 1);

  // A file that went missing, or lost records, since the earlier run stops the continued run
  // before anything is read, with a line naming the file and the record.
  for (int32_t records : {0, 3}) {
    SCOPED_TRACE(records);
    std::filesystem::remove("DSMIF.DAT");
    if (records > 0) write_input_file(10, records, 0.0f, 1.0f);
    make_case();
    diag_log().clear_recorded();
    m.NMIF = 10, m.NOIF = 4, m.MIF_RECORD_LENGTH = static_cast<int32_t>(molecule_record_length(10, 3, 0));
    EXPECT_EQ(stop_kind([] { reload_molecule_input_record(); }), kErrorStop);
    EXPECT_EQ(count_lines(" COULD NOT BE READ"), 1);
    EXPECT_EQ(count_lines("DSMIF.DAT RECORD"), 1);
    EXPECT_EQ(count_lines(" OF DSMIF HAS BEEN READ"), 0);
  }
}

// The record a run starts with, from the random number R: trunc(R NOIF), 0 taken as 1, so that
// record 1 is twice as likely as each other one and record NOIF never comes unless it is 1.
TEST(MoleculeInputRecord, ChoiceFromTheRandomNumber) {
  struct Row {
    float R;
    int32_t noif, record;
  } rows[] = {{0.05f, 10, 1},      {0.15f, 10, 1}, {0.25f, 10, 2}, {0.95f, 10, 9},
              {0.9999999f, 10, 9}, {0.05f, 1, 1},  {0.99f, 1, 1},  {0.5f, 2, 1}};
  for (const Row& r : rows) EXPECT_EQ(molecule_input_record_choice(r.R, r.noif), r.record) << r.R << " " << r.noif;
}

}  // namespace
