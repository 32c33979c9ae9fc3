// CRC-32 of the IEEE polynomial (reflected, 0xEDB88320; initial and final value all ones), the
// check of zip and PNG: crc32("123456789") is 0xCBF43926.
//
// Computed by slicing eight bytes at a time through eight 256-entry tables, so that a check
// formed while hundreds of megabytes are written costs little beside the write itself.
#pragma once

#include <cstddef>
#include <cstdint>

// The running check after `n` more bytes; start from 0 (the check of no bytes) and feed the
// bytes in any number of pieces.
uint32_t crc32_update(uint32_t crc, const void* data, size_t n);
