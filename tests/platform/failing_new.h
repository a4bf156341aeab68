// A test binary's global operator new with a hook that fails the Nth
// allocation from the moment it is armed, or every allocation above a size,
// the way an exhausted or a limited memory would:
// the throwing forms throw std::bad_alloc, the nothrow forms give null.
//
// The replacement must exist once in a binary: include this header in one
// source file of it only.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace failing_new {

inline std::atomic<bool> g_armed{false};
inline std::atomic<long> g_count{0};
inline std::atomic<long> g_failAt{0};

// Counts from now on; the `n`th allocation (from 1) fails, none for 0.
inline void Arm(long n)
{
    g_count = 0;
    g_failAt = n;
    g_armed = true;
}
inline void Disarm() { g_armed = false; }
// Allocations since Arm.
inline long Count() { return g_count.load(); }

// Armed for the scope.
struct Scope {
    explicit Scope(long n) { Arm(n); }
    ~Scope() { Disarm(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// A memory limit: every allocation larger than `bytes` fails, armed or not
// (0: none). SizeLimit sets it for a scope.
inline std::atomic<std::size_t> g_largest{0};
struct SizeLimit {
    explicit SizeLimit(std::size_t bytes) { g_largest = bytes; }
    ~SizeLimit() { g_largest = 0; }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;
};

inline bool ShouldFail(std::size_t size)
{
    const std::size_t largest = g_largest.load(std::memory_order_relaxed);
    if (largest != 0 && size > largest)
        return true;
    if (!g_armed.load(std::memory_order_relaxed))
        return false;
    return ++g_count == g_failAt.load();
}

inline void* Allocate(std::size_t size)
{
    if (ShouldFail(size))
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace failing_new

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
