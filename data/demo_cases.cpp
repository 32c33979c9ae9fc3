/*
 * Maps a case number to its case routine; each branch returns, so reaching the code after the
 * switch means the number lay outside 1 to 9.
 */
#include "data/demo_cases.hpp"

#include "common/diag_log.hpp"
#include "common/stop.hpp"

void run_demo_case(int32_t case_number, int32_t review_flag) {
  switch (case_number) {
    case 1:
      return DEMO_CASE_1(review_flag);
    case 2:
      return DEMO_CASE_2(review_flag);
    case 3:
      return DEMO_CASE_3(review_flag);
    case 4:
      return DEMO_CASE_4(review_flag);
    case 5:
      return DEMO_CASE_5(review_flag);
    case 6:
      return DEMO_CASE_6(review_flag);
    case 7:
      return DEMO_CASE_7(review_flag);
    case 8:
      return DEMO_CASE_8(review_flag);
    case 9:
      return DEMO_CASE_9(review_flag);
  }
  // The bad number is logged before the program is stopped.
  diag("NO DEMONSTRATION CASE", case_number);
  stop_program(StopKind::error, "no demonstration case " + std::to_string(case_number));
}
