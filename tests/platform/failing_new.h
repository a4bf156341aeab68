// A test binary's global operator new with a hook that fails the Nth
// allocation from the moment it is armed, or every allocation larger than a
// limit (as under a memory limit), the way an exhausted memory would: the
// throwing forms throw std::bad_alloc, the nothrow forms give null.
//
// The replacement must exist once in a binary: include this header in one
// source file of it, and with FAILING_NEW_HOOK_ONLY defined before it in
// any other that arms the hook.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace failing_new {

inline std::atomic<bool> g_armed{false};
inline std::atomic<long> g_count{0};
inline std::atomic<long> g_failAt{0};
inline std::atomic<std::size_t> g_sizeLimit{0};  // 0: none
inline std::atomic<std::size_t> g_largest{0};    // the largest request since Arm

// Counts from now on; the `n`th allocation (from 1) fails, none for 0.
inline void Arm(long n, std::size_t sizeLimit = 0)
{
    g_count = 0;
    g_failAt = n;
    g_sizeLimit = sizeLimit;
    g_largest = 0;
    g_armed = true;
}
inline void Disarm()
{
    g_armed = false;
    g_sizeLimit = 0;
}
// Allocations since Arm, and the largest asked for.
inline long Count() { return g_count.load(); }
inline std::size_t Largest() { return g_largest.load(); }

// Armed for the scope.
struct Scope {
    explicit Scope(long n, std::size_t sizeLimit = 0) { Arm(n, sizeLimit); }
    ~Scope() { Disarm(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

inline bool ShouldFail(std::size_t size)
{
    if (!g_armed.load(std::memory_order_relaxed))
        return false;
    std::size_t largest = g_largest.load();
    while (size > largest && !g_largest.compare_exchange_weak(largest, size)) {
    }
    const std::size_t limit = g_sizeLimit.load();
    if (limit != 0 && size > limit)
        return true;
    return ++g_count == g_failAt.load();
}

inline void* Allocate(std::size_t size)
{
    if (ShouldFail(size))
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace failing_new

#ifndef FAILING_NEW_HOOK_ONLY

// The replaced operators allocate with malloc and free with free; an
// optimising gcc that inlines a delete next to its new takes the pair for a
// mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
    if (void* p = failing_new::Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = failing_new::Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return failing_new::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return failing_new::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif  // FAILING_NEW_HOOK_ONLY
