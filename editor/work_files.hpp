// The editor's work files.
//
// KYBOD.SCR, the scratch file: one free-format line per accepted item, in the order of the data
// set file, without labels; an x,y pair is one line of two reals. KYBOD.OLD, the previous data
// set (a copy of KYBOD.DAT made at the start of a modify pass), read item by item with free-format
// reads. A read of KYBOD.OLD that meets the end of the file shows the box "End of File" /
// "Switch to Set New Data mode", lowers EDIT_MODE to 1 (new data) and leaves the value as it
// was; every further read does the same. A value that does not convert, or a work file that
// cannot be opened or written, stops the program with a log line naming the file.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/free_input.hpp"
#include "common/text_file.hpp"

inline constexpr const char* kScratchFile = "KYBOD.SCR";
inline constexpr const char* kPreviousDataFile = "KYBOD.OLD";
inline constexpr const char* kDataSetFile = "KYBOD.DAT";

class ScratchFile {
 public:
  // Created afresh, or rewritten from its start.
  void open();
  void append(int32_t value);
  void append(float value);
  void append_pair(float x, float y);
  // Closes the file; a write that failed stops the program.
  void close();
  bool is_open() const { return file_.is_open(); }

 private:
  TextFile file_;
};

class PreviousDataSet {
 public:
  // Opens KYBOD.OLD at its start; a missing file stops the program.
  void open();
  void close();
  bool is_open() const { return input_.opened(); }

  // One item (a pair reads two values from one read), with the end-of-file fallback.
  void read(std::string_view item, int32_t& value) { take(input_.try_read(item, value)); }
  void read(std::string_view item, float& value) { take(input_.try_read(item, value)); }
  void read(std::string_view item, float& x, float& y) { take(input_.try_read(item, x, y)); }

 private:
  void take(bool read);
  FreeFormatInput input_;
};

// The end-of-file fallback by itself: the box, then new-data mode.
void previous_data_set_ended();
