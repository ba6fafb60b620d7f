#pragma once
// TARN_ASAN: 1 when the code is built with AddressSanitizer, 0 otherwise. GCC defines
// __SANITIZE_ADDRESS__; Clang reports the sanitizer through __has_feature.

#if defined(__SANITIZE_ADDRESS__)
#define TARN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARN_ASAN 1
#endif
#endif
#ifndef TARN_ASAN
#define TARN_ASAN 0
#endif
