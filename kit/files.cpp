/*
 * Keeps open C streams in the shared state under integer handles, so callers move raw bytes and
 * copy files without holding stream pointers. Failed opens and copies leave the system's error
 * number in the state for last_os_error. Each result leaves through traced together with the
 * call's name and arguments.
 */
#include "kit/files.hpp"

#include <cerrno>
#include <cstdio>
#include <string>

#include "kit/kit_state.hpp"

namespace kit {

using namespace detail;

int raw_file_open(std::string_view path, int mode) {
  State& s = state();
  std::string p(path);
  std::FILE* f = std::fopen(p.c_str(), mode == kRawWrite ? "wb" : "rb");
  if (!f) {
    s.last_os_error = errno;
    return traced(-1, "raw_file_open", p, mode);
  }
  // Handle numbers come from a counter that this code only increases, so a closed handle's number
  // is not handed out again here.
  int handle = s.next_file++;
  s.files[handle] = f;
  return traced(handle, "raw_file_open", p, mode);
}

int64_t raw_file_read(int handle, void* data, int64_t bytes) {
  State& s = state();
  auto it = s.files.find(handle);
  if (it == s.files.end() || bytes < 0) return traced(int64_t{-1}, "raw_file_read", handle, bytes);
  int64_t n = static_cast<int64_t>(std::fread(data, 1, static_cast<size_t>(bytes), it->second));
  // A short count alone may just mean end of file; only the stream's error flag turns it into -1,
  // and that flag is not cleared here, so later reads on the handle report -1 too.
  if (std::ferror(it->second)) n = -1;
  return traced(n, "raw_file_read", handle, bytes);
}

int64_t raw_file_write(int handle, const void* data, int64_t bytes) {
  State& s = state();
  auto it = s.files.find(handle);
  if (it == s.files.end() || bytes < 0) return traced(int64_t{-1}, "raw_file_write", handle, bytes);
  int64_t n = static_cast<int64_t>(std::fwrite(data, 1, static_cast<size_t>(bytes), it->second));
  // The caller sees either the full count or -1, never a partial write.
  if (n != bytes) n = -1;
  return traced(n, "raw_file_write", handle, bytes);
}

void raw_file_close(int handle) {
  State& s = state();
  trace("raw_file_close", handle);
  auto it = s.files.find(handle);
  if (it == s.files.end()) return;
  std::fclose(it->second);
  s.files.erase(it);
}

int copy_file(std::string_view from, std::string_view to) {
  State& s = state();
  std::string a(from), b(to);
  std::FILE* in = std::fopen(a.c_str(), "rb");
  if (!in) {
    s.last_os_error = errno;
    return traced(int{kCopyFailed}, "copy_file", a, b);
  }
  // Opened with "wb", so an existing target is truncated before any byte is copied, even when the
  // copy then fails.
  std::FILE* out = std::fopen(b.c_str(), "wb");
  if (!out) {
    s.last_os_error = errno;
    std::fclose(in);
    return traced(int{kCopyFailed}, "copy_file", a, b);
  }
  char buf[65536];
  bool ok = true;
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
    if (std::fwrite(buf, 1, n, out) != n) {
      ok = false;
      break;
    }
  if (std::ferror(in)) ok = false;
  if (!ok) s.last_os_error = errno;
  std::fclose(in);
  // Closing flushes the target's buffer, which can fail on its own; its errno is kept only when no
  // earlier error already set last_os_error.
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    s.last_os_error = errno;
  }
  return traced(ok ? 0 : int{kCopyFailed}, "copy_file", a, b);
}

int last_os_error() { return state().last_os_error; }

}  // namespace kit
