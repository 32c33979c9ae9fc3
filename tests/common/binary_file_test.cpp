/*
 * Tests the binary file layer: counted records framed by a leading and a trailing 4-byte byte
 * count, fixed-length records addressed by number, raw arrays read back whole, and plain unframed
 * values. Each case runs in its own temporary working directory. Every read that runs short, past
 * the end or against inconsistent framing is expected to throw ProgramStop.
 */
#include "common/binary_file.hpp"

#include <gtest/gtest.h>

#include "common/stop.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(CountedRecord, RoundTrip) {
  TempWorkDir dir;
  Array<float, 2> a;
  a.allocate(2, 3);
  a(2, 3) = 7.5f;
  {
    BinaryWriter w;
    ASSERT_TRUE(w.open("R.RES"));
    RecordBuilder r;
    r.add(int32_t{12}).add(2.5).add(int8_t{-1}).add(a);
    w.put_record(r);
    ASSERT_TRUE(w.close());
  }
  const std::string bytes = read_file("R.RES");
  // An int32, a double and an int8 make 13 bytes, and the 2 by 3 float array makes 24, so 37 data
  // bytes sit between the two counts.
  ASSERT_EQ(bytes.size(), 4u + 13u + 24u + 4u);
  EXPECT_EQ(bytes[0], 37);  // count of data bytes, little-endian
  BinaryReader rd;
  rd.open_or_stop("R.RES");
  RecordView v = rd.record();
  EXPECT_EQ(v.get<int32_t>(), 12);
  EXPECT_EQ(v.get<double>(), 2.5);
  EXPECT_EQ(v.get<int8_t>(), -1);
  Array<float, 2> b;
  b.allocate(2, 3);
  v.get(b);
  EXPECT_EQ(b(2, 3), 7.5f);
  v.finish();
}

TEST(CountedRecord, DamagedFramingStops) {
  // A record is damaged when its counts disagree, exceed the file, or hold more or fewer
  // bytes than the reader takes.
  struct Case {
    const char* name;
    std::string bytes;
    int take;  // 4-byte values the reader takes, -1 to stop at framing
  };
  auto i4 = [](int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  // The first value of each image is the leading count. "truncated" promises 8 bytes that leave no
  // room for a trailing count. The last two frame correctly, but the reader takes a second value
  // from a 4-byte record, or finish finds 4 bytes left untaken.
  const Case cases[] = {
      {"counts differ", i4(4) + i4(1) + i4(8), -1},
      {"truncated", i4(8) + i4(1) + i4(2), -1},
      {"negative count", i4(-4) + i4(1) + i4(-4), -1},
      {"record shorter than read", i4(4) + i4(1) + i4(4), 2},
      {"record longer than read", i4(8) + i4(1) + i4(2) + i4(8), 1},
  };
  for (const auto& c : cases) {
    TempWorkDir dir;
    write_file("D.RES", c.bytes);
    BinaryReader rd;
    rd.open_or_stop("D.RES");
    EXPECT_THROW(
        {
          RecordView v = rd.record();
          for (int k = 0; k < c.take; ++k) v.get<int32_t>();
          v.finish();
        },
        ProgramStop)
        << c.name;
  }
}

TEST(FixedRecordFile, PaddingAndPositions) {
  TempWorkDir dir;
  FixedRecordFile f;
  ASSERT_TRUE(f.open("M.DAT", 3, FixedRecordFile::Mode::write));
  const int32_t one[1] = {5};
  const int32_t three[3] = {1, 2, 3};
  // Record 2 is written before record 1; the one-value write of record 1 is padded with zeros to
  // the full record, and record 3, past the last, cannot be read.
  ASSERT_TRUE(f.write(2, three, sizeof three));
  ASSERT_TRUE(f.write(1, one, sizeof one));
  EXPECT_EQ(f.records(), 2);
  int32_t back[3] = {9, 9, 9};
  ASSERT_TRUE(f.read(1, back, sizeof back));
  EXPECT_EQ(back[0], 5);
  EXPECT_EQ(back[1], 0);  // padded with zero bytes
  EXPECT_FALSE(f.read(3, back, sizeof back));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(read_file("M.DAT").size(), 24u);
}

TEST(RawArrayFile, SizeMustMatch) {
  TempWorkDir dir;
  Array<int32_t, 1> a;
  a.allocate(4);
  a(4) = 3;
  ASSERT_TRUE(write_raw_array("IP.SCR", a, a.byte_size()));
  Array<int32_t, 1> b;
  b.allocate(4);
  read_raw_array("IP.SCR", b);
  EXPECT_EQ(b(4), 3);
  Array<int32_t, 1> c;
  c.allocate(5);
  // The file's size must equal the array's bytes: 16 bytes fit four int32 values but not five.
  EXPECT_THROW(read_raw_array("IP.SCR", c), ProgramStop);
  EXPECT_THROW(read_raw_array("NONE.SCR", c), ProgramStop);
}

TEST(PlainBinary, EndOfFileStops) {
  TempWorkDir dir;
  {
    BinaryWriter w;
    ASSERT_TRUE(w.open("P.SCR"));
    w.put(int32_t{3});
    w.put(1.5f);
    ASSERT_TRUE(w.close());
  }
  BinaryReader rd;
  rd.open_or_stop("P.SCR");
  EXPECT_EQ(rd.get<int32_t>(), 3);
  EXPECT_EQ(rd.get<float>(), 1.5f);
  // With no framing, the 8 bytes written are spent by the int and the float, so an 8-byte read
  // stops.
  EXPECT_THROW(rd.get<double>(), ProgramStop);
}

}  // namespace
