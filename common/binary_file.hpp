// Binary files, little-endian, values back to back:
//   counted records   a 4-byte count of the data bytes, the data, the count again; one write
//                     is one record (restart record files, molecule spill files)
//   plain binary      values without counts (the console program's files)
//   fixed records     record k of L 4-byte words starts at byte (k-1)*L*4, shorter records
//                     padded with zero bytes, no header (molecule output and input files)
//   raw array         the bytes of one whole array and nothing else (.SCR restart members)
// Every reader checks what it reads and ends the program with a log line naming the file on a
// mismatch; writers report failure through their return value.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/array.hpp"

static_assert(std::endian::native == std::endian::little, "the file formats are little-endian");

// The data of one record, built value by value.
class RecordBuilder {
 public:
  template <typename T>
  RecordBuilder& add(const T& v) {
    static_assert(std::is_arithmetic_v<T>, "numbers only");
    add_bytes(&v, sizeof v);
    return *this;
  }
  template <typename T, int N>
  RecordBuilder& add(const Array<T, N>& a) {
    add_bytes(a.data(), a.byte_size());
    return *this;
  }
  RecordBuilder& add_bytes(const void* p, size_t n);
  const std::vector<unsigned char>& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::vector<unsigned char> bytes_;
};

class BinaryWriter {
 public:
  BinaryWriter() = default;
  ~BinaryWriter() { close(); }
  BinaryWriter(const BinaryWriter&) = delete;
  BinaryWriter& operator=(const BinaryWriter&) = delete;

  // Creates or truncates; `retry` uses the bounded retry of record files.
  bool open(const std::string& path, bool retry = false);
  bool is_open() const { return file_ != nullptr; }
  // Plain values.
  template <typename T>
  void put(const T& v) {
    static_assert(std::is_arithmetic_v<T>, "numbers only");
    put_bytes(&v, sizeof v);
  }
  template <typename T, int N>
  void put(const Array<T, N>& a) {
    put_bytes(a.data(), a.byte_size());
  }
  void put_bytes(const void* p, size_t n);
  // One counted record.
  void put_record(const RecordBuilder& r);
  // True while every write so far succeeded.
  bool good() const { return file_ != nullptr && !failed_; }
  // Pushes what was written through to the disk (stdio buffer, then the file system), so that a
  // file renamed into place afterwards survives a crash whole; false when that failed.
  bool sync();
  // False when any write or the close failed.
  bool close();
  // The CRC-32 (common/crc32.hpp) and the count of the bytes put since the open, formed as they
  // are written.
  uint32_t crc32() const { return crc_; }
  int64_t bytes_put() const { return bytes_; }
  // The system's error number of the failed open or of the first failed write, sync or close
  // (0 when none failed, or when the failure was not the system's); system_reason() words it.
  int error() const { return error_; }

 private:
  void fail(int error_number);

  std::FILE* file_ = nullptr;
  std::string path_;
  uint32_t crc_ = 0;
  int64_t bytes_ = 0;
  bool failed_ = false;
  int error_ = 0;
};

// The data of one counted record as read, taken value by value.
class RecordView {
 public:
  RecordView(std::string file, int record, std::vector<unsigned char> bytes)
      : file_(std::move(file)), record_(record), bytes_(std::move(bytes)) {}
  template <typename T>
  T get() {
    T v;
    get_bytes(&v, sizeof v);
    return v;
  }
  template <typename T>
  void get(T& v) {
    get_bytes(&v, sizeof v);
  }
  template <typename T, int N>
  void get(Array<T, N>& a) {
    get_bytes(a.data(), a.byte_size());
  }
  void get_bytes(void* p, size_t n);
  size_t remaining() const { return bytes_.size() - pos_; }
  size_t size() const { return bytes_.size(); }
  // Stops the program unless every byte of the record was taken.
  void finish() const;

 private:
  std::string file_;
  int record_;
  std::vector<unsigned char> bytes_;
  size_t pos_ = 0;
};

class BinaryReader {
 public:
  BinaryReader() = default;
  ~BinaryReader() { close(); }
  BinaryReader(const BinaryReader&) = delete;
  BinaryReader& operator=(const BinaryReader&) = delete;

  // Opens an existing file; stops the program with a log line when it cannot be opened.
  void open_or_stop(const std::string& path, bool retry = false);
  bool open(const std::string& path);
  bool is_open() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  uint64_t file_size() const;

  // Plain values; the end of the file stops the program.
  template <typename T>
  T get() {
    T v;
    get_bytes(&v, sizeof v);
    return v;
  }
  template <typename T>
  void get(T& v) {
    get_bytes(&v, sizeof v);
  }
  template <typename T, int N>
  void get(Array<T, N>& a) {
    get_bytes(a.data(), a.byte_size());
  }
  void get_bytes(void* p, size_t n);
  // The next counted record; its two counts must agree and lie within the file.
  RecordView record();
  void close();

 private:
  [[noreturn]] void fail(std::string_view what) const;
  std::FILE* file_ = nullptr;
  std::string path_;
  int records_read_ = 0;
};

// Fixed-length record files of `words` 4-byte words per record.
class FixedRecordFile {
 public:
  enum class Mode { read, write, update };
  FixedRecordFile() = default;
  ~FixedRecordFile() { close(); }
  FixedRecordFile(const FixedRecordFile&) = delete;
  FixedRecordFile& operator=(const FixedRecordFile&) = delete;

  bool open(const std::string& path, int32_t words, Mode mode);
  bool is_open() const { return file_ != nullptr; }
  int32_t words() const { return words_; }
  // Writes record k (from 1); data shorter than the record is padded with zero bytes.
  bool write(int64_t k, const void* data, size_t n);
  // Reads record k into data (n bytes at most one record); false past the end of the file.
  bool read(int64_t k, void* data, size_t n);
  // Number of whole records the file holds.
  int64_t records() const;
  bool close();

 private:
  std::FILE* file_ = nullptr;
  int32_t words_ = 0;
  bool failed_ = false;
};

// Raw array files. The writer writes the array's bytes and logs a difference from the count the
// caller expects, then goes on; false when the file could not be written.
bool write_raw_array(const std::string& path, const void* data, size_t n, size_t expected);
template <typename T, int N>
bool write_raw_array(const std::string& path, const Array<T, N>& a, size_t expected) {
  return write_raw_array(path, a.data(), a.byte_size(), expected);
}
// The reader requires the file to exist and to hold exactly n bytes, else stops the program.
void read_raw_array(const std::string& path, void* data, size_t n);
template <typename T, int N>
void read_raw_array(const std::string& path, Array<T, N>& a) {
  read_raw_array(path, a.data(), a.byte_size());
}
