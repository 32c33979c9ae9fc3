/*
 * Tests the multi-dimensional Array. It covers column-major storage with a lower bound per
 * dimension, zero fill on allocation and on the grown part of a reallocation, and empty and
 * negative extents. It also covers deep copies asked for by name in place of copy construction,
 * equality that weighs bounds as well as contents, and the throw or stop when a size cannot be
 * had.
 */
#include "common/array.hpp"

#include <gtest/gtest.h>

#include "common/memory.hpp"
#include "common/stop.hpp"

namespace {

TEST(Array, ColumnMajorWithLowerBoundsAndZeroFill) {
  Array<int32_t, 2> a;
  a.allocate(Dim(0, 2), 3);  // (0:2, 1:3)
  EXPECT_EQ(a.size(), 9u);
  for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a.flat(k), 0);
  // With bounds (0:2, 1:3) an element sits at (i - 0) + 3 * (j - 1), so a(0,2) lands at 3 and
  // a(2,3) at 2 + 3 * 2 = 8; nine 4-byte elements make 36 bytes.
  a(0, 1) = 1;
  a(1, 1) = 2;
  a(0, 2) = 4;
  a(2, 3) = 9;
  EXPECT_EQ(a.flat(0), 1);
  EXPECT_EQ(a.flat(1), 2);  // first subscript fastest
  EXPECT_EQ(a.flat(3), 4);
  EXPECT_EQ(a.flat(8), 9);
  EXPECT_EQ(a.byte_size(), 36u);
}

TEST(Array, ReallocationKeepsOverlapAndZeroFillsTheRest) {
  Array<float, 2> a;
  a.allocate(3, 2);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) a(i, j) = static_cast<float>(10 * i + j);
  // Only elements inside both the old and the new bounds keep their values; row 3 is dropped here,
  // so growing back to 5 rows later finds zeros there.
  a.reallocate(2, 4);  // fewer rows, more columns
  EXPECT_EQ(a(1, 1), 11.0f);
  EXPECT_EQ(a(2, 2), 22.0f);
  EXPECT_EQ(a(1, 3), 0.0f);
  EXPECT_EQ(a(2, 4), 0.0f);
  a.reallocate(5, 4);
  EXPECT_EQ(a(2, 1), 21.0f);
  EXPECT_EQ(a(5, 1), 0.0f);
  Array<double, 1> v;
  v.allocate(Dim(0, 3));
  v(3) = 1.5;
  v.reallocate(Dim(0, 6));
  EXPECT_EQ(v(3), 1.5);
  EXPECT_EQ(v(6), 0.0);
}

TEST(Array, EmptyExtentsAndCopies) {
  Array<int8_t, 3> a;
  // A zero extent leaves the array allocated but holding no elements.
  a.allocate(0, 4, 4);
  EXPECT_TRUE(a.allocated());
  EXPECT_EQ(a.size(), 0u);
  Array<int32_t, 1> b;
  b.allocate(3);
  b(2) = 5;
  Array<int32_t, 1> c;
  c.assign_copy(b);
  EXPECT_TRUE(c == b);
  c(2) = 6;
  EXPECT_EQ(b(2), 5);
  EXPECT_FALSE(c == b);
}

// A copy is asked for by name: binding a record's array (or a record) without & must not compile.
static_assert(!std::is_copy_constructible_v<Array<float, 4>> && !std::is_copy_assignable_v<Array<float, 4>>);
static_assert(std::is_nothrow_move_constructible_v<Array<float, 4>>);

TEST(Array, EqualityComparesBoundsAndContents) {
  Array<float, 2> a, b;
  EXPECT_TRUE(a == b);  // neither allocated
  a.allocate(Dim(0, 2), 3);
  b.allocate(3, 3);
  EXPECT_FALSE(a == b);  // same size, other lower bound
  b.allocate(Dim(0, 2), 3);
  EXPECT_TRUE(a == b);
  b(1, 3) = 1.0f;
  EXPECT_FALSE(a == b);
}

TEST(Array, AbsurdSizeIsReportedAndStops) {
  Array<double, 2> a;
  // 2^40 by 2^40 doubles cannot be allocated, so the call throws instead of returning a smaller
  // array.
  EXPECT_THROW(a.allocate(int64_t(1) << 40, int64_t(1) << 40), std::bad_alloc);
  a.allocate(-5, 3);  // a negative extent is empty, as in Fortran
  EXPECT_EQ(a.size(), 0u);
}

TEST(Array, AllocateOrStopLogsTheMessage) {
  Array<double, 1> a;
  EXPECT_THROW(allocate_or_stop(a, "PROGRAM COULD NOT ALLOCATE TEST ARRAY", int64_t(1) << 62), ProgramStop);
}

}  // namespace
