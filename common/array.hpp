// Column-major arrays with per-dimension lower bounds.
//
// The simulation keeps its state in arrays whose extents become known at run time and whose
// subscripts start at 1 (a few at 0). Storage is contiguous with the first subscript varying
// fastest, so an array's bytes are exactly what a raw array file or a counted record holds.
// Every allocation is zero-filled; a re-allocation keeps the overlapping contents and zero-fills
// the rest. Subscripts are checked when KYBO_BOUNDS_CHECK is defined (Debug builds).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Extent of one dimension: subscripts lo..hi (hi < lo gives an empty dimension).
struct Dim {
  int64_t lo = 1;
  int64_t hi = 0;
  constexpr Dim() = default;
  constexpr Dim(int64_t upper) : lo(1), hi(upper) {}  // NOLINT: 1..upper, as Fortran's (n)
  constexpr Dim(int64_t lower, int64_t upper) : lo(lower), hi(upper) {}
  constexpr int64_t count() const { return hi >= lo ? hi - lo + 1 : 0; }
};

[[noreturn]] void array_bounds_failure(int dim, int64_t index, int64_t lo, int64_t hi);

// The shape of one array: where it lies, whether it is allocated, and the extents of its
// dimensions (lower and upper subscripts).
struct ArrayShape {
  const void* address = nullptr;
  bool allocated = false;
  int rank = 0;
  std::array<Dim, 7> dims{};
  std::string_view element_type;  // "i1", "i4", "r4", "r8", ...
};

// While this points to a list, comparing an array lists its own shape there and counts it equal
// without reading its elements. A record's defaulted comparison with itself then lists every
// array the record holds, nested ones included (records.hpp: record_array_shapes()).
inline thread_local std::vector<ArrayShape>* g_array_shape_list = nullptr;

template <typename T, int N>
class Array {
  static_assert(std::is_trivially_copyable_v<T>, "arrays hold plain numbers");
  static_assert(N >= 1 && N <= 7, "1 to 7 dimensions");

 public:
  Array() = default;
  // A copy of a whole array is never made by accident (a record member passed or bound by value
  // would duplicate megabytes): copying must be asked for with assign_copy().
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;
  Array(Array&& other) noexcept { swap(other); }
  Array& operator=(Array&& other) noexcept {
    swap(other);
    return *this;
  }

  // Allocates zero-filled storage, dropping what was held. Throws std::bad_alloc when the
  // memory cannot be had or the size is absurd (negative or beyond the address space).
  template <typename... D>
  void allocate(D... dims) {
    static_assert(sizeof...(D) == N, "one extent per dimension");
    std::array<Dim, N> d{Dim(dims)...};
    allocate_dims(d);
  }
  void allocate_dims(const std::array<Dim, N>& d) {
    const size_t n = checked_count(d);
    std::unique_ptr<T[]> fresh = make_storage(n);
    data_ = std::move(fresh);
    set_shape(d, n);
  }

  // Re-allocates to new extents, keeping the elements whose subscripts lie in both the old and
  // the new extents and zero-filling the rest.
  template <typename... D>
  void reallocate(D... dims) {
    static_assert(sizeof...(D) == N, "one extent per dimension");
    std::array<Dim, N> d{Dim(dims)...};
    reallocate_dims(d);
  }
  void reallocate_dims(const std::array<Dim, N>& d) {
    const size_t n = checked_count(d);
    std::unique_ptr<T[]> fresh = make_storage(n);
    if (size_ > 0 && n > 0) copy_overlap(fresh.get(), d);
    data_ = std::move(fresh);
    set_shape(d, n);
  }

  // Makes this array an element-by-element copy of `other` (extents, bounds and contents).
  void assign_copy(const Array& other) {
    if (this != &other) copy_from(other);
  }

  // Equal extents, bounds and contents (and both allocated or both not).
  bool operator==(const Array& other) const {
    if (g_array_shape_list) [[unlikely]] {
      list_shape();
      return true;
    }
    if (allocated() != other.allocated() || size_ != other.size_) return false;
    for (int k = 0; k < N; ++k)
      if (dims_[k].count() != other.dims_[k].count() || (dims_[k].count() && dims_[k].lo != other.dims_[k].lo))
        return false;
    return size_ == 0 || std::memcmp(data_.get(), other.data_.get(), byte_size()) == 0;
  }

  void deallocate() {
    data_.reset();
    size_ = 0;
    for (int k = 0; k < N; ++k) dims_[k] = Dim(1, 0), stride_[k] = 0;
    offset_ = 0;
  }

  bool allocated() const { return data_ != nullptr; }
  size_t size() const { return size_; }
  size_t byte_size() const { return size_ * sizeof(T); }
  int64_t lower(int dim = 1) const { return dims_[dim - 1].lo; }
  int64_t upper(int dim = 1) const { return dims_[dim - 1].hi; }
  int64_t extent(int dim = 1) const { return dims_[dim - 1].count(); }
  const std::array<Dim, N>& dims() const { return dims_; }

  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }
  unsigned char* bytes() { return reinterpret_cast<unsigned char*>(data_.get()); }
  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(data_.get()); }

  void fill(const T& v) {
    for (size_t k = 0; k < size_; ++k) data_[k] = v;
  }
  void zero() {
    if (size_) std::memset(static_cast<void*>(data_.get()), 0, byte_size());
  }

  template <typename... I>
  T& operator()(I... idx) {
    static_assert(sizeof...(I) == N, "one subscript per dimension");
    return data_[linear(static_cast<int64_t>(idx)...)];
  }
  template <typename... I>
  const T& operator()(I... idx) const {
    static_assert(sizeof...(I) == N, "one subscript per dimension");
    return data_[linear(static_cast<int64_t>(idx)...)];
  }
  // Flat access by storage position 0..size()-1.
  T& flat(size_t k) { return data_[k]; }
  const T& flat(size_t k) const { return data_[k]; }

  void swap(Array& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(dims_, other.dims_);
    std::swap(stride_, other.stride_);
    std::swap(offset_, other.offset_);
  }

 private:
  void list_shape() const {
    ArrayShape a;
    a.address = this;
    a.allocated = allocated();
    a.rank = N;
    for (int k = 0; k < N; ++k) a.dims[k] = dims_[k];
    if constexpr (std::is_floating_point_v<T>)
      a.element_type = sizeof(T) == 4 ? "r4" : "r8";
    else
      a.element_type = sizeof(T) == 1 ? "i1" : sizeof(T) == 2 ? "i2" : sizeof(T) == 4 ? "i4" : "i8";
    g_array_shape_list->push_back(a);
  }

  // Storage position of a subscript tuple. The first subscript has stride 1, the others are
  // folded in without a loop, so a 4-D access compiles to what a hand-written one would.
  template <typename I0, typename... I>
  size_t linear(I0 i0, I... rest) const {
#ifdef KYBO_BOUNDS_CHECK
    const int64_t s[N] = {int64_t(i0), int64_t(rest)...};
    for (int k = 0; k < N; ++k)
      if (s[k] < dims_[k].lo || s[k] > dims_[k].hi) array_bounds_failure(k + 1, s[k], dims_[k].lo, dims_[k].hi);
#endif
    int64_t pos = int64_t(i0) - offset_;
    if constexpr (N > 1) pos += fold_rest(std::make_index_sequence<N - 1>{}, rest...);
    return static_cast<size_t>(pos);
  }
  template <size_t... K, typename... I>
  int64_t fold_rest(std::index_sequence<K...>, I... rest) const {
    return ((int64_t(rest) * stride_[K + 1]) + ...);
  }

  static size_t checked_count(const std::array<Dim, N>& d) {
    // Products in 64 bits; refuse sizes no allocation could serve.
    const uint64_t limit = (uint64_t(1) << 46) / sizeof(T);
    uint64_t n = 1;
    for (int k = 0; k < N; ++k) {
      const int64_t c = d[k].count();
      if (c == 0) return 0;
      if (uint64_t(c) > limit || n > limit / uint64_t(c)) throw std::bad_alloc();
      n *= uint64_t(c);
    }
    return static_cast<size_t>(n);
  }

  static std::unique_ptr<T[]> make_storage(size_t n) {
    // At least one element so that an allocated array is distinguishable from none.
    std::unique_ptr<T[]> p(new T[n ? n : 1]);
    std::memset(static_cast<void*>(p.get()), 0, (n ? n : 1) * sizeof(T));
    return p;
  }

  void set_shape(const std::array<Dim, N>& d, size_t n) {
    dims_ = d;
    size_ = n;
    int64_t stride = 1;
    offset_ = 0;
    for (int k = 0; k < N; ++k) {
      stride_[k] = stride;
      offset_ += d[k].lo * stride;
      stride *= d[k].count();
    }
  }

  void copy_overlap(T* fresh, const std::array<Dim, N>& d) {
    std::array<int64_t, N> lo{}, hi{}, nstride{};
    int64_t stride = 1, noffset = 0;
    for (int k = 0; k < N; ++k) {
      lo[k] = std::max(d[k].lo, dims_[k].lo);
      hi[k] = std::min(d[k].hi, dims_[k].hi);
      if (hi[k] < lo[k]) return;
      nstride[k] = stride;
      noffset += d[k].lo * stride;
      stride *= d[k].count();
    }
    // Walk the overlap, copying runs along the first dimension.
    std::array<int64_t, N> i = lo;
    const size_t run = static_cast<size_t>(hi[0] - lo[0] + 1);
    for (;;) {
      int64_t src = -offset_, dst = -noffset;
      for (int k = 0; k < N; ++k) src += i[k] * stride_[k], dst += i[k] * nstride[k];
      std::memcpy(static_cast<void*>(fresh + dst), data_.get() + src, run * sizeof(T));
      int k = 1;
      for (; k < N; ++k) {
        if (++i[k] <= hi[k]) break;
        i[k] = lo[k];
      }
      if (k == N) break;
    }
  }

  void copy_from(const Array& other) {
    if (!other.data_) {
      deallocate();
      return;
    }
    std::unique_ptr<T[]> fresh = make_storage(other.size_);
    if (other.size_) std::memcpy(static_cast<void*>(fresh.get()), other.data_.get(), other.byte_size());
    data_ = std::move(fresh);
    dims_ = other.dims_;
    stride_ = other.stride_;
    offset_ = other.offset_;
    size_ = other.size_;
  }

  std::unique_ptr<T[]> data_;
  size_t size_ = 0;
  std::array<Dim, N> dims_{};
  std::array<int64_t, N> stride_{};
  int64_t offset_ = 0;
};

template <typename T>
using Array1 = Array<T, 1>;
template <typename T>
using Array2 = Array<T, 2>;
template <typename T>
using Array3 = Array<T, 3>;
template <typename T>
using Array4 = Array<T, 4>;
