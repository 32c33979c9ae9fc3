// The progress dialogs of the long set-up phases: 187 (forming cells), 188 (element fractions,
// cell locations), 200 (the wait notice of the cell pairs), and their bar, field 1159.
//
// A `ProgressDialog` loads its dialog, selects it and shows it modeless at the set-up position
// for the length of a phase; the phase ends it with finish() (select and unload, for phases that
// may have selected another dialog meanwhile) or unload() (the selected dialog, still this one).
// Should a phase leave without either, the destructor finishes it, except while a stop unwinds
// the stack (a kit call then could stop again).
//
// The bar takes ranges up to 65530: a larger count of steps is divided by 1.2 (truncated) until
// it fits, and the step with it, so the bar shows the truncated running sum of the steps.
//
// The kit calls sit in setup_progress.cpp, so that the phases that show progress include no
// window-kit header.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "resources/dialog_names.hpp"

enum ProgressDialogNumber : int {
  kCellFormationProgress = 187,
  kGeometryProgress = 188,
  kInitialFlowProgress = 189,
  kCollisionCellProgress = 191,
  kCellPairsWait = 200,
};

class SetupProgress {
 public:
  static constexpr int kBar = dlg::setup_progress::bar;

  explicit SetupProgress(int32_t steps) : range_(steps) {
    while (range_ > 65530) {
      range_ = static_cast<int32_t>(static_cast<float>(range_) / 1.2f);
      step_ = step_ / 1.2f;
    }
  }
  int32_t range() const { return range_; }
  float step() const { return step_; }

  // The range and an empty bar, in the selected dialog.
  void start() const;
  // One step further.
  void advance();

 private:
  int32_t range_;
  float step_ = 1.0f;
  float progress_ = 0.0f;
};

class ProgressDialog {
 public:
  static constexpr int kText = dlg::setup_progress::phase;  // the line that names the phase

  explicit ProgressDialog(ProgressDialogNumber number);
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;
  ~ProgressDialog() {
    if (open_ && std::uncaught_exceptions() == unwinding_) finish();
  }

  // A bar of `steps` steps, started empty, then the phase's text.
  SetupProgress start_bar(int32_t steps, std::string_view text) const;

  void finish();
  void unload();

 private:
  int number_;
  int unwinding_;
  bool open_ = true;
};
