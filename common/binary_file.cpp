/*
 * Implements the file classes of the header over stdio streams. BinaryWriter does not stop on
 * failure: it keeps the first system error number, a running CRC-32 and a byte count, and
 * put_record writes a RecordBuilder's bytes between two equal 4-byte counts. BinaryReader::record
 * reads such a record, checks that its count fits the file and that both counts agree, and passes
 * the bytes to a RecordView, which stops the program if a read runs past the end or if finish()
 * finds bytes left over. FixedRecordFile seeks straight to record k.
 */
#include "common/binary_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/crc32.hpp"
#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"

RecordBuilder& RecordBuilder::add_bytes(const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  if (n) bytes_.insert(bytes_.end(), b, b + n);
  return *this;
}

bool BinaryWriter::open(const std::string& path, bool retry) {
  close();
  // Cleared so that error_ never holds a number left over from an earlier call when the open
  // fails.
  errno = 0;
  file_ = retry ? open_retry_file(path, "wb") : std::fopen(path.c_str(), "wb");
  path_ = path;
  failed_ = false;
  error_ = file_ ? 0 : errno;
  crc_ = 0;
  bytes_ = 0;
  return file_ != nullptr;
}

void BinaryWriter::put_bytes(const void* p, size_t n) {
  if (!file_) {
    failed_ = true;
    return;
  }
  if (n && std::fwrite(p, 1, n, file_) != n) fail(errno);
  // The CRC and the count cover every byte handed in, even after a failed write; good() says
  // whether they reached the file.
  crc_ = crc32_update(crc_, p, n);
  bytes_ += static_cast<int64_t>(n);
}

void BinaryWriter::put_record(const RecordBuilder& r) {
  const size_t n = r.bytes().size();
  if (n > 0x7fffffffu) {  // a count must fit its 4-byte field
    // An oversized record writes nothing, and error_ stays 0 because no system call failed.
    failed_ = true;
    return;
  }
  const int32_t count = static_cast<int32_t>(n);
  // The count goes on both sides of the data so a reader can check that the two agree; 12 data
  // bytes take 20 bytes in the file.
  put(count);
  put_bytes(r.bytes().data(), n);
  put(count);
}

bool BinaryWriter::sync() {
  if (!file_) return false;
  // fflush empties the stdio buffer, then fsync the system's cache; the result is also false if
  // any earlier write failed.
  if (std::fflush(file_) != 0 || ::fsync(fileno(file_)) != 0) fail(errno);
  return !failed_;
}

bool BinaryWriter::close() {
  if (!file_) return !failed_;
  if (std::fclose(file_) != 0) fail(errno);
  file_ = nullptr;
  return !failed_;
}

void BinaryWriter::fail(int error_number) {
  // Only the first failure's error number is kept.
  if (!failed_) error_ = error_number;
  failed_ = true;
}

void RecordView::get_bytes(void* p, size_t n) {
  // A read past the record's end stops the program instead of returning part of a value.
  if (n > remaining()) {
    diag("RECORD", static_cast<int32_t>(record_), " OF FILE ", file_, " IS SHORTER THAN EXPECTED");
    stop_program(StopKind::error, file_ + ": record too short");
  }
  if (n) std::memcpy(p, bytes_.data() + pos_, n);
  pos_ += n;
}

void RecordView::finish() const {
  if (remaining() != 0) {
    diag("RECORD", static_cast<int32_t>(record_), " OF FILE ", file_, " IS LONGER THAN EXPECTED");
    stop_program(StopKind::error, file_ + ": record too long");
  }
}

bool BinaryReader::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "rb");
  path_ = path;
  records_read_ = 0;
  return file_ != nullptr;
}

void BinaryReader::open_or_stop(const std::string& path, bool retry) {
  close();
  errno = 0;
  file_ = retry ? open_retry_file(path, "rb") : std::fopen(path.c_str(), "rb");
  path_ = path;
  records_read_ = 0;
  if (!file_) fail("COULD NOT BE OPENED FOR READING: " + system_reason(errno));
}

uint64_t BinaryReader::file_size() const {
  struct stat st;
  if (::stat(path_.c_str(), &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

void BinaryReader::fail(std::string_view what) const {
  diag("FILE ", path_, " ", what);
  stop_program(StopKind::error, path_ + ": " + std::string(what));
}

void BinaryReader::get_bytes(void* p, size_t n) {
  if (!file_) fail("IS NOT OPEN");
  if (n && std::fread(p, 1, n, file_) != n) fail("ENDS BEFORE ITS DATA");
}

RecordView BinaryReader::record() {
  ++records_read_;
  int32_t head = 0, tail = 0;
  get_bytes(&head, sizeof head);
  const long here = std::ftell(file_);
  // From position here the file must still hold the data and the trailing count: with here 4 and
  // head 100 it needs at least 108 bytes. A negative or oversized count therefore stops the
  // program before a buffer of that size is allocated.
  if (head < 0 || here < 0 || static_cast<uint64_t>(here) + static_cast<uint64_t>(head) + 4 > file_size())
    fail("HOLDS A RECORD WHOSE LENGTH DOES NOT FIT THE FILE");
  std::vector<unsigned char> bytes(static_cast<size_t>(head));
  get_bytes(bytes.data(), bytes.size());
  get_bytes(&tail, sizeof tail);
  if (tail != head) fail("HOLDS A RECORD WHOSE TWO LENGTHS DIFFER");
  return RecordView(path_, records_read_, std::move(bytes));
}

void BinaryReader::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool FixedRecordFile::open(const std::string& path, int32_t words, Mode mode) {
  close();
  // A record needs at least one word.
  if (words <= 0) return false;
  const char* m = mode == Mode::read ? "rb" : mode == Mode::write ? "wb+" : "rb+";
  file_ = std::fopen(path.c_str(), m);
  // Update mode opens an existing file for reading and writing, and creates the file when none
  // exists; write mode truncates it.
  if (!file_ && mode == Mode::update) file_ = std::fopen(path.c_str(), "wb+");
  words_ = words;
  failed_ = false;
  return file_ != nullptr;
}

bool FixedRecordFile::write(int64_t k, const void* data, size_t n) {
  const size_t len = static_cast<size_t>(words_) * 4;
  if (!file_ || k < 1 || n > len) return false;
  // The whole record slot is written, zero-padded: with words 3 and n 5, bytes 5 to 11 of the
  // record are zero.
  std::vector<unsigned char> rec(len, 0);
  if (n) std::memcpy(rec.data(), data, n);
  if (fseeko(file_, static_cast<off_t>((k - 1) * static_cast<int64_t>(len)), SEEK_SET) != 0 ||
      std::fwrite(rec.data(), 1, len, file_) != len) {
    failed_ = true;
    return false;
  }
  return true;
}

bool FixedRecordFile::read(int64_t k, void* data, size_t n) {
  const size_t len = static_cast<size_t>(words_) * 4;
  // Record k must lie wholly inside the file; only its first n bytes are read.
  if (!file_ || k < 1 || n > len || k > records()) return false;
  if (fseeko(file_, static_cast<off_t>((k - 1) * static_cast<int64_t>(len)), SEEK_SET) != 0) return false;
  return n == 0 || std::fread(data, 1, n, file_) == n;
}

int64_t FixedRecordFile::records() const {
  if (!file_) return 0;
  // Flushed first so that fstat sees records still held in the stdio buffer.
  std::fflush(file_);
  struct stat st;
  if (::fstat(fileno(file_), &st) != 0) return 0;
  // A partial record at the end is not counted: a 20-byte file with words 2 holds 2 records.
  return static_cast<int64_t>(st.st_size) / (static_cast<int64_t>(words_) * 4);
}

bool FixedRecordFile::close() {
  if (!file_) return !failed_;
  // An earlier failed write makes close return false even when fclose succeeds.
  const bool ok = std::fclose(file_) == 0 && !failed_;
  file_ = nullptr;
  return ok;
}

bool write_raw_array(const std::string& path, const void* data, size_t n, size_t expected) {
  // A size mismatch is only logged; the n bytes given are still written.
  if (n != expected)
    diag("ARRAY FILE ", path, " HOLDS", static_cast<double>(n), " BYTES, EXPECTED", static_cast<double>(expected));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = n == 0 || std::fwrite(data, 1, n, f) == n;
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

void read_raw_array(const std::string& path, void* data, size_t n) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    diag("FILE ", path, " COULD NOT BE OPENED FOR READING: ", system_reason(errno));
    stop_program(StopKind::error, "cannot open " + path);
  }
  struct stat st;
  // The file must hold exactly n bytes; if fstat fails, the file counts as the wrong size.
  const bool sized = ::fstat(fileno(f), &st) == 0 && static_cast<uint64_t>(st.st_size) == n;
  const bool ok = sized && (n == 0 || std::fread(data, 1, n, f) == n);
  std::fclose(f);
  if (!ok) {
    diag("ARRAY FILE ", path, " DOES NOT HOLD THE EXPECTED", static_cast<double>(n), " BYTES");
    stop_program(StopKind::error, path + ": wrong size");
  }
}
