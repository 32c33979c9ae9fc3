// The choice of a demonstration case.
#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "data/demo_cases.hpp"
#include "kit/dialogs.hpp"
#include "run/main_program.hpp"

namespace {

constexpr int kChoiceDialog = 141, kFirstRow = 1005, kReviewBox = 1042;
constexpr int kOwnDialogX = 2, kOwnDialogY = 40, kFocus = 1005;

// One row of the choice dialog: its radio button, its "About" box and its notes dialog.
struct CaseRow {
  int radio;
  int about;
  int notes;
};

constexpr CaseRow kRows[9] = {
    {1005, 1036, 142}, {1006, 1037, 157}, {1023, 1038, 158}, {1069, 1039, 160}, {1090, 1040, 161},
    {1091, 1041, 162}, {1073, 1043, 163}, {1074, 1044, 197}, {1075, 1047, 207},
};

}  // namespace

void choose_demonstration_case() {
  int32_t case_number = 1;
  for (;;) {
    kit::dialog_load(kChoiceDialog);
    kit::dialog_select(kChoiceDialog);
    kit::dialog_put_radio(kRows[case_number - 1].radio);
    for (const CaseRow& row : kRows) kit::dialog_put_check(row.about, 0);
    kit::dialog_put_check(kReviewBox, 0);
    kit::dialog_show_modal(kOwnDialogX, kOwnDialogY, kFocus);
    case_number = kit::dialog_get_radio(kFirstRow);
    if (case_number < 1 || case_number > 9) {
      diag("THE DEMONSTRATION CASE DIALOG RETURNED NO CASE, CASE NUMBER =", case_number);
      stop_program(StopKind::error, "no demonstration case chosen");
    }
    // Only the chosen row's "About" box counts.
    const int32_t notes_flag = kit::dialog_get_check(kRows[case_number - 1].about);
    const int32_t review_flag = kit::dialog_get_check(kReviewBox);
    kit::dialog_unload();

    if (notes_flag != 1) {
      run_demo_case(case_number, review_flag);
      return;
    }
    const int notes = kRows[case_number - 1].notes;
    kit::dialog_load(notes);
    kit::dialog_select(notes);
    kit::dialog_show_modal(kOwnDialogX, kOwnDialogY, kFocus);
    kit::dialog_unload();
  }
}
