#pragma once

// KIT_LEAK_CHECKED is defined where the build runs LeakSanitizer (with AddressSanitizer), so a file
// can give the sanitizer its defaults for what kit loads.
#if defined(__SANITIZE_ADDRESS__)  // GCC
#define KIT_LEAK_CHECKED 1
#elif defined(__has_feature)  // clang
#if __has_feature(address_sanitizer)
#define KIT_LEAK_CHECKED 1
#endif
#endif
