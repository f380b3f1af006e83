#pragma once

// BW_ADDRESS_SANITIZER is defined when the build runs under AddressSanitizer. GCC says so with a
// macro; clang 14 only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define BW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BW_ADDRESS_SANITIZER 1
#endif
#endif
