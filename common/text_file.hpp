// Text files: lines ending in CR LF, opened for writing from their start (or for appending).
//
// A write that fails (a full disk) is found at once or at the close; error() then holds the
// system's error number of the first failure, and system_reason() its words for a log line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/free_format.hpp"

class TextFile {
 public:
  enum class Mode { rewrite, append };

  TextFile() = default;
  ~TextFile() { close(); }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens once; false when the file cannot be opened.
  bool open(const std::string& path, Mode mode = Mode::rewrite);
  // Opens with the bounded retry of result files; stops the program when every try fails.
  void open_retry(const std::string& path, Mode mode = Mode::rewrite);
  // Opens once; stops the program with a log line naming the file when it cannot be opened.
  void open_or_stop(const std::string& path, Mode mode = Mode::rewrite);

  bool is_open() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  // One free-format write.
  void write(const FreeFormatLine& line);
  template <typename... V>
  void line(const V&... values) {
    write(FreeFormatLine(values...));
  }
  // One line as it stands, with CR LF added.
  void write_line(std::string_view text);

  void flush();
  // Closes; false when a buffered write failed.
  bool close();
  // Closes; a failed write stops the program with a log line naming the file and the reason.
  void close_or_stop();
  // The system's error number of the first failed open or write since the last open (0: none).
  int error() const { return error_; }

 private:
  void note_failure();

  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
  int error_ = 0;
};

// The system's words for an error number ("No space left on device"), for the end of a log line.
std::string system_reason(int error_number);
// ": " and the system's words for a failure, to end a log line; empty when the failure was not
// the system's (error number 0, for example a size that does not match).
std::string failure_reason(int error_number);

// Flushes and closes every text file still open (the program's end does this); a file whose
// writes failed is said in the log and on standard error, and the exit status becomes 1.
void close_all_text_files();

// fopen with a bounded number of attempts a short time apart (a file held by another program
// for a moment); nullptr when every attempt failed.
std::FILE* open_retry_file(const std::string& path, const char* mode);
