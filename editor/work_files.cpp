/*
 * Thin wrappers over the text file and free-format reader: scratch-file writes, reads of the
 * previous data set, and the fallback to new-data mode when a read fails.
 */
#include "editor/work_files.hpp"

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "editor/editor_state.hpp"
#include "kit/message_box.hpp"

void ScratchFile::open() { file_.open_or_stop(kScratchFile); }

void ScratchFile::append(int32_t value) { file_.line(value); }
void ScratchFile::append(float value) { file_.line(value); }
void ScratchFile::append_pair(float x, float y) { file_.line(x, y); }

void ScratchFile::close() {
  // Closing a scratch file that is not open does nothing.
  if (!file_.is_open()) return;
  file_.close_or_stop();
}

void PreviousDataSet::open() { input_ = FreeFormatInput(kPreviousDataFile); }

void PreviousDataSet::close() { input_ = FreeFormatInput(); }

void PreviousDataSet::take(bool read) {
  // Every read that reports failure takes the end-of-file fallback.
  if (!read) previous_data_set_ended();
}

void previous_data_set_ended() {
  kit::message_box(kit::kOk, kit::kInfoIcon, 0, "Switch to Set New Data mode", "End of File");
  EDITOR_STATE.EDIT_MODE = 1;
}
