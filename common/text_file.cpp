#include "common/text_file.hpp"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "common/diag_log.hpp"
#include "common/stop.hpp"

namespace {
std::vector<TextFile*>& open_files() {
  static std::vector<TextFile*> files;
  return files;
}
constexpr int kOpenAttempts = 20;
constexpr auto kOpenPause = std::chrono::milliseconds(50);
}  // namespace

std::FILE* open_retry_file(const std::string& path, const char* mode) {
  for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
    if (std::FILE* f = std::fopen(path.c_str(), mode)) return f;
    if (attempt < kOpenAttempts) std::this_thread::sleep_for(kOpenPause);
  }
  return nullptr;
}

bool TextFile::open(const std::string& path, Mode mode) {
  close();
  file_ = std::fopen(path.c_str(), mode == Mode::append ? "ab" : "wb");
  if (!file_) return false;
  path_ = path;
  failed_ = false;
  open_files().push_back(this);
  return true;
}

void TextFile::open_retry(const std::string& path, Mode mode) {
  close();
  file_ = open_retry_file(path, mode == Mode::append ? "ab" : "wb");
  if (!file_) {
    diag("FILE COULD NOT BE OPENED: ", path);
    stop_program(StopKind::error, "cannot open " + path);
  }
  path_ = path;
  failed_ = false;
  open_files().push_back(this);
}

void TextFile::open_or_stop(const std::string& path, Mode mode) {
  if (!open(path, mode)) {
    diag("FILE COULD NOT BE OPENED: ", path);
    stop_program(StopKind::error, "cannot open " + path);
  }
}

void TextFile::write(const FreeFormatLine& line) {
  if (!file_) return;
  const std::string t = line.text();
  if (std::fwrite(t.data(), 1, t.size(), file_) != t.size()) failed_ = true;
}

void TextFile::write_line(std::string_view text) {
  if (!file_) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fwrite("\r\n", 1, 2, file_) != 2)
    failed_ = true;
}

void TextFile::flush() {
  if (file_ && std::fflush(file_) != 0) failed_ = true;
}

bool TextFile::close() {
  if (!file_) return true;
  bool ok = std::fclose(file_) == 0 && !failed_;
  file_ = nullptr;
  auto& files = open_files();
  files.erase(std::remove(files.begin(), files.end(), this), files.end());
  return ok;
}

void close_all_text_files() {
  while (!open_files().empty()) open_files().back()->close();
}
