// What the tests need of the system, the same on every one: environment variables, and the skip
// of a test of what Windows does not have (pseudo-terminals, FIFOs, symbolic links that a
// program may make, POSIX signals and processes): such a test is skipped there, saying why.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#ifdef _WIN32
#define SKIP_ON_WINDOWS(why) GTEST_SKIP() << "not on Windows: " << (why)
#else
#define SKIP_ON_WINDOWS(why) static_cast<void>(0)
#endif

// A test of a serial line over a pseudo-terminal (to the test itself or to vorn-sim) needs both:
// it is skipped on Windows, which has no pseudo-terminals, and in a build without the serial
// ports (-DVORN_QT=OFF), which opens none.
#if defined(_WIN32)
#define SKIP_WITHOUT_SERIAL_LINE() GTEST_SKIP() << "not on Windows: it has no pseudo-terminals"
#elif defined(VORN_WITH_QT) && !VORN_WITH_QT
#define SKIP_WITHOUT_SERIAL_LINE() GTEST_SKIP() << "this build has no serial ports (-DVORN_QT=OFF)"
#else
#define SKIP_WITHOUT_SERIAL_LINE() static_cast<void>(0)
#endif

namespace testing_support {

inline constexpr const char* noFifos = "Windows has no FIFOs";
inline constexpr const char* noSymlinks =
    "a program without the right to make symbolic links makes none there";

inline void setEnvironment(const std::string& name, const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name.c_str(), value.c_str());
#else
    ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

inline void unsetEnvironment(const std::string& name) {
#ifdef _WIN32
    ::_putenv_s(name.c_str(), "");  // an empty value removes it there
#else
    ::unsetenv(name.c_str());
#endif
}

// Makes a FIFO of that name; a test that makes one skips on Windows before (false there).
inline bool makeFifo([[maybe_unused]] const char* name) {
#ifdef _WIN32
    return false;
#else
    return ::mkfifo(name, 0600) == 0;
#endif
}

// Makes a character device of that name, the one /dev/null is (its bytes go nowhere); false
// where that needs an administrator, and on Windows.
inline bool makeNullDevice([[maybe_unused]] const char* name) {
#ifdef _WIN32
    return false;
#else
    return ::mknod(name, S_IFCHR | 0666, makedev(1, 3)) == 0;
#endif
}

}  // namespace testing_support
