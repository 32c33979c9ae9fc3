#include "common/random.hpp"

#include "common/records.hpp"

namespace {
// The start state: splitmix64 of 0, 1, 2, 3 (any state not all zero would do).
constexpr RandomState kStart{
    {0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL, 0x06c45d188009454fULL, 0xf88bb8a8724c81ecULL}};
}  // namespace

RandomState g_random_state = kStart;

void reset_random() { g_random_state = kStart; }

static const RecordRegistration random_record{"random generator", &reset_random};
