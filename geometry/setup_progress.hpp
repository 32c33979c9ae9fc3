// The progress bar of the long set-up phases (field 1159 of the progress dialogs 187 and 188).
//
// The bar takes ranges up to 65530: a larger count of steps is divided by 1.2 (truncated) until
// it fits, and the step with it, so the bar shows the truncated running sum of the steps.
#pragma once

#include <cstdint>

#include "kit/dialogs.hpp"

class SetupProgress {
 public:
  static constexpr int kBar = 1159;

  explicit SetupProgress(int32_t steps) : range_(steps) {
    while (range_ > 65530) {
      range_ = static_cast<int32_t>(static_cast<float>(range_) / 1.2f);
      step_ = step_ / 1.2f;
    }
  }
  int32_t range() const { return range_; }
  float step() const { return step_; }

  // The range and an empty bar, in the selected dialog.
  void start() const {
    kit::dialog_progress_range(kBar, 0, range_);
    kit::dialog_put_progress(kBar, 0);
  }
  // One step further.
  void advance() {
    progress_ += step_;
    kit::dialog_put_progress(kBar, static_cast<int32_t>(progress_));
  }

 private:
  int32_t range_;
  float step_ = 1.0f;
  float progress_ = 0.0f;
};
