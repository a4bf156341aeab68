/*
 * Keeps one process-wide atomic count; relaxed order is enough because it guards no other data.
 */
#include "model/allocation_failures.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> g_failures{0};

}  // namespace

std::uint64_t AllocationFailures()
{
    return g_failures.load(std::memory_order_relaxed);
}

void NoteAllocationFailure()
{
    g_failures.fetch_add(1, std::memory_order_relaxed);
}
