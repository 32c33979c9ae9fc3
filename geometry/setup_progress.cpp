/*
 * Makes the window-kit calls of the set-up progress dialogs and their bar, so the set-up phases
 * need no window-kit header.
 */
#include "geometry/setup_progress.hpp"

#include "kit/dialogs.hpp"

void SetupProgress::start() const {
  kit::dialog_progress_range(kBar, 0, range_);
  kit::dialog_put_progress(kBar, 0);
}

void SetupProgress::advance() {
  // The float sum keeps the fractional steps of a reduced range, and the bar shows the sum
  // truncated.
  progress_ += step_;
  kit::dialog_put_progress(kBar, static_cast<int32_t>(progress_));
}

ProgressDialog::ProgressDialog(ProgressDialogNumber number) : number_(number), unwinding_(std::uncaught_exceptions()) {
  kit::dialog_load(number_);
  kit::dialog_select(number_);
  kit::dialog_show_modeless(2, 40, 0);
}

SetupProgress ProgressDialog::start_bar(int32_t steps, std::string_view text) const {
  SetupProgress bar(steps);
  bar.start();
  kit::dialog_put_string(kText, text);
  return bar;
}

void ProgressDialog::finish() {
  kit::dialog_select(number_);
  unload();
}

void ProgressDialog::unload() {
  kit::dialog_unload();
  // Clearing open_ keeps the destructor from unloading the dialog a second time.
  open_ = false;
}
