// The CPU time (user and system) this process, one of its threads or a child that has ended has
// used, for the benchmarks' share of a core.
#pragma once

#include <pthread.h>
#include <sys/resource.h>

#include <ctime>

inline double secondsOf(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

inline double cpuSecondsOf(const rusage& u) { return secondsOf(u.ru_utime) + secondsOf(u.ru_stime); }

inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return cpuSecondsOf(u);
}

// The CPU time of a thread of this process, read from any thread.
inline double threadCpuSeconds(pthread_t thread) {
    clockid_t clock{};
    timespec t{};
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
