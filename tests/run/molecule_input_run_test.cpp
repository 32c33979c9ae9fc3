// A new run of KYBO, headless, whose data set lets molecules enter from a molecule input file:
// dialog 202 takes the file's shape, the set-up logs the file and its entry rate before the
// restart set is written, and the time steps take molecules from it, changing records as they go.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/binary_file.hpp"
#include "core/molecule_record.hpp"
#include "tests/run/kybo_session.hpp"

namespace {

using MoleculeInputRun = KyboSession;

// Four records of ten argon molecules at x = 5 m, y = j - 5 m, moving at (700 + j, 0, 0) m/s;
// recorded over 1E-4 s with FNUM 1E19: some three molecules a step of the run.
void write_dsmif() {
  const int32_t nmif = 10, noif = 4;
  Array<float, 2> pp, pv;
  Array<int32_t, 1> species;
  Array<int8_t, 2> vib;
  pp.allocate(3, nmif), pv.allocate(3, nmif), species.allocate(nmif), vib.allocate(0, nmif);
  for (int32_t j = 1; j <= nmif; ++j) {
    pp(1, j) = 5.0f, pp(2, j) = static_cast<float>(j) - 5.0f;
    pv(1, j) = 700.0f + static_cast<float>(j);
    species(j) = 1;
  }
  FixedRecordFile f;
  ASSERT_TRUE(
      f.open("DSMIF.DAT", static_cast<int32_t>(molecule_record_length(nmif, 3, 0)), FixedRecordFile::Mode::write));
  for (int32_t k = 1; k <= noif; ++k) {
    std::vector<unsigned char> bytes;
    pack_molecule_record({0, 0, 1.0E19f,
                          k == 1      ? 0.0f
                          : k == noif ? 1.0E-4f
                                      : 0.0f},
                         {pp, pv, species, vib, nmif, 3, 0}, bytes);
    ASSERT_TRUE(f.write(k, bytes.data(), bytes.size()));
  }
  ASSERT_TRUE(f.close());
}

TEST_F(MoleculeInputRun, FileMoleculesEnterTheNewRun) {
  std::string data = read_file(std::filesystem::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat");
  const size_t at = data.find("0 file_flag");
  ASSERT_NE(at, std::string::npos);
  data.replace(at, 1, "1");
  write_file("KYBOD.DAT", data);
  write_dsmif();
  ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\ndialog 202\nint 1015 10\nint 1046 "
                     "4\ndialog 199\nclose 20\n",
                     1280, false),
            0);
  const std::vector<std::string> log = diag_lines();
  std::vector<std::string> order;
  for (const char* text :
       {"INITIAL STATE SET", "Input file record length", "TIME INTERVAL", "first input molecule", "IFXF,ITBFF,FNUMF",
        "PPG", "PVG", "NOIF,NMIF,FNUMF", "FENT =", "RESTART FILE WRITTEN", "CHANGE TO RECORD"})
    for (const std::string& l : log)
      if (l.find(text) != std::string::npos) {
        order.push_back(text);
        break;
      }
  EXPECT_EQ(order, (std::vector<std::string>{"INITIAL STATE SET", "Input file record length", "TIME INTERVAL",
                                             "first input molecule", "IFXF,ITBFF,FNUMF", "PPG", "PVG",
                                             "NOIF,NMIF,FNUMF", "FENT =", "RESTART FILE WRITTEN", "CHANGE TO RECORD"}));
  // The restart set keeps the file's shape and rate.
  const Molecules& m = MOLECULES;
  EXPECT_EQ(m.NMIF, 10);
  EXPECT_EQ(m.NOIF, 4);
  EXPECT_GT(m.FENT, 0.0f);
  // File molecules are in the flow: those whose velocity is a recorded one and that stand on
  // their recorded line x = 5 m, y = j - 5 m within a step's flight.
  int found = 0;
  const float scale = DATA_SET.SCALE_FACTOR;
  for (int32_t n = 1; n <= m.NM; ++n) {
    const float u = m.PV(1, n);
    const int j = static_cast<int>(u - 700.0f + 0.5f);
    if (u != 700.0f + static_cast<float>(j) || j < 1 || j > 10 || m.PV(2, n) != 0.0f || m.PV(3, n) != 0.0f) continue;
    ++found;
    EXPECT_NEAR(m.PP(2, n) / scale, static_cast<float>(j) - 5.0f, 1e-3f);
    EXPECT_GE(m.PP(1, n) / scale, 5.0f);
  }
  EXPECT_GT(found, 0);
}

}  // namespace
