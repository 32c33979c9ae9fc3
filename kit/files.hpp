// File operations of the kit: raw transfers of whole arrays and file copy.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

enum RawFileMode : int { kRawRead = 0, kRawWrite = 1 };

// Opens a file for raw transfers: kRawRead an existing file, kRawWrite a file created or
// truncated. Returns a handle from 1 up, or -1 when it cannot be opened.
int raw_file_open(std::string_view path, int mode);
// Transfers up to `bytes` bytes; returns the number transferred, -1 for a bad handle.
int64_t raw_file_read(int handle, void* data, int64_t bytes);
int64_t raw_file_write(int handle, const void* data, int64_t bytes);
void raw_file_close(int handle);

enum : int { kCopyFailed = 13 };
// Copies a file, replacing an existing target: 0, or kCopyFailed with last_os_error() telling
// the operating system's reason (2 for a missing source file).
int copy_file(std::string_view from, std::string_view to);
int last_os_error();

}  // namespace kit
