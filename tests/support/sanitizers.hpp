// Whether this test program runs under the address sanitizer. The sanitizer build checks every
// memory access and runs the geometry of a demonstration case some twenty times slower; tests
// use this to keep most such cases to the Release run.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
