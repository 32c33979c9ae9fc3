// The choice of a demonstration case.
#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "data/demo_cases.hpp"
#include "kit/dialogs.hpp"
#include "resources/dialog_names.hpp"
#include "run/main_program.hpp"

namespace {

// The radio group is read through its first button, and the result is taken as a case number from
// 1 to 9.
constexpr int kChoiceDialog = 141, kFirstRow = dlg::demo_choice::case_1, kReviewBox = dlg::demo_choice::review;
constexpr int kOwnDialogX = 2, kOwnDialogY = 40, kFocus = dlg::demo_choice::case_1;

// One row of the choice dialog: its radio button, its "About" box and its notes dialog.
struct CaseRow {
  int radio;
  int about;
  int notes;
};

// Entry i-1 belongs to case i; notes is the dialog shown when that row's About box is ticked.
constexpr CaseRow kRows[9] = {
    {dlg::demo_choice::case_1, dlg::demo_choice::about_1, 142},
    {dlg::demo_choice::case_2, dlg::demo_choice::about_2, 157},
    {dlg::demo_choice::case_3, dlg::demo_choice::about_3, 158},
    {dlg::demo_choice::case_4, dlg::demo_choice::about_4, 160},
    {dlg::demo_choice::case_5, dlg::demo_choice::about_5, 161},
    {dlg::demo_choice::case_6, dlg::demo_choice::about_6, 162},
    {dlg::demo_choice::case_7, dlg::demo_choice::about_7, 163},
    {dlg::demo_choice::case_8, dlg::demo_choice::about_8, 197},
    {dlg::demo_choice::case_9, dlg::demo_choice::about_9, 207},
};

}  // namespace

void choose_demonstration_case() {
  // The first showing selects case 1; later showings select the case whose notes were just read.
  int32_t case_number = 1;
  for (;;) {
    kit::dialog_load(kChoiceDialog);
    kit::dialog_select(kChoiceDialog);
    kit::dialog_put_radio(kRows[case_number - 1].radio);
    // Every box starts unticked at each showing.
    for (const CaseRow& row : kRows) kit::dialog_put_check(row.about, 0);
    kit::dialog_put_check(kReviewBox, 0);
    kit::dialog_show_modal(kOwnDialogX, kOwnDialogY, kFocus);
    case_number = kit::dialog_get_radio(kFirstRow);
    // Any value outside 1 to 9 stops the program before kRows is indexed with it.
    if (case_number < 1 || case_number > 9) {
      diag("THE DEMONSTRATION CASE DIALOG RETURNED NO CASE, CASE NUMBER =", case_number);
      stop_program(StopKind::error, "no demonstration case chosen");
    }
    // Only the chosen row's "About" box counts.
    const int32_t notes_flag = kit::dialog_get_check(kRows[case_number - 1].about);
    const int32_t review_flag = kit::dialog_get_check(kReviewBox);
    kit::dialog_unload();

    // Without notes the case runs, with the review flag, and the choice ends. With notes they are
    // shown, and the choice dialog returns with the same case selected.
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
