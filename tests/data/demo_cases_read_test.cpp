// The nine demonstration data sets through the data set reader: each reads without a refusal
// and needs every one of its lines (the same file less its last line stops the reader).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/stop.hpp"
#include "data/case_records.hpp"
#include "data/demo_cases.hpp"
#include "data/read_data.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(DemonstrationDataSets, ReadLineForLine) {
  for (int k = 1; k <= 9; ++k) {
    TempWorkDir dir;
    run_demo_case(k, 0);
    reset_all_records();
    EXPECT_NO_THROW(READ_DATA()) << "case " << k;

    std::string text = read_file("KYBOD.DAT");
    ASSERT_GE(text.size(), 2u);
    text.resize(text.size() - 2);  // the last CR LF
    text.resize(text.rfind("\r\n") + 2);
    write_file("KYBOD.DAT", text);
    reset_all_records();
    EXPECT_THROW(READ_DATA(), ProgramStop) << "case " << k << " does not need its last line";
  }
}

}  // namespace
