// The CRC-32 that the restart manifests carry, and the manifest's own text: a check that the
// slicing form agrees with the bit-by-bit definition over every alignment and length, and a
// manifest that reads back as written while any damaged copy of it is told apart.
#include "common/restart_manifest.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/binary_file.hpp"
#include "common/crc32.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// The definition: one bit at a time, reflected polynomial 0xEDB88320.
uint32_t crc32_bitwise(const std::string& s) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

// The check value of the standard, then pieces that start and end at every offset of the
// eight-byte slices, fed whole and in two parts.
TEST(Crc32, AgreesWithTheDefinitionAtEveryAlignment) {
  EXPECT_EQ(crc32_update(0, "123456789", 9), 0xCBF43926u);
  EXPECT_EQ(crc32_update(0, "", 0), 0u);
  std::string bytes;
  for (int i = 0; i < 64; ++i) bytes += static_cast<char>(i * 37 + 11);
  for (size_t start = 0; start < 9; ++start)
    for (size_t n = 0; start + n <= bytes.size(); ++n) {
      const std::string piece = bytes.substr(start, n);
      const uint32_t whole = crc32_update(0, piece.data(), n);
      ASSERT_EQ(whole, crc32_bitwise(piece)) << "start " << start << ", length " << n;
      const size_t cut = n / 3;
      ASSERT_EQ(crc32_update(crc32_update(0, piece.data(), cut), piece.data() + cut, n - cut), whole);
    }
}

// A manifest reads back as written; a copy with any one byte changed, cut short or lengthened
// is damaged, never read as another sound manifest.
TEST(RestartManifest, ReadsBackAndEveryDamagedCopyIsToldApart) {
  TempWorkDir dir;
  const Manifest m{7, {{"KYBOP.RES", 160, 0x0123ABCDu}, {"PP.SCR", 2147483648, 0xFFFFFFFFu}}};
  const std::string text = manifest_text(m);
  write_file("M.MAN", text);
  Manifest back;
  ASSERT_EQ(read_manifest("M.MAN", back), ManifestState::sound);
  EXPECT_EQ(back.generation, 7);
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[1].name, "PP.SCR");
  EXPECT_EQ(back.files[1].size, 2147483648);
  EXPECT_EQ(back.files[1].crc, 0xFFFFFFFFu);
  EXPECT_EQ(read_manifest("NONE.MAN", back), ManifestState::absent);

  for (size_t at = 0; at < text.size(); ++at) {
    std::string spoiled = text;
    spoiled[at] ^= 0x04;
    write_file("M.MAN", spoiled);
    EXPECT_EQ(read_manifest("M.MAN", back), ManifestState::damaged) << "byte " << at;
  }
  for (const std::string& spoiled : {text.substr(0, text.size() - 1), text + "\r\n", std::string()}) {
    write_file("M.MAN", spoiled);
    EXPECT_EQ(read_manifest("M.MAN", back), ManifestState::damaged) << spoiled.size() << " bytes";
  }
}

}  // namespace
