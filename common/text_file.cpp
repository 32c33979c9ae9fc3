/*
 * Opens, writes and closes text output files whose lines end in CR LF, and tracks every open one
 * so that the program's end can close what is still open. Opening either returns false, retries
 * with pauses, or stops the program with a log line. A failed write keeps only the first error
 * number, and close() reports any failure since the open.
 */
#include "common/text_file.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "common/diag_log.hpp"
#include "common/interrupt.hpp"
#include "common/stop.hpp"

namespace {
// Each TextFile pushes itself here on a successful open and erases itself on close, so the list
// holds exactly the files still open.
std::vector<TextFile*>& open_files() {
  static std::vector<TextFile*> files;
  return files;
}
// 20 attempts with a 50 ms pause between them: at most 19 pauses, about 0.95 s of waiting before
// giving up.
constexpr int kOpenAttempts = 20;
constexpr auto kOpenPause = std::chrono::milliseconds(50);
}  // namespace

std::string system_reason(int error_number) {
  return error_number != 0 ? std::strerror(error_number) : "unknown error";
}

std::string failure_reason(int error_number) {
  return error_number != 0 ? ": " + system_reason(error_number) : std::string();
}

// The pause comes only between attempts, so the 20th failure returns nullptr at once.
std::FILE* open_retry_file(const std::string& path, const char* mode) {
  for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
    if (std::FILE* f = std::fopen(path.c_str(), mode)) return f;
    if (attempt < kOpenAttempts) std::this_thread::sleep_for(kOpenPause);
  }
  return nullptr;
}

bool TextFile::open(const std::string& path, Mode mode) {
  close();
  // errno is cleared so that error_ holds this fopen's own error; a failure that leaves errno at 0
  // stores 0.
  errno = 0;
  file_ = std::fopen(path.c_str(), mode == Mode::append ? "ab" : "wb");
  error_ = file_ ? 0 : errno;
  if (!file_) return false;
  path_ = path;
  failed_ = false;
  open_files().push_back(this);
  flush_on_interrupt(file_);
  return true;
}

void TextFile::open_retry(const std::string& path, Mode mode) {
  close();
  errno = 0;
  file_ = open_retry_file(path, mode == Mode::append ? "ab" : "wb");
  if (!file_) {
    diag("FILE COULD NOT BE OPENED: ", path, ": ", system_reason(errno));
    stop_program(StopKind::error, "cannot open " + path);
  }
  path_ = path;
  failed_ = false;
  error_ = 0;
  open_files().push_back(this);
  flush_on_interrupt(file_);
}

void TextFile::open_or_stop(const std::string& path, Mode mode) {
  if (!open(path, mode)) {
    diag("FILE COULD NOT BE OPENED: ", path, ": ", system_reason(error_));
    stop_program(StopKind::error, "cannot open " + path);
  }
}

void TextFile::note_failure() {
  // Only the first failure sets error_; a failure with errno 0 becomes EIO, so error() is nonzero
  // after any failure.
  if (!failed_) error_ = errno != 0 ? errno : EIO;
  failed_ = true;
}

void TextFile::write(const FreeFormatLine& line) {
  if (!file_) return;
  const std::string t = line.text();
  const WholeLineWrite whole;
  errno = 0;
  if (std::fwrite(t.data(), 1, t.size(), file_) != t.size()) note_failure();
}

void TextFile::write_line(std::string_view text) {
  if (!file_) return;
  const WholeLineWrite whole;
  errno = 0;
  // A failure of either the text or its CR LF marks the file failed.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fwrite("\r\n", 1, 2, file_) != 2)
    note_failure();
}

void TextFile::flush() {
  errno = 0;
  if (file_ && std::fflush(file_) != 0) note_failure();
}

bool TextFile::close() {
  if (!file_) return true;
  const WholeLineWrite whole;
  forget_on_interrupt(file_);
  errno = 0;
  if (std::fclose(file_) != 0) note_failure();
  // False also when an earlier write or flush failed, not only the fclose.
  const bool ok = !failed_;
  file_ = nullptr;
  auto& files = open_files();
  files.erase(std::remove(files.begin(), files.end(), this), files.end());
  return ok;
}

void TextFile::close_or_stop() {
  const std::string path = path_;
  if (close()) return;
  diag("FILE ", path, " COULD NOT BE WRITTEN: ", system_reason(error_));
  stop_program(StopKind::error, "cannot write " + path);
}

void close_all_text_files() {
  // Each close() erases that file from the list, so the loop ends once every file has been closed.
  while (!open_files().empty()) {
    TextFile& file = *open_files().back();
    const std::string path = file.path();
    // A file still open as the program ends (the velocity sample of a run closed in its middle)
    // whose writes failed is said as a result file is.
    if (!file.close()) diag_output_failure("FILE ", path, " COULD NOT BE WRITTEN: ", system_reason(file.error()));
  }
}
