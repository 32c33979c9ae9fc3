/*
 * Writes a demonstration table to KYBOD.DAT, one value per line in row order, then opens the
 * review dialogs when asked.
 */
#include "data/demo_table.hpp"

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "data/review_data_menus.hpp"

void write_demo_case(const DemoTable& table, int32_t review_flag) {
  TextFile file;
  file.open_or_stop("KYBOD.DAT");
  for (const DemoRow& row : table) {
    for (const DemoValue& v : row.values) {
      if (v.is_integer)
        file.line(v.i4);
      else
        file.line(v.r4);
    }
  }
  file.close_or_stop();
  // Only a flag of exactly 1 opens review, and only after the file is closed.
  if (review_flag == 1) REVIEW_DATA_MENUS();
}
