// Free-format input: the list-directed reads of the data set file and its relatives.
//
// Each read starts at the next line, takes its values separated by blanks or commas across as
// many lines as it needs, and drops the rest of its last line. So an x,y pair may stand on one
// line or on two, and an integer may be read into a real. A missing value or a value that does
// not convert ends the program with a log line naming the file, the line number and the item; a
// file that cannot be opened or read (a directory), with a line naming it and the system's
// reason. The try_ forms report the end of the file instead (the editor's reads of the previous
// data set).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FreeFormatInput {
 public:
  // Opens and loads the file; stops the program when it cannot be opened or read.
  explicit FreeFormatInput(const std::string& path);
  // An input that holds no file (opened() is false); for the callers that test first.
  FreeFormatInput() = default;
  static bool exists(const std::string& path);

  bool opened() const { return opened_; }
  const std::string& path() const { return path_; }
  // Lines consumed so far (the number of the last line a read used).
  int line_number() const { return next_line_; }
  bool at_end() const { return next_line_ >= static_cast<int>(lines_.size()); }

  // One read of one or more values; stops the program on a missing or bad value.
  template <typename... T>
  void read(std::string_view item, T&... values) {
    if (!read_values(item, true, {Slot(values)...})) {
      // Unreachable: read_values stops the program on failure when asked to.
    }
  }
  // The same, returning false (and leaving the position at the end) when the file ends before
  // the values do; a value that does not convert still stops the program.
  template <typename... T>
  bool try_read(std::string_view item, T&... values) {
    return read_values(item, false, {Slot(values)...});
  }

  // One whole line as text (the rest of the line is the value); stops at the end of the file.
  std::string read_line(std::string_view item);

 private:
  struct Slot {
    enum Kind { i4, i1, r4, r8, str } kind;
    void* p;
    Slot(int32_t& v) : kind(i4), p(&v) {}
    Slot(int8_t& v) : kind(i1), p(&v) {}
    Slot(float& v) : kind(r4), p(&v) {}
    Slot(double& v) : kind(r8), p(&v) {}
    Slot(std::string& v) : kind(str), p(&v) {}
  };
  bool read_values(std::string_view item, bool must, std::initializer_list<Slot> slots);
  [[noreturn]] void fail(std::string_view item, std::string_view what, int line) const;

  std::string path_;
  std::vector<std::string> lines_;
  int next_line_ = 0;
  bool opened_ = false;
};

// Conversions of one list-directed token; false when the token is not such a value.
bool parse_int32(std::string_view token, int32_t& out);
bool parse_real(std::string_view token, double& out);
bool parse_float(std::string_view token, float& out);
