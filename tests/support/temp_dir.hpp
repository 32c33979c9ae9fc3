// A temporary working directory for a test: created fresh, made current, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempWorkDir {
 public:
  TempWorkDir() {
    // mkdtemp replaces the six X's with a unique name and creates the directory; if that fails,
    // the test runs in /tmp itself.
    char tmpl[] = "/tmp/kybo_test_XXXXXX";
    char* made = ::mkdtemp(tmpl);
    path_ = made ? made : "/tmp";
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempWorkDir() {
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing. The /tmp fallback is never
    // removed.
    std::filesystem::current_path(old_, ec);
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
  }
  // A copy would restore the directory and remove it twice.
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const std::filesystem::path& p, const std::string& text) {
  // Replaces any earlier contents; binary mode writes the bytes without line-end translation.
  std::ofstream out(p, std::ios::binary);
  out << text;
}
