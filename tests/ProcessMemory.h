#pragma once

// What the process holds, for the tests that run the library many times:
// under the sanitizers LeakSanitizer checks at exit instead, and the heap
// and resident set are the sanitizers' own.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

inline size_t ResidentBytes() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

inline size_t HeapInUse() { return mallinfo2().uordblks; }

// Runs a hundred sessions (session(round)) and expects the heap in use and
// the resident set after them to exceed what they were after the tenth by
// no more than the slack.
template <class Session>
void ExpectSessionsGiveBack(Session&& session, size_t heapSlack, size_t residentSlack) {
    constexpr int kWarmUp = 10, kSessions = 100;
    size_t heap = 0, resident = 0;
    for (int round = 0; round < kSessions; ++round) {
        if (round == kWarmUp) {
            heap = HeapInUse();
            resident = ResidentBytes();
        }
        session(round);
        if (::testing::Test::HasFatalFailure()) return;
    }
    if (kSanitized) return;  // the sanitizer's quarantine holds what was freed
    const size_t heapAfter = HeapInUse(), residentAfter = ResidentBytes();
    EXPECT_LE(heapAfter, heap + heapSlack) << "heap in use grew from " << heap << " to " << heapAfter;
    EXPECT_LE(residentAfter, resident + residentSlack)
        << "resident set grew from " << resident << " to " << residentAfter;
}
